// The scene machine and the screens, frame by frame on the headless kit.
#include <array>
#include <functional>
#include <string>

#include "ShellFixture.h"
#include "actors/boss/Kulipotch.h"
#include "kit/Kit.h"
#include "kit/Sound.h"
#include "play/Assets.h"
#include "shell/Menu.h"
#include "shell/Screens.h"
#include "shell/Shell.h"
#include "shell/StateChecksum.h"
#include "stage/StageMap.h"
#include "play/PlayGlobals.h"

namespace shelltest {
namespace {

using kit::headless::DrawCall;

// Starts each test on the title screen. The To... helpers build on one another and stop where the
// next Click is acted on, so a test can name a screen instead of the frames that lead to it.
class ShellTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        shell::StartUp(state);
    }

public:
    // Scripted steps, public so that the tables of cases can name them.
    void Click(int row) { Frame(RowX, RowY[row], kit::MouseLeft); }
    // Besides passing a frame, this lets a screen just entered by a click start reading the button
    // again.
    void Release() { Frame(AwayX, AwayY, 0); }
    // Two frames, key down and then key up: the pause toggles on the press, and the release makes
    // a later press count as a new one.
    void Escape() {
        kit::headless::SetKey(kit::KeyEscape, true);
        Frame(AwayX, AwayY, 0);
        kit::headless::SetKey(kit::KeyEscape, false);
        Frame(AwayX, AwayY, 0);
    }
    // The click frame only switches the scene; the release frame is the first one the World draws.
    void ToPlay() {
        Click(0);
        Release();
    }
    void ToPause() {
        ToPlay();
        Escape();
    }
    // EndRunWith leaves the banner count at 0. After these idle frames the menu is still asleep,
    // but the very next frame accepts a click.
    void ToGameOverMenu() {
        ToPlay();
        EndRunWith(shell::GameOver);
        IdleFrames(shell::GameOverMenuFrame);
    }
    void ToCreditsMenu() {
        ToPlay();
        EndRunWith(shell::GameClear);
        IdleFrames(shell::CreditsMenuFrame);
    }
};

TEST_F(ShellTest, TitleDrawsPanelsTitleAndMenu) {
    Frame(AwayX, AwayY, 0);
    const auto boxes = CallsOf("DrawBox");
    // The two background panels alone: with the mouse away from the rows there is no highlight
    // box.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ((std::array{boxes[0].X1, boxes[0].Y1, boxes[0].X2, boxes[0].Y2}), (std::array{0, 0, 1066, 900}));
    EXPECT_EQ(boxes[0].Colour, 0xFFFFFFFFu);
    EXPECT_EQ((std::array{boxes[1].X1, boxes[1].Y1, boxes[1].X2, boxes[1].Y2}), (std::array{1066, 0, 1600, 900}));
    EXPECT_EQ(boxes[1].Colour, 0u);

    const DrawCall* title = TextCall("Vaskorel");
    ASSERT_NE(title, nullptr);
    // Without this a width of 0 would let the alignment check below pass for text placed at x 776.
    EXPECT_GT(state.TitleWidth, 0);
    EXPECT_EQ(title->X1 + state.TitleWidth, 776);  // right-aligned, not centred
    EXPECT_EQ(title->Y1, 250);
    EXPECT_EQ(title->Colour, 0u);
    const char* rows[] = {"始める", "ハードモード", "終了"};
    for (int row = 0; row < 3; ++row) {
        const DrawCall* text = TextCall(rows[row]);
        ASSERT_NE(text, nullptr) << rows[row];
        EXPECT_EQ(text->X1, 1066);
        EXPECT_EQ(text->Y1, 600 + 60 * row);
        EXPECT_EQ(text->Colour, 0xFFFFFFFFu);
        EXPECT_EQ(text->Image, state.MenuFont);
    }
}

// Needs neither the kit nor a running shell, since MenuRowAt works from the coordinates alone.
TEST(MenuRowsTest, HitBoxesExcludeTheirOutline) {
    struct Case {
        int x, y, row;
    };
    // A row is hit strictly inside its box. Row 0 spans x 1066 to 1666 and y 600 to 660, so 601
    // and 659 hit it, while 660, the line it shares with row 1, hits neither. The boxes run on
    // past the 1600 pixel screen edge.
    const Case cases[] = {
        {1066, 630, -1}, {1067, 630, 0}, {1599, 630, 0},  {1665, 630, 0},  {1666, 630, -1}, {1200, 600, -1},
        {1200, 601, 0},  {1200, 659, 0}, {1200, 660, -1}, {1200, 661, 1},  {1200, 719, 1},  {1200, 720, -1},
        {1200, 721, 2},  {1200, 779, 2}, {1200, 780, -1}, {1200, 599, -1}, {500, 630, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::MenuRowAt(c.x, c.y), c.row) << c.x << "," << c.y;
    }
}

