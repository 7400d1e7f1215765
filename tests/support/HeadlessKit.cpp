/*
 * Ties the kit to the test program; a failed start is fatal.
 */
#include "HeadlessKit.h"

#include "kit/Kit.h"

namespace testsupport {

void HeadlessKit::SetUp() { ASSERT_EQ(kit::Init(kit::Backend::Headless), 0); }

void HeadlessKit::TearDown() { kit::End(); }

}  // namespace testsupport
