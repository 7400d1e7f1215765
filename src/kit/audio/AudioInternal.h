// The seam between the kit's frame code and its sound module.
#pragma once

namespace kit::audio {

// Called by kit::Init. With openDevice the module tries an SDL audio device;
// when none opens (or openDevice is false, as on the headless backend) the
// voices run on a silent clock instead.
void Start(bool openDevice);
// Called by kit::End: stops the device and frees every sound.
void Stop();
// Called by every ScreenFlip. On the silent clock of the headless backend it
// advances the voices by exactly one frame (1/60 s of samples).
void AdvanceFrame();

}  // namespace kit::audio