// Later draws cover earlier ones, so the highlight has to come before the row's text in the
// frame's list of calls.
TEST_F(ShellTest, HoveredRowIsHighlightedUnderItsText) {
    Frame(RowX, RowY[1], 0);
    const auto& calls = kit::headless::LastFrameCalls();
    int highlight = -1;
    int text = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        if (calls[i].Op == "DrawBox" && calls[i].Colour == shell::HighlightColour) {
            EXPECT_EQ((std::array{calls[i].X1, calls[i].Y1, calls[i].X2, calls[i].Y2}),
                      (std::array{1066, 660, 1666, 720}));
            highlight = i;
        }
        if (calls[i].Text == "ハードモード") text = i;
    }
    // If the text was not drawn its index is still -1, and the comparison below fails as well.
    ASSERT_GE(highlight, 0);
    EXPECT_LT(highlight, text);

    Frame(RowX, 660, kit::MouseLeft);  // on the line between two rows
    // Just the two panels again: on the shared line no row is highlighted, and the held left
    // button starts nothing.
    EXPECT_TRUE(CallsOf("DrawBox").size() == 2u);
    EXPECT_EQ(state.Scene, shell::Title);
    EXPECT_EQ(state.TitleChoice, shell::NoChoice);
}

TEST_F(ShellTest, OnlyTheLeftButtonAloneClicks) {
    // The buttons are compared as a whole, not tested bit by bit, so left together with another
    // button is no click. The list ends with no button held, which makes the click after the loop
    // a fresh press.
    for (const int buttons :
         {kit::MouseLeft | kit::MouseRight, kit::MouseRight, kit::MouseMiddle, kit::MouseLeft | kit::MouseMiddle, 0}) {
        Frame(RowX, RowY[0], buttons);
        EXPECT_EQ(state.Scene, shell::Title) << buttons;
    }
    Frame(RowX, RowY[0], kit::MouseLeft);
    EXPECT_EQ(state.Scene, shell::Play);
}

// One menu click from each screen, and where it leads.
TEST_F(ShellTest, MenuTransitions) {
    struct Case {
        const char* name;
        // The steps from a fresh title to the screen whose row is clicked; empty when that screen
        // is the title itself.
        std::function<void(ShellTest&)> reach;
        int row;
        int scene;
        bool paused;
        // The choice expected after the click. It also sets the expected hit points: 2 for a hard
        // start, otherwise 10.
        int titleChoice;
        // Whether the click builds a new World. Starting from the title and going on after a pause
        // keep the present one.
        bool worldReplaced;
    };
    const Case cases[] = {
        {"title start", [](ShellTest&) {}, 0, shell::Play, false, shell::NormalStart, false},
        {"title hard mode", [](ShellTest&) {}, 1, shell::Play, false, shell::HardStart, false},
        {"pause go on", [](ShellTest& t) { t.ToPause(); }, 0, shell::Play, false, shell::NormalStart, false},
        {"pause quit", [](ShellTest& t) { t.ToPause(); }, 1, shell::Title, false, shell::NoChoice, true},
        {"game over go on", [](ShellTest& t) { t.ToGameOverMenu(); }, 0, shell::Play, false, shell::NormalStart, true},
        {"game over quit", [](ShellTest& t) { t.ToGameOverMenu(); }, 1, shell::Title, false, shell::NoChoice, true},
        {"credits back", [](ShellTest& t) { t.ToCreditsMenu(); }, 1, shell::Title, false, shell::NoChoice, true},
        {"credits have no row 0", [](ShellTest& t) { t.ToCreditsMenu(); }, 0, shell::GameClear, false,
         shell::NormalStart, false},
    };
    // The cases share one state, so each begins by going back to the title and letting the button
    // up; otherwise the previous case's click could still be held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell::ReturnToTitle(state);
        Release();
        c.reach(*this);
        // A fatal assertion inside a step returns from that helper only, so the test has to stop
        // here itself.
        ASSERT_FALSE(HasFatalFailure());
        // A replaced World comes with freshly reset play globals; menu frames
        // never touch this counter otherwise.
        PlayGlobals.BossCounter = 12345;
        Click(c.row);
        EXPECT_EQ(state.Scene, c.scene);
        EXPECT_EQ(state.Paused, c.paused);
        EXPECT_EQ(state.TitleChoice, c.titleChoice);
        // The marker 12345 survives when the World is kept and is 0 after a replacement, so both
        // directions are checked.
        EXPECT_EQ(PlayGlobals.BossCounter == 0, c.worldReplaced);
        // The one case that stays on the credits keeps its running count; each click that leads
        // elsewhere leaves it at 0.
        EXPECT_EQ(state.BannerFrames == 0, c.scene != shell::GameClear);
        EXPECT_EQ(state.CurrentWorld->Player->Hp, c.titleChoice == shell::HardStart ? 2 : 10);
    }
}

