// A test main that runs every test on the headless kit.
#include <gtest/gtest.h>

#include "HeadlessKit.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testsupport::HeadlessKit);
    return RUN_ALL_TESTS();
}
