/*
 * Keeps two files open together or not at all, so writing samples and noting plays each test just
 * their own handle and do nothing when no recording runs. The count of frames written links the
 * two files: it stamps each note.
 */
#include "kit/audio/MixRecorder.h"

#include <sndfile.h>

#include <cstdlib>

#include "kit/audio/Voice.h"

namespace kit::audio {

bool MixRecorder::OpenFromEnvironment() {
    Close();
    const char* path = std::getenv("VASKOREL_MIX_WAV");
    if (!path || !*path) return false;
    SF_INFO info{};
    info.samplerate = OutputRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* wav = sf_open(path, SFM_WRITE, &info);
    const std::string playsPath = std::string(path) + ".plays";
    // Tried only once the sound file is open, so a null here covers both failures and wav tells
    // which it was.
    std::FILE* plays = wav ? std::fopen(playsPath.c_str(), "w") : nullptr;
    if (!plays) {
        std::fprintf(stderr, "vaskorel: cannot write the mix to %s: %s\n", path,
                     wav ? "its .plays file cannot be opened" : sf_strerror(nullptr));
        if (wav) sf_close(wav);
        return false;
    }
    // Whole float samples past full scale must survive as they are.
    sf_command(wav, SFC_SET_CLIPPING, nullptr, SF_FALSE);
    Wav = wav;
    Plays = plays;
    Written = 0;
    return true;
}

void MixRecorder::Write(const float* interleaved, int64_t frames) {
    if (!Wav || frames <= 0) return;
    // Counts the frames libsndfile took, not those offered, so notes stay in line with the file
    // after a short write.
    Written += sf_writef_float(static_cast<SNDFILE*>(Wav), interleaved, frames);
}

void MixRecorder::Note(const char* op, const std::string& name, bool looping) {
    if (!Plays) return;
    // After 1024 written frames a note says 1024, the zero-based index of the next frame to be
    // written.
    std::fprintf(Plays, "%lld %s %s %s\n", static_cast<long long>(Written), op, looping ? "loop" : "once",
                 name.c_str());
}

void MixRecorder::Close() {
    if (Wav) sf_close(static_cast<SNDFILE*>(Wav));
    if (Plays) std::fclose(Plays);
    Wav = nullptr;
    Plays = nullptr;
    Written = 0;
}

}  // namespace kit::audio