// The click's own frame is still shown and RunFrame returns true. The following call returns false
// without showing another frame.
TEST_F(ShellTest, QuitEndsAfterItsFrameIsShown) {
    const int flipped = kit::headless::FrameCount();
    EXPECT_TRUE(Frame(RowX, RowY[2], kit::MouseLeft));
    EXPECT_TRUE(state.QuitRequested);
    EXPECT_EQ(kit::headless::FrameCount(), flipped + 1);
    EXPECT_FALSE(Frame(AwayX, AwayY, 0));
    EXPECT_EQ(kit::headless::FrameCount(), flipped + 1);
    EXPECT_EQ(shell::FinishGame(state), 0);
}

// Unlike the menu's quit, a closed window is reported by the same call that shows the frame: one
// more frame is counted, yet RunFrame returns false.
TEST_F(ShellTest, ClosingTheWindowEndsAfterTheCurrentFrame) {
    ToPlay();
    const int flipped = kit::headless::FrameCount();
    kit::headless::RequestClose();
    EXPECT_FALSE(Frame(AwayX, AwayY, 0));
    EXPECT_EQ(kit::headless::FrameCount(), flipped + 1);
    EXPECT_EQ(shell::FinishGame(state), 0);
}

TEST_F(ShellTest, MissingFirstMapEndsBeforeAnyFrameAndSaysWhich) {
    RemoveFirstMap();
    // SetUp has already started the shell with the map in place, so a second start is needed to
    // build a World that misses it.
    shell::StartUp(state);
    ASSERT_TRUE(state.CurrentWorld->LoadFailed);
    const int flipped = kit::headless::FrameCount();
    EXPECT_FALSE(Frame(AwayX, AwayY, 0));
    EXPECT_EQ(kit::headless::FrameCount(), flipped);
    // The message is written by FinishGame, not by the failed frame, so the capture begins here.
    // Folder names count from one: map index 0 is looked for under map/01.
    testing::internal::CaptureStderr();
    EXPECT_EQ(shell::FinishGame(state), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("stage/01/map/01"), std::string::npos) << said;
    // The first line break has to be the last character, which rules out a second line.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;  // one line
}

TEST_F(ShellTest, EscapeTogglesThePauseOnItsPressOnly) {
    Frame(AwayX, AwayY, 0);
    kit::headless::SetKey(kit::KeyEscape, true);
    Frame(AwayX, AwayY, 0);  // Escape on the title does nothing
    EXPECT_FALSE(state.Paused);
    EXPECT_FALSE(state.EscapeHeld);
    kit::headless::SetKey(kit::KeyEscape, false);

    ToPlay();
    kit::headless::SetKey(kit::KeyEscape, true);
    // Toggling on every frame the key is down would flip the pause back on the second pass.
    for (int i = 0; i < 4; ++i) {
        Frame(AwayX, AwayY, 0);
        EXPECT_TRUE(state.Paused) << i;
    }
    kit::headless::SetKey(kit::KeyEscape, false);
    Frame(AwayX, AwayY, 0);
    EXPECT_TRUE(state.Paused);
    // A second press, after the release above, is what ends the pause.
    kit::headless::SetKey(kit::KeyEscape, true);
    Frame(AwayX, AwayY, 0);
    EXPECT_FALSE(state.Paused);
}

