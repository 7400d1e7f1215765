/*
 * Draws the title, pause, game-over and credits screens, one frame per call, and hands back the
 * menu row chosen, or -1. The scene is not changed here: the shell's Choose looks the returned row
 * up in its table, so the row numbers in both places must agree. SetUpScreenTexts has to run once
 * the fonts exist, since the screens read its widths from ShellState. The game-over and credits
 * screens share BannerFrames, which they raise by one per call and the shell sets back to 0 on
 * leaving them.
 */
#include "shell/Screens.h"

#include "kit/Kit.h"
#include "kit/Sound.h"
#include "play/Assets.h"
#include "shell/Menu.h"
#include "shell/Shell.h"

namespace shell {

const CreditLine CreditLines[CreditLineCount] = {
    {"GAME CLEAR", true},
    {"", true},
    {"", true},
    {GameTitle, true},
    {"", false},
    {"Programming              Vaskorel kit and shell team", false},
    {"                                      Vaskorel world team", false},
    {"", false},
    {"BGM, Sound effect      Vaskorel sound team", false},
    {"", false},
    {"Graphics                       Vaskorel sprite team", false},
    {"                                      Vaskorel stage team", false},
    {"                                      Vaskorel map team", false},
    {"", false},
    {"", false},
    {"", false},
    {"", false},
    {"", false},
    {"", false},
    {"", false},
    {"", false},
    {"Thank you for playing!!", true},
};

namespace {

constexpr int TitlePanelRight = 1066;  // white panel left of it, black right
constexpr int TitleRight = 776;        // right edge of the title text
constexpr int TitleTop = 250;
constexpr int BannerTop = 400;  // "PAUSE" and "GAME OVER"
constexpr int BarHeight = 300;  // game-over bars at their first frame
constexpr int BarShrink = 3;    // pixels per frame toward the screen edges
constexpr int CreditsLeft = 100;
constexpr int CreditsSpeed = 2;  // pixels per frame
constexpr int LargeAdvance = 100;
constexpr int MediumAdvance = 50;

constexpr const char* StartText = "始める";
constexpr const char* HardModeText = "ハードモード";
constexpr const char* QuitText = "終了";
constexpr const char* ContinueText = "続ける";
constexpr const char* StopText = "やめる";
constexpr const char* BackToTitleText = "タイトルに戻る";
constexpr const char* PauseText = "PAUSE";
constexpr const char* GameOverText = "GAME OVER";

// The menu rows, acting only once the button that entered this screen is up.
int ChosenRow(const ShellState& state, int first, int last) {
    return RunMenuRows(state.Input, first, last, !state.AwaitingRelease);
}

// Left edge of a text of this width centred on x = 800 (half width truncated).
int CentredLeft(int width) { return kit::ScreenWidth / 2 - width / 2; }

// Counts one more frame of a banner. Its menu answers only after menuFrame:
// on that frame the cursor comes back, and the menu shows from the next.
bool MenuShows(ShellState& state, int k, int menuFrame) {
    // With menuFrame 100, k = 99 stores 100, turns the cursor on and returns false; k = 100 stores
    // 101 and returns true, so the menu starts on the 101st call.
    state.BannerFrames = k + 1;
    if (state.BannerFrames == menuFrame) {
        kit::SetMouseDispFlag(true);
    }
    return state.BannerFrames > menuFrame;
}

// Meant to be called every frame: the check keeps a track that is still playing from being started
// again.
void KeepMusicPlaying(int music) {
    if (kit::CheckSoundMem(music) == 0) kit::PlaySoundMem(music, kit::PlayLoop);
}

}  // namespace

// Starts with the first line at the bottom edge and climbs 2 pixels a frame; from frame 900 the
// roll is held one screen height above the top, so it stands still behind the menu.
int CreditsTop(int bannerFrames) {
    if (bannerFrames >= CreditsMenuFrame) return -kit::ScreenHeight;
    return kit::ScreenHeight - CreditsSpeed * bannerFrames;
}

void SetUpScreenTexts(ShellState& state) {
    state.TitleWidth = kit::GetDrawStringWidthToHandle(GameTitle, state.LargeFont);
    state.GameOverWidth = kit::GetDrawStringWidthToHandle(GameOverText, state.LargeFont);
    state.PauseWidth = kit::GetDrawStringWidthToHandle(PauseText, state.LargeFont);
    kit::PrepareStringToHandle(GameTitle, state.LargeFont);
    kit::PrepareStringToHandle(PauseText, state.LargeFont);
    kit::PrepareStringToHandle(GameOverText, state.LargeFont);
    for (const char* row : {StartText, HardModeText, QuitText, ContinueText, StopText, BackToTitleText})
        kit::PrepareStringToHandle(row, state.MenuFont);
    for (const CreditLine& line : CreditLines)
        kit::PrepareStringToHandle(line.Text, line.Large ? state.LargeFont : state.MediumFont);
}

int TitleScreen(const ShellState& state) {
    // After the credits the title music is still playing, so this branch is skipped; the cursor is
    // already on from the credits menu.
    if (kit::CheckSoundMem(assets::TitleMusic) == 0) {
        kit::PlaySoundMem(assets::TitleMusic, kit::PlayLoop);
        kit::SetMouseDispFlag(true);
    }
    kit::DrawBox(0, 0, TitlePanelRight, kit::ScreenHeight, kit::GetColor(255, 255, 255), true);
    kit::DrawBox(TitlePanelRight, 0, kit::ScreenWidth, kit::ScreenHeight, Black, true);
    // Right-aligned: the whole width is subtracted.
    kit::DrawStringToHandle(TitleRight - state.TitleWidth, TitleTop, GameTitle, Black, state.LargeFont);
    const int row = ChosenRow(state, 0, 2);
    DrawMenuText(0, StartText, state.MenuFont);
    DrawMenuText(1, HardModeText, state.MenuFont);
    DrawMenuText(2, QuitText, state.MenuFont);
    return row;
}

int PauseOverlay(const ShellState& state) {
    kit::SetMouseDispFlag(true);
    kit::DrawStringToHandle(CentredLeft(state.PauseWidth), BannerTop, PauseText, White, state.LargeFont);
    const int row = ChosenRow(state, 0, 1);
    DrawMenuText(0, ContinueText, state.MenuFont);
    DrawMenuText(1, StopText, state.MenuFont);
    return row;
}

int GameOverScreen(ShellState& state) {
    const int k = state.BannerFrames;
    // The bars are 300 - 3 * k pixels high: 300 at k = 0, 3 at k = 99. At k = 100 they would reach
    // 0, which is where the drawing stops.
    if (k < GameOverMenuFrame) {
        kit::DrawBox(0, 0, kit::ScreenWidth, BarHeight - BarShrink * k, White, true);
        kit::DrawBox(0, kit::ScreenHeight - BarHeight + BarShrink * k, kit::ScreenWidth, kit::ScreenHeight, White,
                     true);
    }
    kit::DrawStringToHandle(CentredLeft(state.GameOverWidth), BannerTop, GameOverText, White, state.LargeFont);
    KeepMusicPlaying(assets::GameOverMusic);
    // The count changes from run to run, so its line can't be prepared at start-up; the first
    // frame does it, long before the menu shows it.
    if (k == 0) PrepareDeathCountLine(state.MenuFont, state.CurrentWorld->DeathCount);
    if (!MenuShows(state, k, GameOverMenuFrame)) return -1;
    const int row = ChosenRow(state, 0, 1);
    DrawDeathCountLine(state.MenuFont, state.CurrentWorld->DeathCount);
    DrawMenuText(0, ContinueText, state.MenuFont);
    DrawMenuText(1, StopText, state.MenuFont);
    return row;
}

int CreditsRoll(ShellState& state) {
    const int k = state.BannerFrames;
    KeepMusicPlaying(assets::TitleMusic);
    if (k == 0) PrepareDeathCountLine(state.MenuFont, state.CurrentWorld->DeathCount);
    int y = CreditsTop(k);
    for (const CreditLine& line : CreditLines) {
        kit::DrawStringToHandle(CreditsLeft, y, line.Text, White, line.Large ? state.LargeFont : state.MediumFont);
        y += line.Large ? LargeAdvance : MediumAdvance;
    }
    if (!MenuShows(state, k, CreditsMenuFrame)) return -1;
    // The single row is number 1, matching the Credits entry in the shell's table; row 0 has no
    // entry there.
    const int row = ChosenRow(state, 1, 1);
    DrawDeathCountLine(state.MenuFont, state.CurrentWorld->DeathCount);
    DrawMenuText(1, BackToTitleText, state.MenuFont);
    return row;
}

}  // namespace shell
