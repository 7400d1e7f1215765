// Sounds: every file is decoded to PCM at load and mixed by the kit itself,
// so loop points are sample-exact and several voices of one sound overlap.
// With no audio device (or on the headless backend) a silent clock drives the
// voices, so CheckSoundMem still reports playing and stopped truthfully.
#pragma once

#include <string>

namespace kit {

constexpr int PlayBack = 1;  // play once, return at once
constexpr int PlayLoop = 3;  // play looping from the loop position

// Loads a WAV or MP3 catalogue file with `voices` simultaneous plays (a
// further play restarts the oldest voice). -1 when missing or unreadable.
int LoadSoundMem(const std::string& catalogueName, int voices = 3);
int DeleteSoundMem(int sound);
// Starts the sound from its first sample, once or looping: the game never
// resumes a play where it stopped, so there is no choice to offer.
int PlaySoundMem(int sound, int playType);
// 1 while any voice plays, 0 when stopped, -1 for an invalid handle.
int CheckSoundMem(int sound);
int StopSoundMem(int sound);
// Where a looping play goes on after its last sample, in milliseconds from
// the start, converted at the file's sample rate.
int SetLoopPosSoundMem(int milliseconds, int sound);
// Volume for later plays, 0 silent .. 255 full; 200 is about 5.3 dB down.
int ChangeVolumeSoundMem(int volume, int sound);

}  // namespace kit
