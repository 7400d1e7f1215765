#include "shell/Shell.h"

#include <cstdio>

#include "actors/boss/Kulipotch.h"
#include "kit/Kit.h"
#include "kit/Sound.h"
#include "play/Assets.h"
#include "shell/KitFrames.h"
#include "shell/Screens.h"
#include "stage/StageMap.h"
#include "play/PlayGlobals.h"

namespace shell {

namespace {

constexpr int HardModeHp = 2;

// The screens whose menus lead somewhere.
enum class Menu { Title, Pause, GameOver, Credits };

// Every scene change a menu row makes: the menu, the row chosen on it, and
// what follows. This table and the play result in RunScene are the only
// places where scenes change.
struct MenuTransition {
    Menu From;
    int Row;
    void (*Apply)(ShellState& state);
};

const MenuTransition MenuTransitions[] = {
    {Menu::Title, 0,
     [](ShellState& s) {
         s.TitleChoice = NormalStart;
         StartRun(s);
     }},
    {Menu::Title, 1,
     [](ShellState& s) {
         s.TitleChoice = HardStart;
         StartRun(s);
     }},
    // The loop ends at the top of the next iteration.
    {Menu::Title, 2, [](ShellState& s) { s.QuitRequested = true; }},
    {Menu::Pause, 0, [](ShellState& s) { s.Paused = false; }},
    {Menu::Pause, 1,
     [](ShellState& s) {
         s.Paused = false;
         ReturnToTitle(s);
     }},
    {Menu::GameOver, 0,
     [](ShellState& s) {
         kit::StopSoundMem(assets::GameOverMusic);
         ContinueRun(s);
     }},
    {Menu::GameOver, 1,
     [](ShellState& s) {
         kit::StopSoundMem(assets::GameOverMusic);
         ReturnToTitle(s);
     }},
    // The title music goes on playing into the title screen.
    {Menu::Credits, 1, ReturnToTitle},
};

// Carries out what a chosen row asks for. The click that chose it must be
// released before any screen reacts again, so one click never acts twice.
void Choose(ShellState& state, Menu menu, int row) {
    if (row < 0) return;
    state.AwaitingRelease = true;
    for (const MenuTransition& transition : MenuTransitions) {
        if (transition.From == menu && transition.Row == row) transition.Apply(state);
    }
}

// Escape toggles the pause on its press only: holding it toggles once.
void HandlePauseKey(ShellState& state) {
    if (state.Input.Escape) {
        if (!state.EscapeHeld) state.Paused = !state.Paused;
        state.EscapeHeld = true;
    } else {
        state.EscapeHeld = false;
    }
}

void PlayScene(ShellState& state) {
    HandlePauseKey(state);
    if (state.Paused) {
        Choose(state, Menu::Pause, PauseOverlay(state));
        return;
    }
    kit::SetMouseDispFlag(false);
    // The click that started or resumed play is not the player's first drag:
    // the World waits, under a black screen, until the button is up.
    if (state.AwaitingRelease) return;
    // FrameUpdate's result is the next scene: play, game over or the credits.
    state.Scene = state.CurrentWorld->FrameUpdate(state.Input);
}

// One frame of the current scene: its screen runs, then what was chosen on
// it takes effect (it shows from the next frame on).
void RunScene(ShellState& state) {
    switch (state.Scene) {
    case Title:
        Choose(state, Menu::Title, TitleScreen(state));
        break;
    case Play:
        PlayScene(state);
        break;
    case GameOver:
        Choose(state, Menu::GameOver, GameOverScreen(state));
        break;
    case GameClear:
        Choose(state, Menu::Credits, CreditsRoll(state));
        break;
    default:
        break;
    }
}

}  // namespace

void StartUp(ShellState& state) {
    assets::LoadSpriteSheets();
    assets::LoadSounds();
    state = ShellState{};
    // As at the program's start, also when a test or a replay starts again in
    // the same process: the camera and the other values no reset touches
    // begin at zero.
    PlayGlobals = PlayGlobalsState{};
    // The boss's two game-wide values too: play never reads them before a
    // new boss writes them, but the state checksums do, and a replay played
    // after another in one process must check as it did in a fresh one.
    Kulipotch::BossLastX = 0.0F;
    Kulipotch::BossStartX = 0.0F;
    state.CurrentWorld = std::make_unique<World>();
    state.WorldsBuilt = 1;
    ResetPlayGlobals();
    state.LargeFont = kit::CreateFontToHandle("Century", 100, 5);
    state.MediumFont = kit::CreateFontToHandle("Century", 50, 5);
    state.MenuFont = kit::CreateFontToHandle("ＭＳ 明朝", 60, 3);
    SetUpScreenTexts(state);
}

bool RunFrame(ShellState& state, FrameSource& source, RunSummary* summary) {
    if (state.CurrentWorld->LoadFailed || state.QuitRequested) return false;
    if (!source.Begin(state.Input)) return false;
    if (state.AwaitingRelease && (state.Input.Buttons & kit::MouseLeft) == 0) {
        state.AwaitingRelease = false;
    }
    kit::ClsDrawScreen();
    RunScene(state);
    kit::ScreenFlip();
    const bool closed = source.End(state.Input);
    if (summary != nullptr) summary->AfterFrame(state);
    return !closed;
}

bool RunFrame(ShellState& state) {
    KitFrames devices;
    return RunFrame(state, devices);
}

int FinishGame(ShellState& state) {
    int status = 0;
    if (state.CurrentWorld && state.CurrentWorld->LoadFailed) {
        // The one thing the game ever reports: without its map it cannot run.
        std::fprintf(stderr, "vaskorel: cannot load the map: %s\n", state.CurrentWorld->LoadFailure.c_str());
        status = 1;
    }
    state.CurrentWorld.reset();  // stops its music first
    assets::ReleaseSounds();
    return status;
}

int RunGame(FrameSource& source, RunSummary* summary) {
    ShellState state;
    StartUp(state);
    if (summary != nullptr) summary->Start(state);
    if (kit::ProcessMessage() == 0) {
        while (RunFrame(state, source, summary)) {}
    }
    if (summary != nullptr) summary->Finish(state);
    return FinishGame(state);
}

int RunGame() {
    KitFrames devices;
    return RunGame(devices);
}

void ReplaceWorld(ShellState& state) {
    // The old World goes first: its destruction stops its music.
    state.CurrentWorld.reset();
    state.CurrentWorld = std::make_unique<World>();
    ++state.WorldsBuilt;
    ResetPlayGlobals();
}

void StartRun(ShellState& state) {
    kit::PlaySoundMem(assets::StartSound, kit::PlayBack);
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
    state.CurrentWorld->ContinueOn(mapIndex);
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
