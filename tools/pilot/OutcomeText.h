// A trial's outcome as one line of text and back, so a worker process can
// hand it to the report exactly as it was measured.
#pragma once

#include <string>

#include "MapTrial.h"
#include "RunTrial.h"

namespace pilot {

std::string EncodeOutcome(const RunOutcome& outcome);
std::string EncodeOutcome(const MapOutcome& outcome);

// False, leaving *outcome unspecified, when the text is not one that
// EncodeOutcome wrote.
bool DecodeOutcome(const std::string& text, RunOutcome* outcome);
bool DecodeOutcome(const std::string& text, MapOutcome* outcome);

}  // namespace pilot
