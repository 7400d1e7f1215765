// Common set-up of the sound tests: a temporary content tree and the sound
// module started on the headless frame clock.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "SoundFiles.h"
#include "kit/Kit.h"
#include "kit/Sound.h"
#include "kit/audio/AudioInternal.h"

namespace soundtest {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetContentRoot(content.Root());
        kit::audio::Start(false);
    }
    void TearDown() override {
        kit::audio::Stop();
        kit::SetContentRoot("");
    }
    // The next `frames` frames of output, left and right interleaved.
    static std::vector<float> Mix(int frames, bool waitForData = true) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        kit::audio::MixForTest(out.data(), frames, waitForData);
        return out;
    }
    static void AdvanceFrames(int frames) {
        for (int i = 0; i < frames; ++i) kit::audio::AdvanceFrame();
    }

    TempContent content;
};

}  // namespace soundtest
