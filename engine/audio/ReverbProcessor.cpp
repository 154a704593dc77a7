/*
 * Adds early reflections and a decaying tail to a stereo buffer in place. Configure clamps the
 * settings and derives gains, delays and coefficients; Process runs them frame by frame on state
 * that lasts between calls. The constructor allocates every buffer at its largest size, so
 * Configure can run between blocks without allocating or cutting off the tail. Clear silences that
 * state and leaves the configuration alone.
 */
#include "engine/audio/ReverbProcessor.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormat.h"

namespace vx {

namespace {
constexpr float SR = static_cast<float>(AudioFormat::SAMPLE_RATE);
constexpr float TWO_PI = 6.2831853f;
constexpr int COMB_LENGTHS[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_LENGTHS[4] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
constexpr float TAP_MS[6] = {0.0f, 3.1f, 5.9f, 8.7f, 12.3f, 16.1f};
constexpr float TAP_GAINS[6] = {0.9f, 0.75f, 0.6f, 0.5f, 0.4f, 0.3f};
constexpr float LATE_INPUT = 0.15f;
// Longest reflections delay plus longest late delay plus a margin. The margin also covers the last
// tap, 16.1 ms after the reflections begin. Raising a clamp in Configure means raising this too.
constexpr float MAX_DELAY_SECONDS = 0.3f + 0.1f + 0.05f;

float OnePole(float hz) {
    return 1.0f - std::exp(-TWO_PI * std::clamp(hz, 10.0f, SR * 0.45f) / SR);
}

/// The one-pole low-pass coefficient that leaves `ratio` of the level at `hz`.
float DampingFor(float ratio, float hz) {
    // High frequencies that should last as long as the rest, or longer, get no damping: a
    // decayHFRatio above 1, such as the cave's 1.3, acts like 1.
    if (ratio >= 1.0f) return 0.0f;
    float w = TWO_PI * hz / SR;
    // Setting the squared response of the low-pass at `hz` equal to ratio² gives a quadratic whose
    // first and last coefficients are both `a`. Its roots multiply to 1, so the smaller one, taken
    // below, is the stable one.
    float a = 1.0f - ratio * ratio, b = -2.0f + 2.0f * ratio * ratio * std::cos(w);
    float disc = b * b - 4.0f * a * a;
    if (disc < 0) return 0.0f;
    return std::clamp((-b - std::sqrt(disc)) / (2.0f * a), 0.0f, 0.98f);
}

// The cap of 4 is about +12 dB. Room 0 with reverbLevel 2000 would give a gain of 10 and is held
// at 4.
float Level(float millibels) {
    return std::min(MillibelsToGain(millibels), 4.0f);
}
} // namespace

ReverbProcessor::ReverbProcessor() {
    delay_.assign(static_cast<std::size_t>(MAX_DELAY_SECONDS * SR) + 1, 0.0f);
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < COMBS; ++i)
            combs_[c][i].line.assign(COMB_LENGTHS[i] + STEREO_SPREAD + 1, 0.0f);
        for (int i = 0; i < ALLPASSES; ++i)
            allpasses_[c][i].line.assign(ALLPASS_LENGTHS[i] + STEREO_SPREAD + 1, 0.0f);
    }
    Configure(ReverbSettings{});
}

