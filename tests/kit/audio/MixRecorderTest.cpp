// The recording of the headless mix that the run's sound test measures.
#include <sndfile.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "SoundFixture.h"
#include "kit/audio/MasterBus.h"

namespace soundtest {
namespace {

class MixRecorderTest : public SoundTest {
protected:
    void SetUp() override {
        wav = content.Path("mix.wav");
        setenv("VASKOREL_MIX_WAV", wav.c_str(), 1);
        SoundTest::SetUp();
    }
    void TearDown() override {
        SoundTest::TearDown();
        unsetenv("VASKOREL_MIX_WAV");
    }
    std::string wav;
};

// Each frame of the clock is written as the device would hear it, through
// the master bus, and each play and stop is listed at its output frame.
TEST_F(MixRecorderTest, WritesEveryFrameAndEveryPlay) {
    WriteSound(content.Path("Music/half.wav"), Format::Wav16, 44100, 2, 44100, [](int64_t, int) { return 0.5; });
    const int music = kit::LoadSoundMem("Music\\half.wav");
    ASSERT_GE(music, 0);
    AdvanceFrames(2);
    kit::PlaySoundMem(music, kit::PlayLoop);
    AdvanceFrames(10);
    kit::StopSoundMem(music);
    AdvanceFrames(3);
    kit::audio::Stop();  // closes the files

    SF_INFO info{};
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(info.frames, 15 * kit::audio::FrameSamples);
    EXPECT_EQ(info.channels, 2);
    std::vector<float> samples(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    EXPECT_EQ(samples[0], 0.0f);
    EXPECT_FLOAT_EQ(samples[static_cast<size_t>(5 * kit::audio::FrameSamples * 2)], 0.5f * kit::audio::MasterBus::Gain);
    EXPECT_EQ(samples.back(), 0.0f);

    std::ifstream plays(wav + ".plays");
    std::string first, second;
    std::getline(plays, first);
    std::getline(plays, second);
    EXPECT_EQ(first, "1470 Play loop Music\\half.wav");
    EXPECT_EQ(second, "8820 Stop loop Music\\half.wav");
}

}  // namespace
}  // namespace soundtest
