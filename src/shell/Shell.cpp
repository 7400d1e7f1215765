#include "shell/Shell.h"

#include <cstdio>

#include "kit/Kit.h"
#include "kit/Sound.h"
#include "play/Assets.h"
#include "shell/Screens.h"
#include "stage/StageMap.h"
#include "play/PlayGlobals.h"

namespace shell {

namespace {

constexpr int HardModeHp = 2;

// Escape toggles the pause on its press only: holding it toggles once.
void HandlePauseKey(ShellState& state) {
    if (kit::CheckHitKey(kit::KeyEscape) != 0) {
        if (!state.EscapeHeld) state.Paused = !state.Paused;
        state.EscapeHeld = true;
    } else {
        state.EscapeHeld = false;
    }
}

void PlayScene(ShellState& state) {
    HandlePauseKey(state);
    if (state.Paused) {
        PauseOverlay(state);
        return;
    }
    kit::SetMouseDispFlag(false);
    // The click that started or resumed play is not the player's first drag:
    // the World waits, under a black screen, until the button is up.
    if (state.AwaitingRelease) return;
    state.Scene = state.CurrentWorld->FrameUpdate();
}

void RunScene(ShellState& state) {
    switch (state.Scene) {
        case Title: TitleScreen(state); break;
        case Play: PlayScene(state); break;
        case GameOver: GameOverScreen(state); break;
        case GameClear: CreditsRoll(state); break;
        default: break;
    }
}

}  // namespace

void StartUp(ShellState& state) {
    assets::LoadSpriteSheets();
    assets::LoadSounds();
    state = ShellState{};
    state.CurrentWorld = std::make_unique<World>();
    ResetPlayGlobals();
    state.LargeFont = kit::CreateFontToHandle("Century", 100, 5);
    state.MediumFont = kit::CreateFontToHandle("Century", 50, 5);
    state.TitleWidth = kit::GetDrawStringWidthToHandle(GameTitle, state.LargeFont);
    state.GameOverWidth = kit::GetDrawStringWidthToHandle("GAME OVER", state.LargeFont);
    state.PauseWidth = kit::GetDrawStringWidthToHandle("PAUSE", state.LargeFont);
    state.MenuFont = kit::CreateFontToHandle("ＭＳ 明朝", 60, 3);
}

bool RunFrame(ShellState& state) {
    if (state.CurrentWorld->LoadFailed || state.QuitRequested) return false;
    if (state.AwaitingRelease && (kit::GetMouseInput() & kit::MouseLeft) == 0) {
        state.AwaitingRelease = false;
    }
    kit::ClsDrawScreen();
    RunScene(state);
    kit::ScreenFlip();
    return kit::ProcessMessage() == 0;
}

int FinishGame(ShellState& state) {
    int status = 0;
    if (state.CurrentWorld && state.CurrentWorld->LoadFailed) {
        // The one thing the game ever reports: without its map it cannot run.
        std::fprintf(stderr, "vaskorel: cannot load the map: %s\n",
                     state.CurrentWorld->LoadFailure.c_str());
        status = 1;
    }
    state.CurrentWorld.reset();
    return status;
}

int RunGame() {
    ShellState state;
    StartUp(state);
    if (kit::ProcessMessage() == 0) {
        while (RunFrame(state)) {
        }
    }
    return FinishGame(state);
}

void ReplaceWorld(ShellState& state) {
    // The old World goes first: its destruction stops its music.
    state.CurrentWorld.reset();
    state.CurrentWorld = std::make_unique<World>();
    ResetPlayGlobals();
}

void StartRun(ShellState& state) {
    kit::PlaySoundMem(assets::StartSound, kit::PlayBack, true);
    state.CurrentWorld->DeathCount = 0;
    kit::SetMouseDispFlag(false);
    state.Scene = Play;
    if (state.TitleChoice == HardStart) state.CurrentWorld->Player->Hp = HardModeHp;
    kit::StopSoundMem(assets::TitleMusic);
}

void ContinueRun(ShellState& state) {
    kit::SetMouseDispFlag(false);
    state.Scene = Play;
    const int mapIndex = state.CurrentWorld->Map->MapIndex;
    const int deathCount = state.CurrentWorld->DeathCount;
    ReplaceWorld(state);
    state.CurrentWorld->DeathCount = deathCount;
    // The new World starts on map 0 and moves to this map in its first frame.
    state.CurrentWorld->LastMapIndex = mapIndex;
    if (state.TitleChoice == HardStart) state.CurrentWorld->Player->Hp = HardModeHp;
    state.BannerFrames = 0;
}

void ReturnToTitle(ShellState& state) {
    state.Scene = Title;
    state.TitleChoice = NoChoice;
    ReplaceWorld(state);
    state.BannerFrames = 0;
}

}  // namespace shell