TEST_F(ShellTest, PauseFreezesTheWorldButNotItsMusic) {
    ToPlay();
    Release();
    // Shows that the World was drawing before the pause, so that its absence later means
    // something.
    ASSERT_TRUE(WorldDrewLastFrame());
    kit::headless::SetKey(kit::KeyEscape, true);
    Frame(AwayX, AwayY, 0);
    kit::headless::SetKey(kit::KeyEscape, false);
    kit::headless::ClearSoundCalls();
    // Taken after the frame that paused, so the ten frames below must leave it exactly as it is.
    const int fadeIn = PlayGlobals.FadeInCounter;
    for (int i = 0; i < 10; ++i) Frame(AwayX, AwayY, 0);
    EXPECT_EQ(PlayGlobals.FadeInCounter, fadeIn);
    EXPECT_FALSE(WorldDrewLastFrame());
    EXPECT_EQ(SoundOps("Stop", assets::StageMusic), 0);
    const DrawCall* pause = TextCall("PAUSE");
    ASSERT_NE(pause, nullptr);
    EXPECT_GT(state.PauseWidth, 0);
    // Centred on x 800, half of the 1600 pixel screen, using the width stored in the state.
    EXPECT_EQ(pause->X1, 800 - state.PauseWidth / 2);
    EXPECT_EQ(pause->Y1, 400);
    EXPECT_EQ(CallsOf("DrawBox").size(), 0u);  // black behind the overlay
}

TEST_F(ShellTest, GameOverBarsShrinkForOneHundredFrames) {
    ToPlay();
    EndRunWith(shell::GameOver);
    struct Case {
        int k, topBottom, bottomTop;
    };
    // In frame k the upper bar ends at 300 - 3k and the lower one begins at 600 + 3k: for k = 50
    // that is 150 and 750. At k = 100 both would have no height, and no box is drawn.
    const Case cases[] = {{0, 300, 600}, {1, 297, 603}, {50, 150, 750}, {99, 3, 897}};
    int k = 0;
    for (const Case& c : cases) {
        // k is the number of the next frame to draw, so this stops one short and the call after
        // the loop draws frame c.k itself.
        while (k < c.k) {
            Frame(AwayX, AwayY, 0);
            ++k;
        }
        Frame(AwayX, AwayY, 0);
        ++k;
        const auto boxes = CallsOf("DrawBox");
        ASSERT_EQ(boxes.size(), 2u) << c.k;
        EXPECT_EQ((std::array{boxes[0].X1, boxes[0].Y1, boxes[0].X2, boxes[0].Y2}),
                  (std::array{0, 0, 1600, c.topBottom}));
        EXPECT_EQ((std::array{boxes[1].X1, boxes[1].Y1, boxes[1].X2, boxes[1].Y2}),
                  (std::array{0, c.bottomTop, 1600, 900}));
    }
    Frame(AwayX, AwayY, 0);  // k = 100
    EXPECT_EQ(CallsOf("DrawBox").size(), 0u);
    const DrawCall* banner = TextCall("GAME OVER");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->X1, 800 - state.GameOverWidth / 2);
    EXPECT_EQ(banner->Y1, 400);
}

