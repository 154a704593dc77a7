/*
 * Synthesises one layer at a time and adds it to a stereo buffer. Render places the repeats, and
 * RenderOnce walks through each in control blocks: Source makes the raw wave, then come filter,
 * drive, tremolo, level and pan. Oscillator phases, the held noise value and the filter's memory
 * live in RenderOnce and pass from block to block, so blocks must be rendered in order. The stages
 * before the final mix work on whole blocks, even where the layer ends inside one.
 */
#include "engine/audio/LayerRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/SynthOscillator.h"

namespace vx {

namespace {
constexpr int MAX_UNISON = 8;

// Phases count in cycles from 0 to 1, not in radians, and `detune` is a frequency factor. Step
// noise uses phase[0] as its clock.
struct VoiceState {
    float phase[MAX_UNISON] = {};
    float modPhase[MAX_UNISON] = {};
    float detune[MAX_UNISON] = {};
    float held = 0; // step noise
};
} // namespace

// Breakpoints in `amp`, if present, replace the attack, decay, sustain and release altogether. The
// factor -4.6 leaves about 1% of the way to the sustain level after `decay` seconds. The release
// starts from the level reached at the gate's end and multiplies a straight line by an
// exponential, so it arrives at exactly 0: with length 0.5 and release 0.2 the gate ends at 0.3,
// and at 0.4 about 11% of that level is left.
float LayerRenderer::Level(const SynthLayer& layer, float t) {
    if (t < 0 || t > layer.length) return 0.0f;
    if (!layer.amp.Empty()) return layer.amp.At(t, false);
    auto gated = [&](float u) {
        if (u < layer.attack) return layer.attack > 0 ? u / layer.attack : 1.0f;
        float d = u - layer.attack;
        if (layer.decay <= 0) return layer.sustain;
        return layer.sustain + (1.0f - layer.sustain) * std::exp(-4.6f * d / layer.decay);
    };
    float gateEnd = std::max(0.0f, layer.length - layer.release);
    if (t <= gateEnd || layer.release <= 0) return gated(t);
    float u = std::min(1.0f, (t - gateEnd) / layer.release);
    return gated(gateEnd) * (1.0f - u) * std::exp(-3.0f * u);
}

void LayerRenderer::Render(const SynthLayer& layer, StereoBuffer& out) {
    int count = std::max(1, layer.repeatCount);
    for (int r = 0; r < count; ++r) {
        float start = layer.start + static_cast<float>(r) * layer.repeatEvery;
        SynthLayer copy = layer;
        // A different seed per repeat keeps noise from sounding identical each time; the first
        // repeat keeps the layer's own seed.
        copy.seed = layer.seed + static_cast<std::uint32_t>(r) * 7919u;
        RenderOnce(copy, static_cast<int>(std::lround(start * AudioFormat::SAMPLE_RATE)), out);
    }
}

namespace {
/// One control block of the oscillator of voice `u` into `tmp` (added). Each
/// sample's phase is computed from the block's start, not from the sample
/// before, so that the samples do not wait on one another.
void Oscillate(const SynthLayer& layer, VoiceState& v, int u, float inc, float fmIndex, float* tmp, int n) {
    constexpr int N = LayerRenderer::CONTROL_BLOCK; // whole blocks: the loops can use vector instructions
    const float ph = v.phase[u], mod = v.modPhase[u], modInc = inc * layer.fmRatio;
    switch (layer.wave) {
    case SynthWave::SINE:
        if (fmIndex == 0) {
            for (int i = 0; i < N; ++i)
                tmp[i] += synth::FastSine(ph + inc * static_cast<float>(i));
            break;
        }
        for (int i = 0; i < N; ++i) {
            float m = synth::FastSine(mod + modInc * static_cast<float>(i));
            tmp[i] += synth::FastSine(ph + inc * static_cast<float>(i) + fmIndex * m);
        }
        break;
    case SynthWave::TRIANGLE:
        for (int i = 0; i < N; ++i)
            tmp[i] += synth::Triangle(synth::Wrap(ph + inc * static_cast<float>(i)));
        break;
    case SynthWave::SQUARE:
        for (int i = 0; i < N; ++i)
            tmp[i] += synth::Square(synth::Wrap(ph + inc * static_cast<float>(i)), inc, layer.duty);
        break;
    default:
        for (int i = 0; i < N; ++i)
            tmp[i] += synth::Saw(synth::Wrap(ph + inc * static_cast<float>(i)), inc);
        break;
    }
    v.phase[u] = synth::Wrap(ph + inc * static_cast<float>(n));
    v.modPhase[u] = synth::Wrap(mod + modInc * static_cast<float>(n));
}

void Filter(synth::StateVariableFilter& svf, SynthFilterType type, float* tmp) {
    float lo, band, hi;
    constexpr int N = LayerRenderer::CONTROL_BLOCK;
    if (type == SynthFilterType::LOWPASS)
        for (int i = 0; i < N; ++i)
            svf.Tick(tmp[i], lo, band, hi), tmp[i] = lo;
    else if (type == SynthFilterType::HIGHPASS)
        for (int i = 0; i < N; ++i)
            svf.Tick(tmp[i], lo, band, hi), tmp[i] = hi;
    else
        for (int i = 0; i < N; ++i)
            svf.Tick(tmp[i], lo, band, hi), tmp[i] = band;
}
/// The raw wave of one control block: noise, held noise or the oscillators.
void Source(const SynthLayer& layer, VoiceState& v, synth::Noise& noise, int unison, float dt, float t,
            float* tmp) {
    constexpr int N = LayerRenderer::CONTROL_BLOCK;
    std::fill(tmp, tmp + N, 0.0f);
    if (layer.wave == SynthWave::NOISE) {
        for (int i = 0; i < N; ++i)
            tmp[i] = noise.Next();
    } else if (layer.wave == SynthWave::STEP_NOISE) {
        for (int i = 0; i < N; ++i) {
            v.phase[0] += dt;
            // A new random value is drawn once per cycle, so the pitch sets how fast the steps
            // follow: at dt 0.25 every fourth sample. As dt is at most 0.5, one subtraction is
            // enough to wrap.
            if (v.phase[0] >= 1.0f) v.phase[0] -= 1.0f, v.held = noise.Next();
            tmp[i] = v.held;
        }
    } else {
        // The index is given in radians, while the oscillator phases count in cycles.
        const float fmIndex = layer.fmRatio > 0 ? layer.fmIndex.At(t, false) / (2 * synth::PI) : 0.0f;
        for (int u = 0; u < unison; ++u)
            Oscillate(layer, v, u, dt * v.detune[u], fmIndex, tmp, N);
    }
}

/// Swells (or, with `tremoloPulse`, chops) the level at the tremolo rate.
void Tremolo(const SynthLayer& layer, float& phase, float* tmp, int n) {
    const float step = layer.tremoloRate / static_cast<float>(AudioFormat::SAMPLE_RATE);
    for (int i = 0; i < LayerRenderer::CONTROL_BLOCK; ++i) {
        // The quarter-cycle offset starts the tremolo at its quietest point: m is 0 there, giving
        // a level of 1 - depth. The fourth power below narrows the loud part, turning a midway m
        // of 0.5 into 0.0625.
        float m = 0.5f - 0.5f * synth::FastSine(phase + 0.25f + step * static_cast<float>(i));
        if (layer.tremoloPulse) m = m * m * m * m;
        tmp[i] *= 1.0f - layer.tremoloDepth * (1.0f - m);
    }
    phase = synth::Wrap(phase + step * static_cast<float>(n));
}
} // namespace

void LayerRenderer::RenderOnce(const SynthLayer& layer, int firstFrame, StereoBuffer& out) {
    const float sr = static_cast<float>(AudioFormat::SAMPLE_RATE);
    const int frames = static_cast<int>(std::lround(layer.length * sr));
    const int end = std::min(out.Frames(), firstFrame + frames);
    if (frames <= 0 || firstFrame >= end) return;

    const int unison = std::clamp(layer.unison, 1, MAX_UNISON);
    synth::Noise noise(layer.seed);
    VoiceState v;
    for (int u = 0; u < unison; ++u) {
        // Spreads the voices evenly from -1 to 1: three voices at 20 cents are tuned to -20, 0 and
        // +20 cents. A single voice is handled apart, as it would divide by zero.
        float spread = unison == 1 ? 0.0f : (2.0f * u / (unison - 1) - 1.0f);
        v.detune[u] = std::pow(2.0f, spread * layer.unisonCents / 1200.0f);
        v.phase[u] = unison == 1 ? 0.0f : 0.5f + 0.5f * noise.Next();
    }
    // Voices out of step add up in power rather than amplitude, so four of them are scaled by 0.5,
    // not 0.25.
    const float unisonGain = 1.0f / std::sqrt(static_cast<float>(unison));
    // Constant-power panning, scaled so that the centre gives a gain of 1 on both sides; hard left
    // gives about 1.41 and 0.
    const float angle = (std::clamp(layer.pan, -1.0f, 1.0f) + 1.0f) * synth::PI / 4;
    const float panL = std::cos(angle) * 1.41421356f, panR = std::sin(angle) * 1.41421356f;
    synth::StateVariableFilter svf;
    float tremoloPhase = 0, vibratoPhase = 0;
    float tmp[CONTROL_BLOCK];

    // A layer that starts before the buffer skips the frames in front of it, which keeps the write
    // index from going negative. Envelope times still count from the layer's own start.
    for (int block = std::max(0, -firstFrame); firstFrame + block < end; block += CONTROL_BLOCK) {
        const int n = std::min(CONTROL_BLOCK, end - (firstFrame + block));
        const float t0 = block / sr, t1 = (block + n) / sr, tm = (t0 + t1) * 0.5f;
        float freq = layer.pitch.At(tm, true);
        if (layer.vibratoDepth != 0) {
            freq *= std::pow(2.0f, layer.vibratoDepth / 12.0f * synth::FastSine(vibratoPhase));
            vibratoPhase += layer.vibratoRate * n / sr;
        }
        const float dt = std::min(freq / sr, 0.5f);
        Source(layer, v, noise, unison, dt, tm, tmp);
        if (layer.filter != SynthFilterType::NONE) {
            svf.SetUp(layer.cutoff.At(tm, true), layer.resonance, sr);
            Filter(svf, layer.filter, tmp);
        }
        if (layer.drive > 0) {
            // Drive 1 multiplies the input by 9 and the output by 0.5. It comes before the level
            // envelope, so the amount of distortion does not fade with the note.
            const float pre = 1.0f + 8.0f * layer.drive, post = 1.0f / (1.0f + layer.drive);
            for (int i = 0; i < CONTROL_BLOCK; ++i)
                tmp[i] = synth::Saturate(tmp[i] * pre) * post;
        }
        // The level is taken at both ends of the block and drawn as a straight line between them.
        // One block's t1 is the next one's t0, so the level has no steps at block borders. The
        // loop condition keeps n at 1 or more for the division.
        const float amp0 = Level(layer, t0) * layer.gain * unisonGain;
        const float levelStep = (Level(layer, t1) * layer.gain * unisonGain - amp0) / static_cast<float>(n);
        if (layer.tremoloDepth > 0) Tremolo(layer, tremoloPhase, tmp, n);
        float* dst = out.samples.data() + static_cast<std::size_t>(firstFrame + block) * 2;
        for (int i = 0; i < n; ++i) {
            float sample = tmp[i] * (amp0 + levelStep * static_cast<float>(i));
            dst[i * 2] += sample * panL;
            dst[i * 2 + 1] += sample * panR;
        }
    }
}

} // namespace vx
