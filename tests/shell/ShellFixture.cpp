/*
 * Builds a small content tree on disk, brings up the headless kit, and lets a test push frames
 * through the shell and look at what they drew and played. SetUp does not start the shell: a
 * derived fixture may add its own maps first and then calls StartUp on the shared state. The query
 * helpers read the kit's record of the last frame or of its sounds, so they belong after a Frame
 * call.
 */
#include "ShellFixture.h"

#include <cstdint>
#include <fstream>

#include "LittleEndian.h"
#include "kit/Kit.h"
#include "shell/Shell.h"
#include "play/PlayGlobals.h"

namespace shelltest {

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

using testsupport::AppendLittleEndian;

// A fifth of a second of 16-bit mono silence. The decoder goes by the header,
// so the same bytes serve under the catalogue's MP3 names.
void WriteSilentWav(const fs::path& file) {
    constexpr uint32_t Rate = 8000;
    // 1600 samples of two bytes give 3200 bytes of data, in a file of 3244 with its 44 header
    // bytes.
    constexpr uint32_t Samples = Rate / 5;
    std::string wav = "RIFF";
    // The RIFF size leaves out the first eight bytes of the file: 36 more header bytes and the
    // samples, 3236 here.
    AppendLittleEndian(wav, 36 + Samples * 2, 4);
    wav += "WAVEfmt ";
    AppendLittleEndian(wav, 16, 4);
    AppendLittleEndian(wav, 1, 2);  // PCM
    AppendLittleEndian(wav, 1, 2);  // mono
    AppendLittleEndian(wav, Rate, 4);
    AppendLittleEndian(wav, Rate * 2, 4);
    AppendLittleEndian(wav, 2, 2);
    AppendLittleEndian(wav, 16, 2);
    wav += "data";
    AppendLittleEndian(wav, Samples * 2, 4);
    wav.append(Samples * 2, '\0');
    WriteFile(file, wav);
}

}  // namespace

void ShellFixture::SetUp() {
    stage.WriteMap(0, {"......", "..S...", "......", "######"});
    for (const char* name : {"SoundEffects/p1.wav", "SoundEffects/SE6-1 1.mp3", "SoundEffects/SE9 2.mp3",
                             "SoundEffects/SE10.mp3", "SoundEffects/rol 2.wav", "SoundEffects/SE12.mp3",
                             "Music/nin2.mp3", "Music/nin12p7.mp3", "Music/nindie.mp3", "Music/ninboss2.mp3"}) {
        WriteSilentWav(stage.Root() / name);
    }
    ASSERT_EQ(kit::Init(kit::Backend::Headless), 0);
    stage.Use();
}

void ShellFixture::TearDown() {
    // May be the second call, since some tests finish the game themselves. It comes before End
    // because it lets go of sounds the kit holds.
    shell::FinishGame(state);
    kit::End();
}

bool ShellFixture::Frame(int x, int y, int buttons) {
    kit::headless::SetMouse(x, y, buttons);
    return shell::RunFrame(state);
}

void ShellFixture::IdleFrames(int count) {
    for (int i = 0; i < count; ++i) Frame(AwayX, AwayY, 0);
}

void ShellFixture::EndRunWith(int scene) {
    ASSERT_EQ(state.Scene, shell::Play);
    // The flag goes in just before the one frame that must end the run. A failed assertion returns
    // from this helper alone, so the calling test goes on unless it checks HasFatalFailure.
    if (scene == shell::GameOver) PlayGlobals.DeathFadeCounter = 1001;
    if (scene == shell::GameClear) PlayGlobals.BossDefeated = 1;
    Frame(AwayX, AwayY, 0);
    ASSERT_EQ(state.Scene, scene);
}

std::vector<kit::headless::DrawCall> ShellFixture::CallsOf(const std::string& op) const {
    std::vector<kit::headless::DrawCall> found;
    for (const auto& call : kit::headless::LastFrameCalls()) {
        if (call.Op == op) found.push_back(call);
    }
    return found;
}

const kit::headless::DrawCall* ShellFixture::TextCall(const std::string& text) const {
    for (const auto& call : kit::headless::LastFrameCalls()) {
        // The result points into the kit's record, so read it before the next frame.
        if (!call.Text.empty() && call.Text == text) return &call;
    }
    return nullptr;
}

bool ShellFixture::WorldDrewLastFrame() const {
    for (const auto& call : CallsOf("DrawBox")) {
        // The title's white panel stops at x 1066, so it does not count as the World's clear.
        if (call.X1 == 0 && call.Y1 == 0 && call.X2 == 1600 && call.Y2 == 900 && call.Colour == 0xFFFFFFFF &&
            call.Fill) {
            return true;
        }
    }
    return false;
}

int ShellFixture::SoundOps(const std::string& op, int sound) const {
    int count = 0;
    for (const auto& call : kit::headless::SoundCalls()) {
        if (call.Op == op && call.Sound == sound) ++count;
    }
    return count;
}

// Shows in the next World to be built, so StartUp has to run again afterwards.
void ShellFixture::RemoveFirstMap() { fs::remove_all(stage.MapDirectory(0)); }

}  // namespace shelltest
