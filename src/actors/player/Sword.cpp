#include "actors/player/Sword.h"

#include "actors/ScreenPosition.h"
#include "actors/StateDigest.h"
#include "kit/Kit.h"
#include "play/PlayGlobals.h"

void Sword::Update() {
    if (Live == 0) {
        return;
    }
    Timer -= 1;
    const int ox = Facing == 1 ? -Reach : Reach;
    // The blade hangs in front of the player and follows it during the swing.
    Hit.AX = PlayGlobals.PlayerX + static_cast<float>(ox);
    Hit.AY = PlayGlobals.PlayerY + static_cast<float>(Reach / 8);
    Hit.BX = PlayGlobals.PlayerX + static_cast<float>(ox);
    Hit.BY = PlayGlobals.PlayerY + static_cast<float>(0);
    if (Timer < 0) {
        Live = 0;
    }
}

void Sword::Draw() {
    if (Live == 0) {
        return;
    }
    // The slash shows only in the swing's last ten frames.
    if (Timer < 10) {
        kit::DrawRotaGraph(actors::ScreenX(Hit.BX), actors::ScreenY(Hit.BY), 1.0, 0.0, Image, true, Facing != 0);
    }
}

void Sword::AddState(StateDigest& digest) const {
    Shuriken::AddState(digest);
    digest.Fields(Duration, Timer, Facing, Reach);
}
