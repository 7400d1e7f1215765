// The novice's unsteady hand: the seeded random draws behind its errors and
// pauses. Its own generator and its own normal deviates, so a seed gives the
// same run on every compiler and library.
#pragma once

#include <cstdint>
#include <random>

namespace pilot {

class Hand {
public:
    explicit Hand(uint64_t seed) : Engine(seed) {}

    // A draw from the normal distribution of mean 0 and this deviation.
    float Normal(float deviation);
    // meant * (1 + Normal(share)), never below a tenth of meant: a person
    // overshoots and undershoots, but never strokes the wrong way.
    float Scaled(float meant, float share);
    // True with this probability.
    bool Chance(float probability);
    // A whole number from low to high, both included.
    int Between(int low, int high);

private:
    float Uniform();  // in (0, 1]

    std::mt19937_64 Engine;
    bool HaveSpare = false;
    float Spare = 0.0F;
};

}  // namespace pilot
