#pragma once
// The building blocks of the synthesiser, small enough to be inlined into its
// inner loop: a fast sine, band-limited saw and square waves, a noise source
// and a state-variable filter.

#include <cmath>
#include <cstdint>

namespace vx::synth {

constexpr float PI = 3.14159265358979f;

/// The fractional part, 0 … 1, also for negative values (without a library call).
inline float Wrap(float phase) {
    float p = phase - static_cast<float>(static_cast<int>(phase));
    return p + static_cast<float>(p < 0.0f);
}

/// sin(2π·phase) for any phase, to about 0.1 %.
inline float FastSine(float phase) {
    float p = Wrap(phase);                                  // 0 … 1
    float x = (p - static_cast<float>(p >= 0.5f)) * 2 * PI; // -π … π
    float y = 1.27323954f * x - 0.405284735f * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

/// Smooths the jump of a wave at phase 0 (polynomial band-limited step).
/// Written without branches so that loops over it can use vector instructions.
inline float PolyBlep(float t, float dt) {
    float a = t / dt;          // just after the jump
    float b = (t - 1.0f) / dt; // just before it
    float after = a + a - a * a - 1.0f;
    float before = b * b + b + b + 1.0f;
    return after * static_cast<float>(t < dt) + before * static_cast<float>(t > 1.0f - dt);
}

inline float Saw(float t, float dt) {
    return 2.0f * t - 1.0f - PolyBlep(t, dt);
}

inline float Square(float t, float dt, float duty) {
    float v = 2.0f * static_cast<float>(t < duty) - 1.0f;
    float t2 = Wrap(t + 1.0f - duty);
    return v + PolyBlep(t, dt) - PolyBlep(t2, dt) - (2.0f * duty - 1.0f); // without the offset
}

inline float Triangle(float t) {
    return 4.0f * std::fabs(t - 0.5f) - 1.0f;
}

/// Deterministic white noise in -1 … 1.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed ? seed * 2654435761u : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(static_cast<std::int32_t>(state)) * (1.0f / 2147483648.0f);
    }
};

/// Soft saturation that stays within ±1 and is nearly linear for small values.
inline float Saturate(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

/// A state-variable filter (trapezoidal integration): stable under fast cutoff
/// changes, which the synthesiser's sweeps rely on.
struct StateVariableFilter {
    float ic1 = 0, ic2 = 0;
    float a1 = 0, a2 = 0, a3 = 0, k = 1.414f;

    void SetUp(float cutoffHz, float q, float sampleRate) {
        float fc = std::fmin(std::fmax(cutoffHz, 10.0f), sampleRate * 0.49f);
        float g = std::tan(PI * fc / sampleRate);
        k = 1.0f / std::fmax(q, 0.05f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    /// One sample; returns low, band and high pass through the references.
    void Tick(float v0, float& low, float& band, float& high) {
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        low = v2;
        band = v1;
        high = v0 - k * v1 - v2;
    }
};

} // namespace vx::synth