// Game over: the menu wakes in frame 101, credits in frame 901; a button held
// over a row all along acts at once then, since neither screen is entered by
// a click.
TEST_F(ShellTest, BannerMenusWaitForTheirFrame) {
    struct Case {
        // frames is how long the menu stays asleep, and row is the one the button is held over
        // meanwhile.
        int scene, frames, row, nextScene;
        const char* deathLine;
    };
    const Case cases[] = {{shell::GameOver, shell::GameOverMenuFrame, 0, shell::Play, "死亡回数:1"},
                          {shell::GameClear, shell::CreditsMenuFrame, 1, shell::Title, "死亡回数:0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        shell::ReturnToTitle(state);
        Release();
        ToPlay();
        EndRunWith(c.scene);
        // The button is down from the first frame on, so a menu that woke early would change the
        // scene inside this loop.
        for (int frame = 1; frame <= c.frames; ++frame) {
            Frame(RowX, RowY[c.row], kit::MouseLeft);
            ASSERT_EQ(state.Scene, c.scene) << frame;
            EXPECT_EQ(state.BannerFrames, frame);
        }
        // The death count appears together with the menu, not before it.
        EXPECT_EQ(TextCall(c.deathLine), nullptr);
        Frame(RowX, RowY[c.row], kit::MouseLeft);
        EXPECT_EQ(state.Scene, c.nextScene);
        // The scene has already changed, but the last frame's draws are still those of the screen
        // being left. Game over counts the death that EndRunWith caused; the credits follow a run
        // without one.
        EXPECT_NE(TextCall(c.deathLine), nullptr);
    }
}

TEST_F(ShellTest, DeathCountEndsAtX534) {
    ToPlay();
    state.CurrentWorld->DeathCount = 11;  // the death below makes 12
    EndRunWith(shell::GameOver);
    // One frame beyond the wait, because the death count is first drawn in the frame in which the
    // menu wakes.
    IdleFrames(shell::GameOverMenuFrame + 1);
    const DrawCall* line = TextCall("死亡回数:12");
    ASSERT_NE(line, nullptr);
    const int width = kit::GetDrawStringWidthToHandle("死亡回数:12", state.MenuFont);
    EXPECT_GT(width, 0);
    EXPECT_EQ(line->X1 + width, 534);
    EXPECT_EQ(line->Y1, 630);
    // The line with two digits starts further left than one with a single digit would, so its
    // place follows the text actually shown.
    EXPECT_LT(line->X1, 534 - kit::GetDrawStringWidthToHandle("死亡回数:1", state.MenuFont));
}

TEST_F(ShellTest, CreditsRiseTwoPixelsAFrameThenStop) {
    ToPlay();
    EndRunWith(shell::GameClear);
    struct Case {
        int frame;     // frame of the credits, 1 first
        int firstTop;  // top of "GAME CLEAR"
    };
    // The top is 900 - 2 * (frame - 1), which gives 2 in frame 450, and it stays at -900 from
    // frame 901 on.
    const Case cases[] = {{1, 900}, {2, 898}, {450, 2}, {900, -898}, {901, -900}, {960, -900}};
    int frame = 0;
    for (const Case& c : cases) {
        while (frame < c.frame) {
            Frame(AwayX, AwayY, 0);
            ++frame;
        }
        const DrawCall* first = TextCall("GAME CLEAR");
        ASSERT_NE(first, nullptr) << c.frame;
        EXPECT_EQ(first->Y1, c.firstTop) << c.frame;
        const DrawCall* last = TextCall("Thank you for playing!!");
        ASSERT_NE(last, nullptr);
        // Once the roll has stopped this line rests at -900 + 1250 = 350, inside the 900 pixel
        // high screen.
        EXPECT_EQ(last->Y1, c.firstTop + 1250);
        EXPECT_EQ(last->X1, 100);
        EXPECT_EQ(last->Image, state.LargeFont);
    }
    EXPECT_EQ(TextCall("Vaskorel")->Image, state.LargeFont);
    EXPECT_EQ(TextCall("Vaskorel")->Y1, -900 + 300);
}

TEST_F(ShellTest, ContinueResumesOnTheMapOfDeathWithItsCount) {
    for (const int choice : {shell::NormalStart, shell::HardStart}) {
        SCOPED_TRACE(choice);
        shell::ReturnToTitle(state);
        Release();
        // The start choices are numbered from one and the menu rows from zero: NormalStart is row
        // 0, HardStart row 1.
        Click(choice - 1);
        Release();
        // Pretend the run reached map index 1 and had died twice before.
        state.CurrentWorld->Map->MapIndex = 1;
        state.CurrentWorld->LastMapIndex = 1;
        state.CurrentWorld->DeathCount = 2;
        EndRunWith(shell::GameOver);
        IdleFrames(shell::GameOverMenuFrame);
        Click(0);
        ASSERT_EQ(state.Scene, shell::Play);
        // Two earlier deaths and the one from EndRunWith, carried over into the new World.
        EXPECT_EQ(state.CurrentWorld->DeathCount, 3);
        EXPECT_EQ(state.CurrentWorld->LastMapIndex, 1);
        EXPECT_EQ(state.CurrentWorld->Player->Hp, choice == shell::HardStart ? 2 : 10);
        EXPECT_EQ(state.TitleChoice, choice);
        // The new World begins on the first map and knows the map of death from LastMapIndex. The
        // test stops before that next frame, since this stage has no map with index 1.
        EXPECT_EQ(state.CurrentWorld->Map->MapIndex, 0);  // its first frame moves on
    }
}

TEST_F(ShellTest, StartingFromTheTitleKeepsTheWorldAndClearsItsDeaths) {
    // Kept to compare identities: the title starts the run in the World that already exists,
    // whereas continuing after a game over builds another.
    World* world = state.CurrentWorld.get();
    world->DeathCount = 5;
    Click(0);
    EXPECT_EQ(state.CurrentWorld.get(), world);
    EXPECT_EQ(world->DeathCount, 0);
}

// The click that leaves a screen is not read again by the next one.
TEST_F(ShellTest, NextScreenWaitsForTheButtonToBeReleased) {
    Click(0);  // "始める", then the button stays down
    for (int i = 0; i < 5; ++i) {
        // The scene is already Play, but while the button stays down the World neither moves on
        // nor draws.
        Frame(RowX, RowY[0], kit::MouseLeft);
        EXPECT_FALSE(WorldDrewLastFrame()) << i;
    }
    Release();
    EXPECT_TRUE(WorldDrewLastFrame());

    Escape();
    Click(1);  // "やめる" over the row where the title has "ハードモード"
    ASSERT_EQ(state.Scene, shell::Title);
    // The held button now lies over the hard mode row, so a title that read it would start a run
    // at once.
    for (int i = 0; i < 5; ++i) Frame(RowX, RowY[1], kit::MouseLeft);
    EXPECT_EQ(state.Scene, shell::Title);
    EXPECT_EQ(state.TitleChoice, shell::NoChoice);
    // After one frame with the button up, the same spot works as a normal click.
    Release();
    Click(1);
    EXPECT_EQ(state.TitleChoice, shell::HardStart);
}

TEST_F(ShellTest, MusicFollowsTheScenes) {
    // Drops what was recorded during start-up, so the counts below come from these frames alone.
    kit::headless::ClearSoundCalls();
    Frame(AwayX, AwayY, 0);
    Frame(AwayX, AwayY, 0);
    EXPECT_EQ(SoundOps("Play", assets::TitleMusic), 1);  // started once, then left playing

    Click(0);
    EXPECT_EQ(SoundOps("Play", assets::StartSound), 1);
    EXPECT_EQ(SoundOps("Stop", assets::TitleMusic), 1);
    Release();
    // CheckSoundMem gives 1 for a sound that is playing, 0 for one that is not, and -1 once its
    // handle is gone.
    EXPECT_EQ(kit::CheckSoundMem(assets::StageMusic), 1);

    EndRunWith(shell::GameOver);
    Frame(AwayX, AwayY, 0);
    EXPECT_EQ(kit::CheckSoundMem(assets::GameOverMusic), 1);
    IdleFrames(shell::GameOverMenuFrame);
    Click(1);
    EXPECT_EQ(kit::CheckSoundMem(assets::GameOverMusic), 0);
    Release();
    EXPECT_EQ(kit::CheckSoundMem(assets::TitleMusic), 1);

    // Credits play the title music and leave it playing into the title.
    ToPlay();
    EndRunWith(shell::GameClear);
    Frame(AwayX, AwayY, 0);
    EXPECT_EQ(kit::CheckSoundMem(assets::TitleMusic), 1);
    IdleFrames(shell::CreditsMenuFrame);
    // Cleared just before leaving, so the two counts at the end cover the way from the credits to
    // the title and nothing earlier.
    kit::headless::ClearSoundCalls();
    Click(1);
    Release();
    EXPECT_EQ(state.Scene, shell::Title);
    EXPECT_EQ(SoundOps("Stop", assets::TitleMusic), 0);
    EXPECT_EQ(SoundOps("Play", assets::TitleMusic), 0);
}

TEST_F(ShellTest, FinishingTheGameLetsGoOfItsSounds) {
    // The tests, the replays and the pilot's runs start the game many times
    // in one process: every start's decoded music must not stay behind.
    for (int start = 0; start < 2; ++start) {
        Frame(AwayX, AwayY, 0);
        // The handles are copied first because FinishGame sets the catalogue's own variable to -1,
        // after which the old handle could no longer be asked about.
        const std::array<int, 2> music{assets::TitleMusic, assets::BossMusic};
        EXPECT_EQ(kit::CheckSoundMem(music[0]), 1);
        shell::FinishGame(state);
        for (const int sound : music) EXPECT_EQ(kit::CheckSoundMem(sound), -1) << "start " << start;
        EXPECT_EQ(assets::TitleMusic, -1);
        // Leaves a started shell for the second pass, and for TearDown after it.
        shell::StartUp(state);
    }
}

TEST_F(ShellTest, StartingAgainChecksAsAFreshProcessDoes) {
    // As a boss fought in an earlier replay leaves them.
    const uint32_t fresh = shell::StateChecksum(state);
    shell::FinishGame(state);
    // These statics outlive the state object. They are spoiled between the finish and the new
    // start, so the checksums match only if StartUp resets them.
    Kulipotch::BossLastX = 2210.5F;
    Kulipotch::BossStartX = 2180.0F;
    shell::StartUp(state);
    EXPECT_EQ(shell::StateChecksum(state), fresh);
}

}  // namespace
}  // namespace shelltest
