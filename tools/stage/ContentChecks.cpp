#include "Checks.h"

namespace stagetool {

// Checks that know what our shipped maps must look like (beyond what the
// file format allows) belong here.
void AddContentChecks(CheckList&) {}

} // namespace stagetool
