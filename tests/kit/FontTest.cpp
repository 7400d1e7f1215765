// Fonts resolve to the faces our fonts.conf names, measure real widths and
// have every glyph of the game's texts.
#include "kit/Headless.h"
#include "kit/Kit.h"

#include <gtest/gtest.h>

namespace {

// Checks that font names resolve to the expected families and that text measuring and drawing
// agree. Each test runs in its own headless session, so handles are made inside the test and die
// with it. Widths are compared with each other or with loose bounds, since exact pixels depend on
// the installed face.
class FontsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(kit::Init(kit::Backend::Headless), 0); }
    void TearDown() override { kit::End(); }
};

TEST_F(FontsTest, FacesResolveThroughOurAliases) {
    const int century = kit::CreateFontToHandle("Century", 100, 5);
    const int mincho = kit::CreateFontToHandle("ＭＳ 明朝", 60, 3);
    ASSERT_GE(century, 0);
    ASSERT_GE(mincho, 0);
    const std::string serif = kit::FontFamilyOfHandle(century);
    EXPECT_TRUE(serif == "C059" || serif == "TeX Gyre Schola") << serif;
    EXPECT_EQ(kit::FontFamilyOfHandle(mincho), "IPAMincho");
}

TEST_F(FontsTest, ThickFontsUseTheRealBoldFace) {
    // Weight 500 is nearer the regular face than the bold one; 800 is bold.
    const int regular = kit::CreateFontToHandle("Century", 50, 5);
    const int bold = kit::CreateFontToHandle("Century", 50, 8);
    ASSERT_GE(bold, 0);
    EXPECT_EQ(kit::FontFamilyOfHandle(bold), kit::FontFamilyOfHandle(regular));
    // Both handles report the same family, so the extra width has to come from the heavier face
    // and not from a substituted font.
    EXPECT_GT(kit::GetDrawStringWidthToHandle("Thank you for playing!!", bold),
              kit::GetDrawStringWidthToHandle("Thank you for playing!!", regular));
    // A size of zero is refused with -1 instead of a handle.
    EXPECT_EQ(kit::CreateFontToHandle("Century", 0, 5), -1);
}

TEST_F(FontsTest, WidthsAreMeasuredAndGrowWithTextAndSize) {
    const int large = kit::CreateFontToHandle("Century", 100, 5);
    const int medium = kit::CreateFontToHandle("Century", 50, 5);
    const int title = kit::GetDrawStringWidthToHandle("Vaskorel", large);
    EXPECT_GT(title, 250);
    EXPECT_LT(title, 700);
    // Half the size should give half the width. The 12 pixels absorb rounding: a medium width of
    // 200 accepts titles from 388 to 412.
    EXPECT_NEAR(kit::GetDrawStringWidthToHandle("Vaskorel", medium) * 2, title, 12);
    EXPECT_GT(kit::GetDrawStringWidthToHandle("GAME OVER", large), kit::GetDrawStringWidthToHandle("PAUSE", large));
    EXPECT_EQ(kit::GetDrawStringWidthToHandle("", large), 0);
    EXPECT_EQ(kit::GetDrawFormatStringWidthToHandle(large, "%s", "PAUSE"),
              kit::GetDrawStringWidthToHandle("PAUSE", large));
}

TEST_F(FontsTest, MenuTextsAreDrawnWithTheMinchoItself) {
    const int menu = kit::CreateFontToHandle("ＭＳ 明朝", 60, 3);
    // Every character of these is a full-width glyph of about the font's size.
    for (const char* text : {"始める", "ハードモード", "終了", "続ける", "やめる", "タイトルに戻る"}) {
        const int width = kit::GetDrawStringWidthToHandle(text, menu);
        // These characters take three bytes each in UTF-8, so the nine bytes of the first text
        // make 3 characters and an expected width of 180, give or take 18.
        const int characters = static_cast<int>(std::string(text).size() / 3);
        EXPECT_NEAR(width, characters * 60, characters * 6) << text;
    }
    const int twelve = kit::GetDrawFormatStringWidthToHandle(menu, "死亡回数:%d", 12);
    const int hundred = kit::GetDrawFormatStringWidthToHandle(menu, "死亡回数:%d", 123);
    EXPECT_GT(hundred, twelve);
}

TEST_F(FontsTest, DrawnTextIsRecordedWithItsMeasuredBox) {
    const int menu = kit::CreateFontToHandle("ＭＳ 明朝", 60, 3);
    kit::ClsDrawScreen();
    const int w = kit::GetDrawFormatStringWidthToHandle(menu, "死亡回数:%d", 12);
    // Starting at 534 - w right-aligns the text, so its right edge lands on 534 whatever the face
    // measures.
    kit::DrawFormatStringToHandle(534 - w, 630, 0xFFFFFFFFu, menu, "死亡回数:%d", 12);
    // Measuring leaves no record; only the draw counts.
    ASSERT_EQ(kit::headless::FrameCalls().size(), 1u);
    const auto& call = kit::headless::FrameCalls()[0];
    EXPECT_EQ(call.Op, "DrawString");
    EXPECT_EQ(call.Text, "死亡回数:12");
    EXPECT_EQ(call.X2, 534);
    // For text, the record's Image holds the font handle.
    EXPECT_EQ(call.Image, menu);
}

}  // namespace
