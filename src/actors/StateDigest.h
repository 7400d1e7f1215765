// The bytes a replay's checksum is taken over: values appended in a fixed
// order and width, integers little-endian, floats by their bits, so that two
// runs give the same bytes exactly when they hold the same state. Every actor
// appends its own fields (AddState), the shell adds the rest of the game.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/Capsule.h"

class StateDigest {
public:
    void Add(int32_t value) { Add(static_cast<uint32_t>(value)); }
    void Add(uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
    void Add(uint64_t value) {
        Add(static_cast<uint32_t>(value & 0xFFFFFFFFu));
        Add(static_cast<uint32_t>(value >> 32u));
    }
    void Add(bool value) { bytes_.push_back(value ? '\1' : '\0'); }
    void Add(float value) { Add(std::bit_cast<uint32_t>(value)); }
    void Add(const std::string& text) {
        Add(static_cast<uint32_t>(text.size()));
        bytes_ += text;
    }
    template <typename T>
    void AddAll(const std::vector<T>& values) {
        Add(static_cast<uint32_t>(values.size()));
        for (const T& value : values) Add(static_cast<int32_t>(value));
    }
    void Add(const Capsule& hit) { Fields(hit.AX, hit.AY, hit.Radius, hit.BX, hit.BY); }
    // Each value in turn, as a class lists its fields.
    template <typename... T>
    void Fields(const T&... values) {
        (Add(values), ...);
    }

    const std::string& Bytes() const { return bytes_; }
    void Clear() { bytes_.clear(); }

private:
    std::string bytes_;
};
