#include "Hand.h"

#include <algorithm>
#include <cmath>

namespace pilot {

float Hand::Uniform() {
    // 24 random bits: every value is exact in a float, and 0 never comes.
    return static_cast<float>((Engine() >> 40) + 1) / 16777216.0F;
}

float Hand::Normal(float deviation) {
    if (HaveSpare) {
        HaveSpare = false;
        return Spare * deviation;
    }
    // Box and Muller: two uniform draws give two independent normal ones.
    const float radius = std::sqrt(-2.0F * std::log(Uniform()));
    const float angle = 6.28318530718F * Uniform();
    Spare = radius * std::sin(angle);
    HaveSpare = true;
    return radius * std::cos(angle) * deviation;
}

float Hand::Scaled(float meant, float share) { return meant * std::max(0.1F, 1.0F + Normal(share)); }

bool Hand::Chance(float probability) { return Uniform() <= probability; }

int Hand::Between(int low, int high) {
    if (high <= low) {
        return low;
    }
    const uint64_t span = static_cast<uint64_t>(high - low) + 1;
    return low + static_cast<int>(Engine() % span);
}

}  // namespace pilot
