// The headless kit for a whole test program: started once before the first
// test and shut down after the last. Register it from a test's main, or link
// vaskorel_testsupport_main, which does.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

class HeadlessKit : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testsupport
