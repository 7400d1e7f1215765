// Costs of the sound module: start-up loads of the game's ten sounds, the
// background decode of long music, and the mixer's work per device callback.
// Loads use the game's own content tree; the 100 s MP3 is generated.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <numbers>

#include "SoundFiles.h"
#include "kit/Kit.h"
#include "kit/Sound.h"
#include "kit/audio/AudioInternal.h"
#include "kit/audio/Decoder.h"

namespace {

const char* const Catalogue[] = {
    "SoundEffects\\p1.wav",    "SoundEffects\\SE6-1 1.mp3", "SoundEffects\\SE9 2.mp3", "SoundEffects\\SE10.mp3",
    "SoundEffects\\rol 2.wav", "SoundEffects\\SE12.mp3",    "Music\\nin2.mp3",         "Music\\nin12p7.mp3",
    "Music\\nindie.mp3",       "Music\\ninboss2.mp3",
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int LoadAll() {
    int loaded = 0;
    for (const char* name : Catalogue) loaded += kit::LoadSoundMem(name) >= 0;
    return loaded;
}

// What start-up pays: the ten load calls, with the music left decoding.
void LoadTenSounds(benchmark::State& state) {
    for (auto _ : state) {
        kit::audio::Start(false);
        benchmark::DoNotOptimize(LoadAll());
        state.PauseTiming();
        kit::audio::Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadTenSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

// Until every track is decoded, and the memory that takes.
void LoadAndDecodeTenSounds(benchmark::State& state) {
    int loaded = 0;
    for (auto _ : state) {
        kit::audio::Start(false);
        loaded = LoadAll();
        kit::audio::WaitForDecodes();
        state.PauseTiming();
        kit::audio::Stop();
        state.ResumeTiming();
    }
    state.counters["loaded"] = loaded;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(LoadAndDecodeTenSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void Decode100SecondMp3(benchmark::State& state) {
    soundtest::TempContent content;
    const std::string path = content.Path("Music/long.mp3");
    // A chord with a little movement, so the encoder has real work to keep.
    soundtest::WriteSound(path, soundtest::Format::Mp3, 44100, 2, 44100 * 100, [](int64_t frame, int channel) {
        const double t = static_cast<double>(frame) / 44100.0;
        double v = 0;
        for (const double f : {220.0, 277.2, 329.6, 440.0 + channel})
            v += 0.15 * std::sin(2 * std::numbers::pi * f * t) * (0.6 + 0.4 * std::sin(t * 3 + f));
        return v;
    });
    for (auto _ : state) {
        auto decoder = kit::audio::Decoder::Open(path);
        kit::audio::PcmBuffer pcm(decoder->MaxFrames());
        while (decoder->Slice(pcm, 1 << 16)) {}
        benchmark::DoNotOptimize(pcm.Available());
    }
}
BENCHMARK(Decode100SecondMp3)->Unit(benchmark::kMillisecond);

// One device callback with every voice of the ten sounds busy (30 voices).
void MixCallback(benchmark::State& state) {
    kit::audio::Start(false);
    int sounds[10];
    for (int i = 0; i < 10; ++i) sounds[i] = kit::LoadSoundMem(Catalogue[i]);
    kit::audio::WaitForDecodes();
    for (int play = 0; play < 3; ++play)
        for (const int sound : sounds) kit::PlaySoundMem(sound, kit::PlayLoop);
    const int frames = static_cast<int>(state.range(0));
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    for (auto _ : state) {
        kit::audio::MixForTest(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    kit::audio::Stop();
}
BENCHMARK(MixCallback)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
