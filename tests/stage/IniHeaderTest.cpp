/*
 * Checks ReadIniInt, which looks up one key in one section of an ini file and returns its value as
 * an int. Each case writes a text to a scratch file and asks for header/width, and a second test
 * covers paths that cannot be read.
 */
#include "stage/IniHeader.h"

#include "TempTree.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct IniCase {
    const char* Name;
    std::string Text;
    int Width;  // value of header/width with fallback -7
};

TEST(IniHeaderTest, ReadsKeysAsTheMapHeaderNeeds) {
    // The fallback -7 appears only when the key is not found in its section. A key that is found
    // but has no leading number, such as an empty or quoted value, gives 0. The last case passes
    // its length of 7 because its text starts with a zero byte, which would otherwise end it at
    // once.
    const IniCase cases[] = {
        {"plain", "[header]\nwidth=40\nheight=20\n", 40},
        {"CR LF and blanks", "  [ Header ]  \r\n  WIDTH  =  40  \r\n", 40},
        {"byte-order mark", "\xEF\xBB\xBF[header]\nwidth=12\n", 12},
        {"comment line", "[header]\n;width=99\nwidth=3\n", 3},
        {"other section first", "[other]\nwidth=1\n[header]\nwidth=2\n", 2},
        {"key only in another section", "[header]\nheight=5\n[other]\nwidth=1\n", -7},
        {"first key wins", "[header]\nwidth=8\nwidth=9\n", 8},
        {"negative", "[header]\nwidth=-3\n", -3},
        {"trailing text", "[header]\nwidth=12abc\n", 12},
        {"hex reads as atoi", "[header]\nwidth=0x20\n", 0},
        {"quoted", "[header]\nwidth=\"20\"\n", 0},
        {"empty value", "[header]\nwidth=\n", 0},
        {"huge value saturates", "[header]\nwidth=99999999999999\n", INT_MAX},
        {"no section", "width=5\n", -7},
        {"no key", "[header]\nheight=5\n", -7},
        {"unclosed section", "[header\nwidth=5\n", -7},
        {"line without equals", "[header]\nwidth\nwidth=4", 4},
        {"empty file", "", -7},
        {"binary junk", std::string("\0\xFF[\n=\n]", 7), -7},
    };
    testsupport::TempTree dir{"stage"};
    for (const IniCase& c : cases) {
        const std::string path = dir.Write("info.ini", c.Text);
        EXPECT_EQ(ReadIniInt(path, "header", "width", -7), c.Width) << c.Name;
    }
}

TEST(IniHeaderTest, MissingOrUnreadableFileGivesTheFallback) {
    testsupport::TempTree dir{"stage"};
    // Without a fourth argument the fallback is 0.
    EXPECT_EQ(ReadIniInt(dir.Path("none.ini"), "header", "width"), 0);
    EXPECT_EQ(ReadIniInt(dir.Path("none.ini"), "header", "width", 11), 11);
    EXPECT_EQ(ReadIniInt(dir.Path(), "header", "width", 11), 11);  // a directory
}

}  // namespace
