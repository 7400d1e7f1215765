// A copy of the game's content with one file broken at a time, as a player
// with a damaged install would meet it: the shell starts (every image, sound
// and font loaded, the first map read) and runs a few frames. Each case runs
// in a child process of its own, so the libraries start afresh and a crash or
// a hang cannot take the other cases with it; the child's stderr is compared
// line for line and its peak memory against a clean copy's.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "LittleEndian.h"
#include "PeakMemory.h"
#include "TempTree.h"
#include "kit/Kit.h"
#include "kit/Testing.h"
#include "play/Assets.h"
#include "shell/Shell.h"
#include "shell/ShellState.h"

namespace {

namespace fs = std::filesystem;

// Beyond the plain damage: a named pipe nobody writes to, a 3 GiB sparse
// file, a valid header claiming more than the budgets allow (in a sparse
// file of a size to match), the real bytes behind a UTF-8 byte order mark,
// a font configuration that includes /dev/zero, one that names no font
// folder, and a first cell holding 99, which no grid of the format has.
enum class Damage { Missing, Empty, Truncated, Garbage, Pipe, Sparse, HugeHeader, Bom, Include, NoFonts, OddValue };

const char* DamageName(Damage damage) {
    switch (damage) {
    case Damage::Missing:
        return "missing";
    case Damage::Empty:
        return "empty";
    case Damage::Truncated:
        return "truncated";
    case Damage::Garbage:
        return "garbage";
    case Damage::Pipe:
        return "pipe";
    case Damage::Sparse:
        return "sparse 3 GiB";
    case Damage::HugeHeader:
        return "huge header";
    case Damage::Bom:
        return "byte order mark";
    case Damage::Include:
        return "include";
    case Damage::NoFonts:
        return "no font folder";
    case Damage::OddValue:
        return "a value outside the format";
    }
    return "";
}

std::string Le(uint32_t value, int bytes) {
    std::string out;
    testsupport::AppendLittleEndian(out, value, bytes);
    return out;
}
std::string Le32(uint32_t value) { return Le(value, 4); }
std::string Le16(uint32_t value) { return Le(value, 2); }

// A content root whose files link to the real ones, except the one broken.
class DamagedCopy {
public:
    DamagedCopy() {
        const fs::path source = VASKOREL_CONTENT;
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path target = tree.Root() / fs::relative(entry.path(), source);
            if (entry.is_directory()) {
                fs::create_directories(target);
            } else {
                fs::create_symlink(entry.path(), target);
            }
        }
    }
    DamagedCopy(const DamagedCopy&) = delete;
    DamagedCopy& operator=(const DamagedCopy&) = delete;