void ReverbProcessor::Configure(const ReverbSettings& s) {
    dryGain_ = Level(std::clamp(s.dryLevel, -10000.0f, 0.0f));
    float room = std::clamp(s.room, -10000.0f, 0.0f);
    // A room at the bottom of its range mutes the wet part outright; otherwise a positive
    // reflections or reverb level would lift it above silence again.
    earlyGain_ = room <= -10000 ? 0 : Level(room + std::clamp(s.reflectionsLevel, -10000.0f, 1000.0f));
    lateGain_ = room <= -10000 ? 0 : Level(room + std::clamp(s.reverbLevel, -10000.0f, 2000.0f));
    lfGain_ = Level(std::clamp(s.roomLF, -10000.0f, 0.0f));
    hfGain_ = Level(std::clamp(s.roomHF, -10000.0f, 0.0f));
    lfCoef_ = OnePole(std::clamp(s.lfReference, 20.0f, 1000.0f));
    float hfRef = std::clamp(s.hfReference, 1000.0f, 20000.0f);
    hfCoef_ = OnePole(hfRef);

    float reflections = std::clamp(s.reflectionsDelay, 0.0f, 0.3f);
    float late = std::clamp(s.reverbDelay, 0.0f, 0.1f);
    // Lower density shortens the combs and pulls the taps together: 60 gives 0.84, which turns the
    // 1116-frame comb into 937 frames. It stays at or below 1, so the lines always fit their
    // buffers.
    float size = 0.6f + 0.4f * std::clamp(s.density, 0.0f, 100.0f) / 100.0f;
    earlyFrames_ = static_cast<int>(reflections * SR);
    lateFrames_ = static_cast<int>((reflections + late) * SR);
    for (int t = 0; t < TAPS; ++t)
        tapFrames_[t] = earlyFrames_ + static_cast<int>(TAP_MS[t] * size * SR / 1000.0f);

    float decay = std::clamp(s.decayTime, 0.1f, 20.0f);
    float hfRatio = std::clamp(s.decayHFRatio, 0.1f, 2.0f);
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < COMBS; ++i) {
            Comb& comb = combs_[c][i];
            comb.length = std::max(1, static_cast<int>(COMB_LENGTHS[i] * size) + c * STEREO_SPREAD);
            // The length may have shrunk since the last call; without the wrap the position could
            // lie beyond the part in use.
            comb.pos %= comb.length;
            float seconds = static_cast<float>(comb.length) / SR;
            // Each pass takes `seconds`, and the level must fall to 10^-3 (60 dB) over `decay`. A
            // 0.025 s comb with a 1.49 s decay gets about 0.89.
            comb.feedback = std::pow(10.0f, -3.0f * seconds / decay);
            float hfFeedback = std::pow(10.0f, -3.0f * seconds / (decay * hfRatio));
            comb.damp = DampingFor(hfFeedback / comb.feedback, hfRef);
        }
        for (int i = 0; i < ALLPASSES; ++i) {
            Allpass& ap = allpasses_[c][i];
            ap.length = ALLPASS_LENGTHS[i] + c * STEREO_SPREAD;
            ap.pos %= ap.length;
        }
    }
    allpassGain_ = 0.15f + 0.45f * std::clamp(s.diffusion, 0.0f, 100.0f) / 100.0f;
}

void ReverbProcessor::Clear() {
    std::fill(delay_.begin(), delay_.end(), 0.0f);
    for (auto& side : combs_)
        for (Comb& c : side)
            std::fill(c.line.begin(), c.line.end(), 0.0f), c.store = 0;
    for (auto& side : allpasses_)
        for (Allpass& a : side)
            std::fill(a.line.begin(), a.line.end(), 0.0f);
    lfState_ = hfState_ = 0;
}

float ReverbProcessor::ReadDelayed(int framesAgo) const {
    int n = static_cast<int>(delay_.size());
    int i = delayPos_ - framesAgo;
    // One wrap is enough because no configured delay exceeds the line's length. Zero frames ago is
    // the frame Process has just written.
    if (i < 0) i += n;
    return delay_[static_cast<std::size_t>(i)];
}

void ReverbProcessor::Process(float* stereo, int frames) {
    const int n = static_cast<int>(delay_.size());
    for (int f = 0; f < frames; ++f) {
        float* x = stereo + static_cast<std::size_t>(f) * 2;
        // The tiny offset keeps the decaying lines clear of denormal numbers.
        float mono = 0.5f * (x[0] + x[1]) + 1e-18f;
        // Splits the input into low, middle and high bands that add up to the input again, so with
        // both gains at 1 the sound passes unchanged.
        lfState_ += lfCoef_ * (mono - lfState_);
        float rest = mono - lfState_;
        hfState_ += hfCoef_ * (rest - hfState_);
        float shaped = lfState_ * lfGain_ + hfState_ + (rest - hfState_) * hfGain_;
        delay_[static_cast<std::size_t>(delayPos_)] = shaped;

        float early[2] = {0, 0};
        // Even taps go to the left and odd ones to the right, which spreads the reflections across
        // the stereo field.
        for (int t = 0; t < TAPS; ++t)
            early[t & 1] += ReadDelayed(tapFrames_[t]) * TAP_GAINS[t];
        const float in = ReadDelayed(lateFrames_) * LATE_INPUT;
        for (int c = 0; c < 2; ++c) {
            float late = 0;
            for (Comb& comb : combs_[c]) {
                float out = comb.line[static_cast<std::size_t>(comb.pos)];
                // Only the recirculated signal is damped, so high frequencies lose a little more
                // on each pass while the output takes the undamped value.
                comb.store = out * (1.0f - comb.damp) + comb.store * comb.damp;
                comb.line[static_cast<std::size_t>(comb.pos)] = in + comb.store * comb.feedback;
                if (++comb.pos >= comb.length) comb.pos = 0;
                late += out;
            }
            for (Allpass& ap : allpasses_[c]) {
                float buffered = ap.line[static_cast<std::size_t>(ap.pos)];
                ap.line[static_cast<std::size_t>(ap.pos)] = late + buffered * allpassGain_;
                late = buffered - late;
                if (++ap.pos >= ap.length) ap.pos = 0;
            }
            x[c] = x[c] * dryGain_ + early[c] * earlyGain_ + late * lateGain_;
        }
        if (++delayPos_ >= n) delayPos_ = 0;
    }
}

} // namespace vx
