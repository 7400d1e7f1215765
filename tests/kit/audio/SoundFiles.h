// Small sound files written on the fly for the sound tests, in a temporary
// content tree that kit::SetContentRoot points at.
#pragma once

#include "TempTree.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace soundtest {

// A fresh directory, removed with everything in it at the end of the test.
class TempContent {
public:
    TempContent();
    std::string Root() const { return tree.Path(); }
    // Full path of a catalogue-style name such as "Music/a.mp3".
    std::string Path(const std::string& name) const;

private:
    testsupport::TempTree tree;
};

enum class Format { Wav16, Mp3 };

// Writes frames x channels samples (interleaved) produced by sample(frame,
// channel), a value in -1..1, quantised to 16 bits.
void WriteSound(const std::string& path, Format format, int rate, int channels, int64_t frames,
                const std::function<double(int64_t, int)>& sample);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);

// Samples of a 16-bit pattern that is different for every frame below 32768:
// the left channel counts up, the right one down.
double CountingSample(int64_t frame, int channel);

// Threads of this process, to show that none is left behind.
int ThreadCount();

}  // namespace soundtest