    void Break(const std::string& file, Damage damage) const {
        const fs::path target = tree.Root() / file;
        std::ifstream in(fs::canonical(target), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        fs::remove(target);
        if (damage == Damage::Missing) return;
        if (damage == Damage::Pipe) {
            ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
            return;
        }
        std::string broken;
        uint64_t sparseSize = 0;
        if (damage == Damage::Sparse) sparseSize = 3ull << 30;
        if (damage == Damage::HugeHeader) {
            if (target.extension() == ".png") {
                // A whole IHDR chunk of 9000 x 9000 pixels, 8-bit RGB, in a
                // file of a size such an image could have.
                broken = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x23\x28\0\0\x23\x28\x08\x02\0\0\0", 29);
                sparseSize = 200ull << 20;
            } else {
                // Three minutes of 16-bit mono at 384 kHz: 69,120,000 samples.
                const uint32_t rate = 384000, dataBytes = 3 * 60 * rate * 2;
                broken = "RIFF" + Le32(36 + dataBytes) + "WAVEfmt " + Le32(16) + Le16(1) + Le16(1) + Le32(rate) +
                         Le32(rate * 2) + Le16(2) + Le16(16) + "data" + Le32(dataBytes);
                sparseSize = 44 + dataBytes;
            }
        }
        if (damage == Damage::NoFonts) broken = "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        if (damage == Damage::OddValue) broken = "99" + bytes.substr(bytes.find_first_of(",\n"));
        if (damage == Damage::Bom) broken = "\xEF\xBB\xBF" + bytes;
        if (damage == Damage::Include) {
            broken = bytes;
            broken.insert(broken.find("<fontconfig>") + 12, "<include>/dev/zero</include>");
        }
        if (damage == Damage::Truncated) broken = bytes.substr(0, bytes.size() / 2);
        if (damage == Damage::Garbage) {
            std::mt19937 random(12345);
            broken.resize(bytes.size());
            for (char& c : broken) c = static_cast<char>(random() & 0xFF);
        }
        std::ofstream(target, std::ios::binary) << broken;
        if (sparseSize > 0) fs::resize_file(target, sparseSize);
    }
    std::string Root() const { return tree.Path(); }

private:
    testsupport::TempTree tree{"damaged"};
};

struct Outcome {
    bool Finished = false;  // exited by itself, not killed or hung
    int Status = -1;
    std::string Errors;  // the child's stderr
    long PeakKb = 0;     // peak resident memory beyond what the child began with
};

// What the child checks of the loaded game before it ends; true when right.
using Expectation = std::function<bool()>;

// Starts the shell on `root` in a child, runs 30 frames, and ends the game.
// The child writes its peak memory on the pipe it shares with the parent.
Outcome RunGame(const std::string& root, const Expectation& expect) {
    int errors[2], peak[2];
    if (pipe(errors) != 0 || pipe(peak) != 0) return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(errors[1], STDERR_FILENO);
        close(errors[1]);
        close(errors[0]);
        close(peak[0]);
        // What the child inherited from the test process is not its own.
        const long inherited = shelltest::StatusKilobytes("VmRSS:");
        kit::SetContentRoot(root);
        kit::testing::ForgetFontConfiguration();  // the test process may have read it already
        kit::Init(kit::Backend::Headless);
        shell::ShellState state;
        shell::StartUp(state);
        for (int frame = 0; frame < 30 && shell::RunFrame(state); ++frame) {}
        const bool right = expect();
        int status = shell::FinishGame(state);
        kit::End();
        if (!right) status = 99;
        const std::string kb = std::to_string(shelltest::PeakKilobytes() - inherited);
        (void)!write(peak[1], kb.data(), kb.size());
        _exit(status);
    }
    close(errors[1]);
    close(peak[1]);
    Outcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{errors[0], POLLIN, 0};
        if (poll(&wait, 1, 200) <= 0) continue;
        const ssize_t got = read(errors[0], buffer, sizeof buffer);
        if (got <= 0) break;
        outcome.Errors.append(buffer, static_cast<size_t>(got));
    }
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        poll(nullptr, 0, 10);
    }
    if (ended == 0) {
        kill(child, SIGKILL);  // hung
        waitpid(child, &status, 0);
    } else {
        outcome.Finished = WIFEXITED(status);
        outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const ssize_t got = read(peak[0], buffer, sizeof buffer - 1);
    if (got > 0) outcome.PeakKb = std::stol(std::string(buffer, static_cast<size_t>(got)));
    close(errors[0]);
    close(peak[0]);
    return outcome;
}

bool Missing(int handle) { return handle == -1; }

// The lines of ours in a child's stderr.
std::string OurLines(const std::string& errors) {
    std::string ours;
    size_t at = 0;
    while (at < errors.size()) {
        size_t end = errors.find('\n', at);
        end = end == std::string::npos ? errors.size() : end + 1;
        if (errors.compare(at, 10, "vaskorel: ") == 0) ours += errors.substr(at, end - at);
        at = end;
    }
    return ours;
}

struct DamageCase {
    const char* File;  // under the content root
    Damage Kind;
    // The expected stderr, "" for none; "@" stands for the map directory.
    std::string Errors;
    int Status;  // the game's exit status
    Expectation Expect;
};

