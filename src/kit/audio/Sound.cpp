// The kit's sound operations: a table of decoded sounds with a few voices
// each, mixed in the SDL audio callback or moved on by a silent clock.
#include "kit/Sound.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "kit/Headless.h"
#include "kit/Kit.h"
#include "kit/LoadReport.h"
#include "kit/audio/AudioInternal.h"
#include "kit/audio/DecodeWorker.h"
#include "kit/audio/MasterBus.h"
#include "kit/audio/MixRecorder.h"
#include "kit/audio/Voice.h"

namespace kit::audio {

namespace {

// Longer sounds (the music) decode in the background; effects decode at
// once, so they are ready the moment their load returns.
constexpr double ForegroundSeconds = 5.0;
constexpr int MaxVoices = 32;
constexpr size_t MaxTails = 8;  // per sound; more in one callback period is noise anyway
// The mixer's block: 1024 frames, 23 ms at 44.1 kHz. It stays this size
// because the boss's rumble is made to stay steady when restarted on such
// blocks (on 2048 it pulses by 3.5 dB).
constexpr int DeviceFrames = 1024;
// What a sound server keeps queued beyond it. SDL asks PulseAudio for one
// block's worth in all, 17 ms queued, and on a machine loaded with twice as
// many busy processes as cores the callbacks came up to 33 ms apart and the
// sound dropped out. 60 ms in all keeps 45 ms queued; the effects come
// that much later, under four frames. A value the player set is kept.
constexpr const char* ServerLatencyMs = "60";
// The real-time silent clock catches up at most this much at once, so a
// long pause of the program does not turn into a long loop of wrapping.
constexpr int64_t MaxCatchUpFrames = OutputRate * 10;

struct SoundEntry {
    std::shared_ptr<SoundData> Data;
    uint64_t Step = PositionOne;
    int64_t LoopFrame = 0;  // in the file's frames
    float Gain = 1.0f;
    std::vector<Voice> Voices;
    std::vector<Voice> Tails;  // plays cut short, fading out
};

enum class Clock {
    Off,       // not started
    Opening,   // the device is being opened: voices wait at their place
    Device,    // the SDL callback mixes and moves the voices
    RealTime,  // no device: voices move with the wall clock, silently
    Frames,    // headless: one frame of samples per AdvanceFrame
};

struct State {
    std::mutex Lock;  // guards everything below but Worker and Calls
    Clock Mode = Clock::Off;
    std::vector<std::unique_ptr<SoundEntry>> Sounds;  // the handle is the index
    uint64_t NextSerial = 1;
    SDL_AudioDeviceID Device = 0;
    bool SdlAudio = false;
    // Opens the device off the start-up path. An SDL thread, so that SDL
    // frees what it keeps per thread (its error text) when it ends.
    SDL_Thread* Opener = nullptr;
    std::chrono::steady_clock::time_point ClockTime;
    // Only the game's thread touches these.
    std::vector<headless::SoundCall> Calls;
    DecodeWorker Worker;
    MasterBus Master;
    // Headless only, when asked: the frame clock mixes aloud into a file.
    MixRecorder Recorder;
    std::vector<float> FrameMix;

