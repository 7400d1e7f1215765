// Stand-in for the sound module while it is not in the tree: every sound
// operation fails quietly, as with a missing file.
#include "kit/Headless.h"
#include "kit/Sound.h"
#include "kit/audio/AudioInternal.h"

namespace kit {

int LoadSoundMem(const std::string&, int) { return -1; }
int DeleteSoundMem(int) { return -1; }
int PlaySoundMem(int, int, bool) { return -1; }
int CheckSoundMem(int) { return -1; }
int StopSoundMem(int) { return -1; }
int SetLoopPosSoundMem(int, int) { return -1; }
int ChangeVolumeSoundMem(int, int) { return -1; }

namespace audio {
void Start(bool) {}
void Stop() {}
void AdvanceFrame() {}
void FirstFrameShown() {}
}  // namespace audio

namespace headless {
const std::vector<SoundCall>& SoundCalls() {
    static const std::vector<SoundCall> none;
    return none;
}
void ClearSoundCalls() {}
}  // namespace headless

}  // namespace kit