TEST(DamagedContentTest, EveryBrokenFileIsNamedOnceAndTheGameGoesOnAsItShould) {
    const std::string mapLine = "vaskorel: cannot load the map: @/";
    const auto image = [](const char* file, const char* why) {
        return std::string("vaskorel: ") + file + ": " + why + "; drawing nothing in its place\n";
    };
    const auto sound = [](const char* file, const char* why) {
        return std::string("vaskorel: ") + file + ": " + why + "; staying silent in its place\n";
    };
    const auto ninjaGone = [] { return Missing(assets::NinjaFrames[0]) && Missing(assets::NinjaFrames[24]); };
    const auto backgroundGone = [] { return Missing(assets::BackgroundImage); };
    const auto startGone = [] { return Missing(assets::StartSound); };
    const auto titleGone = [] { return Missing(assets::TitleMusic); };
    const auto fine = [] { return !Missing(assets::NinjaFrames[0]) && !Missing(assets::BackgroundImage); };
    const std::string fonts = "vaskorel: fonts.conf: ";
    const std::string unreadableFonts =
        "not a font configuration fontconfig can read; using the system's fonts alone\n";
    // A decoder that speaks of damage while the file opens: our line first,
    // its own words after.
    const auto complains = [](const char* file) {
        return std::string("vaskorel: ") + file + ": damaged (the decoder's words follow); playing what it can\n";
    };
    const auto startKept = [] { return !Missing(assets::StartSound); };
    // A grid cut in half keeps the lines of its first half.
    const auto cutRows = [](const char* file) {
        std::ifstream in(std::string(VASKOREL_CONTENT) + "/stage/01/map/01/" + file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string half = bytes.substr(0, bytes.size() / 2);
        const auto lines = std::count(bytes.begin(), bytes.end(), '\n');
        return "cut short (" + std::to_string(std::count(half.begin(), half.end(), '\n')) + " of " +
               std::to_string(lines) + " rows)\n";
    };
    const std::string notNumber = "damaged (row 1, column 1 is not a number)\n";
    const std::string pipe = "a named pipe, not a file";
    const auto tooLong = [](const char* limit) {
        return "3221225472 bytes, more than the " + std::string(limit) + " allowed";
    };
    const DamageCase cases[] = {
        {"Graphics/Ninja.bmp", Damage::Missing, image("Graphics/Ninja.bmp", "no such file"), 0, ninjaGone},
        {"Graphics/Ninja.bmp", Damage::Empty, image("Graphics/Ninja.bmp", "empty file"), 0, ninjaGone},
        {"Graphics/Ninja.bmp", Damage::Truncated, image("Graphics/Ninja.bmp", "cut short"), 0, ninjaGone},
        {"Graphics/Ninja.bmp", Damage::Garbage, image("Graphics/Ninja.bmp", "not a BMP or PNG image"), 0, ninjaGone},
        {"Graphics/BG1.png", Damage::Missing, image("Graphics/BG1.png", "no such file"), 0, backgroundGone},
        {"Graphics/BG1.png", Damage::Empty, image("Graphics/BG1.png", "empty file"), 0, backgroundGone},
        {"Graphics/BG1.png", Damage::Truncated, image("Graphics/BG1.png", "cut short"), 0, backgroundGone},
        {"Graphics/BG1.png", Damage::Garbage, image("Graphics/BG1.png", "not a BMP or PNG image"), 0, backgroundGone},
        {"SoundEffects/SE10.mp3", Damage::Missing, sound("SoundEffects/SE10.mp3", "no such file"), 0, startGone},
        {"SoundEffects/SE10.mp3", Damage::Empty, sound("SoundEffects/SE10.mp3", "empty file"), 0, startGone},
        {"SoundEffects/SE10.mp3", Damage::Truncated, complains("SoundEffects/SE10.mp3"), 0, startKept},
        {"SoundEffects/SE10.mp3", Damage::Garbage, sound("SoundEffects/SE10.mp3", "not a WAV or MP3 sound"), 0,
         startGone},
        {"SoundEffects/p1.wav", Damage::Truncated, "vaskorel: SoundEffects/p1.wav: cut short; playing what is there\n",
         0, [] { return !Missing(assets::PlayerHurtSound); }},
        {"Music/nin2.mp3", Damage::Missing, sound("Music/nin2.mp3", "no such file"), 0, titleGone},
        {"Music/nin2.mp3", Damage::Empty, sound("Music/nin2.mp3", "empty file"), 0, titleGone},
        {"Music/nin2.mp3", Damage::Truncated, complains("Music/nin2.mp3"), 0,
         [] { return !Missing(assets::TitleMusic); }},
        {"Music/nin2.mp3", Damage::Garbage, sound("Music/nin2.mp3", "not a WAV or MP3 sound"), 0, titleGone},
        {"fonts.conf", Damage::Missing, fonts + "no such file; using the installed one\n", 0, fine},
        {"fonts.conf", Damage::Empty, fonts + "empty file; using the installed one\n", 0, fine},
        {"fonts.conf", Damage::Truncated, fonts + unreadableFonts, 0, fine},
        {"fonts.conf", Damage::Garbage, fonts + unreadableFonts, 0, fine},
        {"stage/01/map/01/info.ini", Damage::Missing, mapLine + "info.ini: no such file\n", 1, fine},
        {"stage/01/map/01/info.ini", Damage::Empty,
         mapLine + "info.ini: the header gives no positive width and height (map size 0 x 0)\n", 1, fine},
        {"stage/01/map/01/info.ini", Damage::Truncated,
         mapLine + "info.ini: the header gives no positive width and height (map size 0 x 0)\n", 1, fine},
        {"stage/01/map/01/info.ini", Damage::Garbage,
         mapLine + "info.ini: the header gives no positive width and height (map size 0 x 0)\n", 1, fine},
        {"stage/01/map/01/Terrain.csv", Damage::Missing, mapLine + "Terrain.csv: no such file\n", 1, fine},
        {"stage/01/map/01/Terrain.csv", Damage::Empty, mapLine + "Terrain.csv: empty file\n", 1, fine},
        {"stage/01/map/01/Terrain.csv", Damage::Truncated, mapLine + "Terrain.csv: " + cutRows("Terrain.csv"), 1, fine},
        {"stage/01/map/01/Terrain.csv", Damage::Garbage, mapLine + "Terrain.csv: " + notNumber, 1, fine},
        {"stage/01/map/01/Event.csv", Damage::Missing, mapLine + "Event.csv: no such file\n", 1, fine},
        {"stage/01/map/01/Event.csv", Damage::Empty, mapLine + "Event.csv: empty file\n", 1, fine},
        {"stage/01/map/01/Event.csv", Damage::Truncated, mapLine + "Event.csv: " + cutRows("Event.csv"), 1, fine},
        {"stage/01/map/01/Event.csv", Damage::Garbage, mapLine + "Event.csv: " + notNumber, 1, fine},
        {"stage/01/map/01/Mover.csv", Damage::Missing, mapLine + "Mover.csv: no such file\n", 1, fine},
        {"stage/01/map/01/Mover.csv", Damage::Empty, mapLine + "Mover.csv: empty file\n", 1, fine},
        {"stage/01/map/01/Mover.csv", Damage::Truncated, mapLine + "Mover.csv: " + cutRows("Mover.csv"), 1, fine},
        {"stage/01/map/01/Mover.csv", Damage::Garbage, mapLine + "Mover.csv: " + notNumber, 1, fine},
        // Nothing may stall the start or swamp its memory.
        {"stage/01/map/01/info.ini", Damage::Pipe, mapLine + "info.ini: " + pipe + "\n", 1, fine},
        {"stage/01/map/01/Terrain.csv", Damage::Pipe, mapLine + "Terrain.csv: " + pipe + "\n", 1, fine},
        {"stage/01/map/01/Event.csv", Damage::Pipe, mapLine + "Event.csv: " + pipe + "\n", 1, fine},
        {"stage/01/map/01/Mover.csv", Damage::Pipe, mapLine + "Mover.csv: " + pipe + "\n", 1, fine},
        {"stage/01/map/01/info.ini", Damage::Sparse, mapLine + "info.ini: " + tooLong("1048576") + "\n", 1, fine},
        {"stage/01/map/01/Terrain.csv", Damage::Sparse, mapLine + "Terrain.csv: " + tooLong("16000000") + "\n", 1,
         fine},
        {"stage/01/map/01/Mover.csv", Damage::Sparse, mapLine + "Mover.csv: " + tooLong("16000000") + "\n", 1, fine},
        {"Graphics/BG1.png", Damage::Pipe, image("Graphics/BG1.png", pipe.c_str()), 0, backgroundGone},
        {"Graphics/BG1.png", Damage::Sparse, image("Graphics/BG1.png", tooLong("577048576").c_str()), 0,
         backgroundGone},
        {"Graphics/BG1.png", Damage::HugeHeader,
         image("Graphics/BG1.png", "damaged (its header claims 9000 x 9000 pixels)"), 0, backgroundGone},
        {"Music/nin2.mp3", Damage::Pipe, sound("Music/nin2.mp3", pipe.c_str()), 0, titleGone},
        {"Music/nin2.mp3", Damage::Sparse, sound("Music/nin2.mp3", tooLong("268435456").c_str()), 0, titleGone},
        {"SoundEffects/p1.wav", Damage::HugeHeader,
         sound("SoundEffects/p1.wav", "69120000 samples a channel, more than the 28800000 we accept"), 0,
         [] { return Missing(assets::PlayerHurtSound); }},
        {"fonts.conf", Damage::Pipe, fonts + pipe + "; using the installed one\n", 0, fine},
        {"fonts.conf", Damage::Sparse, fonts + tooLong("1048576") + "; using the installed one\n", 0, fine},
        {"fonts.conf", Damage::Include,
         fonts + "it includes other files, which the game does not follow; using the installed one\n", 0, fine},
        // Values outside the format: named once, the map read as always.
        {"stage/01/map/01/Terrain.csv", Damage::OddValue,
         "vaskorel: @/Terrain.csv: row 1, column 1 holds 99, which is not a terrain kind (0 to 16); read as no "
         "terrain\n",
         0, fine},
        {"stage/01/map/01/Event.csv", Damage::OddValue,
         "vaskorel: @/Event.csv: row 1, column 1 holds 99, which is not an event code; nothing happens there\n", 0,
         fine},
        {"stage/01/map/01/Mover.csv", Damage::OddValue,
         "vaskorel: @/Mover.csv: row 1, column 1 holds 99, which is not a mover code; nothing waits there\n", 0, fine},
        // Text that cannot be shown is said once a face.
        {"fonts.conf", Damage::NoFonts,
         "vaskorel: font \"Century\": no usable font is installed; its text is not shown\n"
         "vaskorel: font \"ＭＳ 明朝\": no usable font is installed; its text is not shown\n",
         0, fine},
        // A byte order mark reads alike in every text file: it is skipped.
        {"stage/01/map/01/info.ini", Damage::Bom, "", 0, fine},
        {"stage/01/map/01/Terrain.csv", Damage::Bom, "", 0, fine},
        {"stage/01/map/01/Event.csv", Damage::Bom, "", 0, fine},
        {"stage/01/map/01/Mover.csv", Damage::Bom, "", 0, fine},
    };

    Outcome clean;
    {
        DamagedCopy copy;
        clean = RunGame(copy.Root(), fine);
        ASSERT_TRUE(clean.Finished);
        ASSERT_EQ(clean.Status, 0) << clean.Errors;
        ASSERT_EQ(clean.Errors, "");
    }
    for (const DamageCase& c : cases) {
        DamagedCopy copy;
        copy.Break(c.File, c.Kind);
        const Outcome got = RunGame(copy.Root(), c.Expect);
        std::string errors = c.Errors;
        const std::string mapDirectory = copy.Root() + "/stage/01/map/01";
        if (const size_t at = errors.find('@'); at != std::string::npos) errors.replace(at, 1, mapDirectory);
        const std::string name = std::string(c.File) + " " + DamageName(c.Kind);
        EXPECT_TRUE(got.Finished) << name << ": crashed or hung";
        EXPECT_EQ(got.Status, c.Status) << name << (got.Status == 99 ? ": loaded state not as expected" : "");
        EXPECT_EQ(OurLines(got.Errors), errors) << name;
        // Whatever a library says comes after our line naming the file.
        const size_t ours = got.Errors.find("vaskorel: ");
        EXPECT_TRUE(got.Errors.empty() || ours == 0) << name << ": " << got.Errors;
        // A broken file may cost less than a whole one, never more.
        EXPECT_LE(got.PeakKb, clean.PeakKb + 8192) << name;
    }
}

}  // namespace