    ~State() {
        // The program may end without kit::End: the callback must not
        // outlive the table it mixes.
        if (Opener) SDL_WaitThread(Opener, nullptr);
        if (Device != 0) SDL_CloseAudioDevice(Device);
    }
};

State& Audio() {
    static State state;
    return state;
}

SoundEntry* Find(State& s, int sound) {
    if (sound < 0 || static_cast<size_t>(sound) >= s.Sounds.size()) return nullptr;
    SoundEntry* entry = s.Sounds[static_cast<size_t>(sound)].get();
    if (!entry || entry->Data->Failed.load(std::memory_order_acquire)) return nullptr;
    return entry;
}

void MixAll(State& s, float* out, int64_t frames, Stall stall) {
    for (auto& entry : s.Sounds) {
        if (!entry) continue;
        const PcmBuffer& pcm = entry->Data->Pcm;
        for (Voice& voice : entry->Voices) {
            if (voice.Active) RunVoice(voice, pcm, entry->Step, entry->LoopFrame, out, frames, stall);
        }
        // The silent clocks have nothing to fade.
        if (!out) entry->Tails.clear();
        std::erase_if(entry->Tails,
                      [&](Voice& tail) { return !RunTail(tail, pcm, entry->Step, entry->LoopFrame, out, frames); });
    }
}

// Keeps the sound of a play that is about to be stopped or replaced, to fade.
void CutShort(SoundEntry& entry, const Voice& voice) {
    if (!voice.Active) return;
    if (entry.Tails.size() >= MaxTails) entry.Tails.erase(entry.Tails.begin());
    entry.Tails.push_back(voice);
    entry.Tails.back().FadeLeft = FadeFrames;
}

void ClampOutput(float* out, int64_t samples) {
    for (int64_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// With no device, the voices follow the wall clock so that CheckSoundMem
// reports a sound ended when it would have ended aloud.
void CatchUp(State& s) {
    if (s.Mode != Clock::RealTime) return;
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - s.ClockTime).count();
    int64_t frames = elapsed * OutputRate / 1000000000;
    if (frames <= 0) return;
    if (frames > MaxCatchUpFrames) {
        frames = MaxCatchUpFrames;
        s.ClockTime = now;
    } else {
        s.ClockTime += std::chrono::nanoseconds(frames * 1000000000 / OutputRate);
    }
    MixAll(s, nullptr, frames, Stall::Hold);
}

void Callback(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const int samples = bytes / static_cast<int>(sizeof(float));
    std::fill(out, out + samples, 0.0f);
    State& s = Audio();
    const std::lock_guard<std::mutex> hold(s.Lock);
    if (s.Mode != Clock::Device) return;
    MixAll(s, out, samples / 2, Stall::Hold);
    s.Master.Process(out, samples / 2);
    ClampOutput(out, samples);
}

// ALSA prints a page of notes on stderr when the machine has no sound card
// (every CI machine); the game just runs silent then, with nothing to say.
void SilentAlsaNote(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    // The library stays loaded: SDL opens the same one and the handler must
    // outlive it.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&SilentAlsaNote);
}

// Runs on its own thread: reaching a sound server can take tens of
// milliseconds, which the first title frame should not wait for. Until it is
// done the voices wait where they are, so nothing played meanwhile is lost.
int OpenDevice(void*) {
    QuietAlsa();
    const bool sdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_AudioDeviceID device = 0;
    if (sdlAudio) {
        SDL_AudioSpec want{};
        want.freq = OutputRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = DeviceFrames;
        want.callback = Callback;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the device wants.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    // A player who hears nothing should know it is not the game's doing.
    if (device == 0) {
        const std::string driver = sdlAudio && SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
        // SDL falls back to the sound card itself only when no server answers.
        const bool server = driver == "pulseaudio" || driver == "pipewire" || driver == "jack";
        const std::string why = driver.empty() ? "no sound server or audio device was found"
                                : server       ? "the sound server (" + driver + ") would not play"
                                               : "no sound server, and the " + driver + " audio device would not open";
        // Said from the opener's thread while the main thread may be loading.
        detail::SayOnStderr("vaskorel: playing without sound: " + why + " (" + SDL_GetError() + ")\n");
    }
    State& s = Audio();
    {
        const std::lock_guard<std::mutex> hold(s.Lock);
        s.SdlAudio = sdlAudio;
        s.Device = device;
        // No device: the game runs silent on the wall clock.
        s.Mode = device != 0 ? Clock::Device : Clock::RealTime;
        s.ClockTime = std::chrono::steady_clock::now();
    }
    // Unpaused outside the lock: the callback takes it as soon as it runs.
    if (device != 0) SDL_PauseAudioDevice(device, 0);
    return 0;
}

void Record(State& s, const char* op, int sound, int playType) {
    if (s.Mode != Clock::Frames) return;
    s.Calls.push_back({op, sound, playType, headless::FrameCount()});
    const SoundEntry* entry = Find(s, sound);
    if (!entry || !s.Recorder.Recording()) return;
    // A stop is marked as the music's when it ends a looping play.
    const bool looping = playType == PlayLoop || std::any_of(entry->Voices.begin(), entry->Voices.end(),
                                                             [](const Voice& v) { return v.Active && v.Loop; });
    s.Recorder.Note(op, entry->Data->Name, looping);
}

// One frame of the headless clock, mixed aloud into the recording.
void RecordFrame(State& s) {
    s.FrameMix.assign(static_cast<size_t>(FrameSamples) * 2, 0.0f);
    MixAll(s, s.FrameMix.data(), FrameSamples, Stall::Wait);
    s.Master.Process(s.FrameMix.data(), FrameSamples);
    s.Recorder.Write(s.FrameMix.data(), FrameSamples);
}

}  // namespace

void Start(bool openDevice) {
    State& s = Audio();
    {
        const std::lock_guard<std::mutex> hold(s.Lock);
        if (s.Mode != Clock::Off) return;
        s.Sounds.clear();
        s.Calls.clear();
        s.NextSerial = 1;
        s.Master = MasterBus();
        s.Mode = openDevice ? Clock::Opening : Clock::Frames;
        if (!openDevice) s.Recorder.OpenFromEnvironment();
    }
    if (!openDevice) return;
    // Here, before the opener's thread exists: the environment must not
    // change while another thread may read it.
    setenv("PULSE_LATENCY_MSEC", ServerLatencyMs, 0);
    s.Worker.Quiet(true);
    s.Opener = SDL_CreateThread(OpenDevice, "kit-audio-open", nullptr);
    if (!s.Opener) OpenDevice(nullptr);
}

void Stop() {
    State& s = Audio();
    if (s.Opener) SDL_WaitThread(std::exchange(s.Opener, nullptr), nullptr);
    SDL_AudioDeviceID device = 0;
    bool sdlAudio = false;
    {
        const std::lock_guard<std::mutex> hold(s.Lock);
        s.Mode = Clock::Off;
        device = std::exchange(s.Device, 0);
        sdlAudio = std::exchange(s.SdlAudio, false);
        s.Recorder.Close();
    }
    // Closing waits for a running callback, which needs the lock.
    if (device != 0) SDL_CloseAudioDevice(device);
    if (sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.Worker.Shutdown();
    const std::lock_guard<std::mutex> hold(s.Lock);
    s.Sounds.clear();
}

void AdvanceFrame() {
    State& s = Audio();
    SDL_AudioDeviceID lost = 0;
    {
        const std::lock_guard<std::mutex> hold(s.Lock);
        if (s.Mode == Clock::Frames) {
            if (s.Recorder.Recording())
                RecordFrame(s);
            else
                MixAll(s, nullptr, FrameSamples, Stall::Wait);
        }
        CatchUp(s);
        // A device that went away (unplugged, server gone) leaves the game
        // running silent on the wall clock.
        if (s.Mode == Clock::Device && SDL_GetAudioDeviceStatus(s.Device) == SDL_AUDIO_STOPPED) {
            lost = std::exchange(s.Device, 0);
            s.Mode = Clock::RealTime;
            s.ClockTime = std::chrono::steady_clock::now();
        }
    }
    if (lost != 0) SDL_CloseAudioDevice(lost);
}

void FirstFrameShown() { Audio().Worker.Quiet(false); }

void MixForTest(float* out, int frames, bool waitForData) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    State& s = Audio();
    const std::lock_guard<std::mutex> hold(s.Lock);
    MixAll(s, out, frames, waitForData ? Stall::Wait : Stall::Hold);
    ClampOutput(out, static_cast<int64_t>(frames) * 2);
}

void HoldDecoderForTest(bool hold) { Audio().Worker.Hold(hold); }

void WaitForDecodes() { Audio().Worker.WaitIdle(); }

}  // namespace kit::audio

namespace kit {

using audio::Audio;
using audio::Clock;
using audio::Find;
using audio::SoundEntry;
using audio::State;

int LoadSoundMem(const std::string& catalogueName, int voices) {
    State& s = Audio();
    {
        const std::lock_guard<std::mutex> hold(s.Lock);
        if (s.Mode == Clock::Off) return -1;
    }
    // What libsndfile and mpg123 say on stderr never names the file, so it
    // is held back until our own line has said which file it is.
    const char* const Silent = "staying silent in its place";
    detail::HeldStderr held;
    std::string why;
    auto decoder = audio::Decoder::Open(ContentPath(catalogueName), audio::MaxSoundSeconds, &why);
    if (!decoder) {
        held.Finish(detail::UnloadableLine(catalogueName, why, Silent));
        return -1;
    }
    std::string line;
    if (decoder->ShorterThanHeader()) {
        line = detail::UnloadableLine(catalogueName, "cut short", "playing what is there");
    } else if (held.Caught()) {
        line = detail::UnloadableLine(catalogueName, "damaged (the decoder's words follow)", "playing what it can");
    }
    const int64_t claimed = decoder->ClaimedFrames();
    const bool background = claimed < 0 || static_cast<double>(claimed) > audio::ForegroundSeconds * decoder->Rate();
    auto data = std::make_shared<audio::SoundData>(std::move(decoder));
    data->Name = catalogueName;
    if (!background) {
        data->DecodeAll();
        if (data->Failed.load()) {
            line = detail::UnloadableLine(catalogueName, data->Trouble, Silent);
        } else if (line.empty() && !data->Trouble.empty()) {
            line = detail::UnloadableLine(catalogueName, data->Trouble, "playing what is there");
        }
    }
    data->Reported = !line.empty();
    held.Finish(line);
    if (data->Failed.load()) return -1;

    auto entry = std::make_unique<SoundEntry>();
    entry->Data = data;
    entry->Step = audio::StepForRate(data->Rate);
    entry->Voices.resize(static_cast<size_t>(std::clamp(voices, 1, audio::MaxVoices)));
    int handle = -1;
    {
        const std::lock_guard<std::mutex> hold(s.Lock);
        if (s.Mode == Clock::Off) return -1;
        handle = static_cast<int>(s.Sounds.size());
        s.Sounds.push_back(std::move(entry));
    }
    if (background) s.Worker.Enqueue(std::move(data));
    return handle;
}

int DeleteSoundMem(int sound) {
    State& s = Audio();
    const std::lock_guard<std::mutex> hold(s.Lock);
    if (sound < 0 || static_cast<size_t>(sound) >= s.Sounds.size() || !s.Sounds[static_cast<size_t>(sound)]) return -1;
    s.Sounds[static_cast<size_t>(sound)]->Data->Cancelled.store(true);
    s.Sounds[static_cast<size_t>(sound)].reset();
    s.Worker.Wake();
    return 0;
}

int PlaySoundMem(int sound, int playType) {
    State& s = Audio();
    const std::lock_guard<std::mutex> hold(s.Lock);
    audio::Record(s, "Play", sound, playType);
    audio::CatchUp(s);
    SoundEntry* entry = Find(s, sound);
    if (!entry) return -1;
    // A free voice if there is one, otherwise the one started longest ago.
    const auto voice =
        std::min_element(entry->Voices.begin(), entry->Voices.end(), [](const audio::Voice& a, const audio::Voice& b) {
            if (a.Active != b.Active) return !a.Active;
            return a.Serial < b.Serial;
        });
    audio::CutShort(*entry, *voice);
    *voice = {true, playType == PlayLoop, entry->Gain, 0, s.NextSerial++};
    if (!entry->Data->Pcm.Finished()) {
        entry->Data->Urgent.store(true);
        s.Worker.Wake();
    }
    return 0;
}

int CheckSoundMem(int sound) {
    State& s = Audio();
    const std::lock_guard<std::mutex> hold(s.Lock);
    audio::CatchUp(s);
    const SoundEntry* entry = Find(s, sound);
    if (!entry) return -1;
    const bool playing =
        std::any_of(entry->Voices.begin(), entry->Voices.end(), [](const audio::Voice& v) { return v.Active; });
    return playing ? 1 : 0;
}

int StopSoundMem(int sound) {
    State& s = Audio();
    const std::lock_guard<std::mutex> hold(s.Lock);
    audio::Record(s, "Stop", sound, 0);
    SoundEntry* entry = Find(s, sound);
    if (!entry) return -1;
    for (audio::Voice& voice : entry->Voices) {
        audio::CutShort(*entry, voice);
        voice.Active = false;
    }
    return 0;
}

int SetLoopPosSoundMem(int milliseconds, int sound) {
    State& s = Audio();
    const std::lock_guard<std::mutex> hold(s.Lock);
    SoundEntry* entry = Find(s, sound);
    if (!entry) return -1;
    entry->LoopFrame = static_cast<int64_t>(std::max(milliseconds, 0)) * entry->Data->Rate / 1000;
    return 0;
}

int ChangeVolumeSoundMem(int volume, int sound) {
    State& s = Audio();
    const std::lock_guard<std::mutex> hold(s.Lock);
    SoundEntry* entry = Find(s, sound);
    if (!entry) return -1;
    // (v/255)^2.5: 200 comes out 5.3 dB below full level.
    const double level = std::clamp(volume, 0, 255) / 255.0;
    entry->Gain = static_cast<float>(std::pow(level, 2.5));
    return 0;
}

namespace headless {

const std::vector<SoundCall>& SoundCalls() { return Audio().Calls; }

void ClearSoundCalls() { Audio().Calls.clear(); }

}  // namespace headless

}  // namespace kit
