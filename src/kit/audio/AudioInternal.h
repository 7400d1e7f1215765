// The seam between the kit's frame code and its sound module.
#pragma once

namespace kit::audio {

// Called by kit::Init. With openDevice the module tries an SDL audio device,
// on a thread of its own so that start-up does not wait for it (voices played
// meanwhile wait for it); when none opens the voices follow the wall clock
// silently. Without openDevice (the headless backend) they follow the frame
// clock of AdvanceFrame.
void Start(bool openDevice);
// Called by kit::End: stops the device and frees every sound.
void Stop();
// Called by every ScreenFlip. On the silent clock of the headless backend it
// advances the voices by exactly one frame (1/60 s of samples).
void AdvanceFrame();
// Called by the first ScreenFlip of the SDL backend: until then the music
// decoder works only a few seconds ahead of each track, so start-up has the
// CPU to itself.
void FirstFrameShown();

// --- For tests and measurements only ---------------------------------------
// Mixes `frames` frames of 44.1 kHz stereo (left, right interleaved) into out,
// overwriting it, and moves the voices on as the device would. This is the
// voices' own sum, at the levels they are played at: the master bus that
// turns it down for the device is left out (it has a test of its own). With
// waitForData a voice whose music is still decoding waits for the decoder;
// without it the voice holds its place and adds silence, as on the device.
void MixForTest(float* out, int frames, bool waitForData = true);
// While held, the background decoder decodes nothing, so a test can play a
// track that is still decoding.
void HoldDecoderForTest(bool hold);
// Blocks until every background decode has finished.
void WaitForDecodes();
// Frames of 44.1 kHz output that AdvanceFrame moves the headless clock by.
constexpr int FrameSamples = 735;

}  // namespace kit::audio
