// The SDL backend drawing offscreen (dummy video driver, software renderer),
// with the back buffer read back for checking pixels.
#pragma once

#include "KitFiles.h"

#include "kit/Kit.h"
#include "kit/Testing.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kittest {

class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(kit::Init(kit::Backend::Sdl), 0);
        kit::testing::SetFramePacing(false);
        kit::ClsDrawScreen();
    }
    void TearDown() override {
        kit::testing::SetMaxTextureSide(0);
        kit::testing::SetStripUploads(false);
        kit::testing::SetFramePacing(true);
        kit::End();
    }
    // Reads the back buffer; pixels come back as 0xRRGGBB.
    void Grab() { pixels_ = kit::testing::ReadScreen(); }
    uint32_t Pixel(int x, int y) const {
        return pixels_.empty() ? 0xDEADu : pixels_[static_cast<size_t>(y) * kit::ScreenWidth + x] & 0xFFFFFFu;
    }

    ContentTree tree;

private:
    std::vector<uint32_t> pixels_;
};

}  // namespace kittest
