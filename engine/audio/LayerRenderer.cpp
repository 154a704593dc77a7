#include "engine/audio/LayerRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/SynthOscillator.h"

namespace vx {

namespace {
constexpr int MAX_UNISON = 8;

struct VoiceState {
    float phase[MAX_UNISON] = {};
    float modPhase[MAX_UNISON] = {};
    float detune[MAX_UNISON] = {};
    float held = 0; // step noise
};
} // namespace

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
        copy.seed = layer.seed + static_cast<std::uint32_t>(r) * 7919u;
        RenderOnce(copy, static_cast<int>(std::lround(start * AudioFormat::SAMPLE_RATE)), out);
    }
}

void LayerRenderer::RenderOnce(const SynthLayer& layer, int firstFrame, StereoBuffer& out) {
    const float sr = static_cast<float>(AudioFormat::SAMPLE_RATE);
    const int frames = static_cast<int>(std::lround(layer.length * sr));
    const int end = std::min(out.Frames(), firstFrame + frames);
    if (frames <= 0 || firstFrame >= end) return;

    const int unison = std::clamp(layer.unison, 1, MAX_UNISON);
    synth::Noise noise(layer.seed);
    VoiceState v;
    for (int u = 0; u < unison; ++u) {
        float spread = unison == 1 ? 0.0f : (2.0f * u / (unison - 1) - 1.0f);
        v.detune[u] = std::pow(2.0f, spread * layer.unisonCents / 1200.0f);
        v.phase[u] = unison == 1 ? 0.0f : 0.5f + 0.5f * noise.Next();
    }
    const float unisonGain = 1.0f / std::sqrt(static_cast<float>(unison));
    const float angle = (std::clamp(layer.pan, -1.0f, 1.0f) + 1.0f) * synth::PI / 4;
    const float panL = std::cos(angle) * 1.41421356f;
    const float panR = std::sin(angle) * 1.41421356f;
    synth::StateVariableFilter svf;
    float tremoloPhase = 0, vibratoPhase = 0;
    float* dst = out.samples.data();

    for (int block = std::max(0, -firstFrame); firstFrame + block < end; block += CONTROL_BLOCK) {
        const int n = std::min(CONTROL_BLOCK, end - (firstFrame + block));
        const float t0 = block / sr, t1 = (block + n) / sr, tm = (t0 + t1) * 0.5f;
        const float amp0 = Level(layer, t0) * layer.gain * unisonGain;
        const float amp1 = Level(layer, t1) * layer.gain * unisonGain;
        float freq = layer.pitch.At(tm, true);
        if (layer.vibratoDepth != 0) {
            freq *= std::pow(2.0f, layer.vibratoDepth / 12.0f * synth::FastSine(vibratoPhase));
            vibratoPhase += layer.vibratoRate * n / sr;
        }
        const float dt = std::min(freq / sr, 0.5f);
        const float fmIndex = layer.fmRatio > 0 ? layer.fmIndex.At(tm, false) / (2 * synth::PI) : 0.0f;
        if (layer.filter != SynthFilterType::NONE) svf.SetUp(layer.cutoff.At(tm, true), layer.resonance, sr);
        const float tremoloStep = layer.tremoloRate / sr;

        for (int i = 0; i < n; ++i) {
            float s = 0;
            if (layer.wave == SynthWave::NOISE) {
                s = noise.Next();
            } else if (layer.wave == SynthWave::STEP_NOISE) {
                v.phase[0] += dt;
                if (v.phase[0] >= 1.0f) v.phase[0] -= 1.0f, v.held = noise.Next();
                s = v.held;
            } else {
                for (int u = 0; u < unison; ++u) {
                    float inc = dt * v.detune[u];
                    float ph = v.phase[u];
                    if (fmIndex != 0) {
                        ph += fmIndex * synth::FastSine(v.modPhase[u]);
                        ph -= std::floor(ph);
                        v.modPhase[u] += inc * layer.fmRatio;
                        v.modPhase[u] -= std::floor(v.modPhase[u]);
                    }
                    switch (layer.wave) {
                    case SynthWave::SINE: s += synth::FastSine(ph); break;
                    case SynthWave::TRIANGLE: s += synth::Triangle(ph); break;
                    case SynthWave::SQUARE: s += synth::Square(ph, inc, layer.duty); break;
                    default: s += synth::Saw(ph, inc); break;
                    }
                    v.phase[u] += inc;
                    if (v.phase[u] >= 1.0f) v.phase[u] -= 1.0f;
                }
            }
            if (layer.filter != SynthFilterType::NONE) {
                float lo, band, hi;
                svf.Tick(s, lo, band, hi);
                s = layer.filter == SynthFilterType::LOWPASS ? lo : layer.filter == SynthFilterType::HIGHPASS ? hi : band;
            }
            if (layer.drive > 0) s = synth::Saturate(s * (1.0f + 8.0f * layer.drive)) / (1.0f + layer.drive);
            float level = amp0 + (amp1 - amp0) * (static_cast<float>(i) / n);
            if (layer.tremoloDepth > 0) {
                float m = 0.5f - 0.5f * synth::FastSine(tremoloPhase + 0.25f);
                if (layer.tremoloPulse) m = m * m * m * m;
                level *= 1.0f - layer.tremoloDepth * (1.0f - m);
                tremoloPhase += tremoloStep;
                if (tremoloPhase >= 1.0f) tremoloPhase -= 1.0f;
            }
            float* frame = dst + static_cast<std::size_t>(firstFrame + block + i) * 2;
            frame[0] += s * level * panL;
            frame[1] += s * level * panR;
        }
    }
}

} // namespace vx
