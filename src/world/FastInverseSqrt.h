// An approximate 1/sqrt(q) by the classic bit-level estimate and one Newton
// step, in single precision. The terrain push-out and the enemy star's aim
// were tuned with this approximation, and the resting positions of every
// actor follow from its exact value, so it stays rather than an exact root.
#pragma once

#include <bit>
#include <cstdint>

inline float FastInverseSqrt(float q) {
    // Taken from the float's bits and computed unsigned, so no shift or
    // subtraction can overflow whatever the input.
    const uint32_t bits = std::bit_cast<uint32_t>(q);
    const uint32_t halved = static_cast<uint32_t>(std::bit_cast<int32_t>(bits) >> 1);
    const float y0 = std::bit_cast<float>(0x5F3759DFU - halved);
    return (1.5F - ((0.5F * q) * y0) * y0) * y0;
}
