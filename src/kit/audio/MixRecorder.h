// Writes what the mixer puts out on the headless frame clock into a sound
// file, so the whole sound of a replayed run can be listened to and measured
// without a sound card. Asked for with VASKOREL_MIX_WAV=path; the samples are
// 32-bit float and taken before the last clamp, so a sample beyond full scale
// shows as one. Beside it, path.plays lists every play and stop with the
// output frame it happened at, to tell the tracks apart.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace kit::audio {

class MixRecorder {
public:
    MixRecorder() = default;
    MixRecorder(const MixRecorder&) = delete;
    MixRecorder& operator=(const MixRecorder&) = delete;
    ~MixRecorder() { Close(); }

    // Opens the files named by VASKOREL_MIX_WAV; false when it is unset or
    // the files cannot be written (said once on stderr).
    bool OpenFromEnvironment();
    bool Recording() const { return Wav != nullptr; }
    void Write(const float* interleaved, int64_t frames);
    // `looping` marks the music.
    void Note(const char* op, const std::string& name, bool looping);
    void Close();

private:
    void* Wav = nullptr;  // SNDFILE, kept out of the header
    std::FILE* Plays = nullptr;
    int64_t Written = 0;
};

}  // namespace kit::audio
