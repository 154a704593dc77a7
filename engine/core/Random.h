#pragma once
// The engine's one random number generator. Seed it for deterministic runs.

#include <cstdint>
#include <random>

namespace vx {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }
    /// Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
    }
    /// Uniform float in [min, max], both ends included.
    float Range(float min, float max) {
        if (max <= min) return min;
        float v = std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(gen_);
        return v > max ? max : v;
    }

private:
    std::mt19937 gen_;
};

} // namespace vx
