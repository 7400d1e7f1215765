#include "play/PlayGlobals.h"

PlayGlobalsState PlayGlobals;

void ResetPlayGlobals() {
    // The camera, the player's mirror, the spawn requests and CurrentMusic
    // carry over from the previous World on purpose.
    PlayGlobals.FadeInActive = true;
    PlayGlobals.FadeInCounter = 0;
    PlayGlobals.PlayerControllable = true;
    PlayGlobals.EnemiesActive = true;
    PlayGlobals.PlayerDead = 0;
    PlayGlobals.DeathFadeCounter = 0;
    PlayGlobals.BossTriggered = false;
    PlayGlobals.BossDefeated = 0;
    PlayGlobals.BossState = 0;
    PlayGlobals.BossCounter = 0;
}
