#pragma once
// One layer of a synthesised sound: an oscillator or a noise source, shaped by
// a level envelope, an optional filter, modulation and placement in the stereo
// field. A sound effect is a few layers; a note of a piece of music is one
// layer made from its instrument. Times inside a layer count from its start.

#include <cstdint>

#include "engine/audio/Breakpoints.h"

namespace vx {

enum class SynthWave { SINE, TRIANGLE, SQUARE, SAW, NOISE, STEP_NOISE };
enum class SynthFilterType { NONE, LOWPASS, HIGHPASS, BANDPASS };

struct SynthLayer {
    SynthWave wave = SynthWave::SINE;
    float start = 0;        // seconds into the clip
    float length = -1;      // seconds; below 0: to the end of the clip
    Breakpoints pitch{440}; // Hz (step noise: new values per second)
    // Level over time. When `amp` is empty the attack/decay/sustain/release
    // envelope applies, with the release inside the layer's length.
    Breakpoints amp;
    float attack = 0.002f, decay = 0, sustain = 1, release = 0.002f;
    float gain = 1;
    float duty = 0.5f; // square: the share of each cycle spent high
    float pan = 0;     // -1 left … 1 right

    SynthFilterType filter = SynthFilterType::NONE;
    Breakpoints cutoff{1000}; // Hz
    float resonance = 0.707f; // the filter's Q

    float fmRatio = 0;                       // phase modulation by a sine at fmRatio × pitch; 0: none
    Breakpoints fmIndex{0};                  // modulation depth in radians
    float vibratoRate = 0, vibratoDepth = 0; // Hz, semitones
    float tremoloRate = 0, tremoloDepth = 0; // Hz, 0..1
    bool tremoloPulse = false;               // short bursts instead of a smooth swell
    int unison = 1;                          // detuned copies (thick pads)
    float unisonCents = 0;
    float drive = 0;     // soft saturation, 0..1
    int repeatCount = 1; // the layer again every repeatEvery seconds
    float repeatEvery = 0;
    std::uint32_t seed = 1; // noise and unison phases
    float echo = 0;         // music: how much goes to the piece's echo
};

} // namespace vx
