/*
 * Turns a sound recipe into 16-bit samples by adding its voices into one float buffer.
 * Synth::render places each note and repeat in time and hands it to renderVoice, which shapes one
 * tone sample by sample and adds it to the mix. One noise generator, seeded from the recipe's
 * name, runs through the voices in turn, so their order affects the noise. Gain and saturation
 * come last, on the finished mix.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tricklet {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kTableSize = 4096;

// A sine table: rendering all the game's sounds at start-up must stay well under a frame's
// worth of work per sound, and std::sin per sample is the bulk of it.
const std::array<float, kTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = std::sin(kTwoPi * static_cast<float>(i) / kTableSize);
        return t;
    }();
    return table;
}

// Interpolates between neighbouring entries. The table's extra last entry serves phases just below
// 1, where i is 4095 and i + 1 is 4096; callers keep the phase in range by subtracting its floor.
float sineAt(float phase) {  // phase in cycles, 0..1
    const auto& t = sineTable();
    const float x = phase * kTableSize;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

uint32_t seedOf(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // Xorshift can never leave a state of 0, so a zero hash becomes 1.
    return h ? h : 1u;
}

struct Noise {
    uint32_t state;
    float next() {  // xorshift32, -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

// One sample of the wave at `phase` (0 to 1), at the loudness each wave is mixed at.
inline float waveAt(Waveform wave, float phase, float duty, Noise& noise) {
    switch (wave) {
        case Waveform::Sine:
            return sineAt(phase);
        case Waveform::Triangle:
            // -1 at phase 0, 0 at 0.25, 1 at 0.5, then back down.
            return 1.f - 4.f * std::abs(phase - 0.5f);
        case Waveform::Square:
            return phase < duty ? 0.6f : -0.6f;
        case Waveform::Saw:
            return 0.7f * (2.f * phase - 1.f);
        case Waveform::Noise:
            return noise.next();
    }
    return 0;
}

void renderVoice(const SoundVoice& v, float pitch, float start, int rate, Noise& noise,
                 std::vector<float>& mix) {
    const int first = static_cast<int>(start * static_cast<float>(rate));
    const int count = std::max(1, static_cast<int>(v.dur * static_cast<float>(rate)));
    const float dt = 1.f / static_cast<float>(rate);
    const float attack = std::min(v.attack, v.dur);
    // The release is cut to what the attack leaves, so the two never overlap. With dur 0.1 and
    // attack 0.005, a release of -1 becomes 0.095 and the fade starts at the peak; a release of
    // 0.02 starts it at 0.08.
    const float release =
        v.release < 0 ? std::max(0.f, v.dur - attack) : std::min(v.release, v.dur - attack);
    const float fadeFrom = v.dur - release;
    const float target = v.to > 0 ? v.to : pitch;
    // The log of the pitch ratio, so both pitches must be above 0. From 440 to 880 it is 0.693,
    // which glideK spreads over the voice's samples so that the pitch has doubled at the end.
    const float glide = std::log(target / pitch);
    // One-pole low-pass: y += a (x - y).
    const float lpA =
        v.lowpass > 0 ? 1.f - std::exp(-kTwoPi * v.lowpass / static_cast<float>(rate)) : 1.f;
    const float decayK = v.decay > 0 ? std::exp(-dt / v.decay) : 1.f;
    // Pitch glides and decays are exponential: one multiplication per sample each.
    const float glideK = glide != 0 ? std::exp(glide / v.dur * dt) : 1.f;
    float decayEnv = 1.f, phase = 0.f, filtered = 0.f, glided = pitch, vibPhase = 0.f;
    // The one-sample minimum can carry a voice past the length render allowed for.
    if (static_cast<int>(mix.size()) < first + count) mix.resize(first + count, 0.f);
    // The envelope in samples, with reciprocals: no division in the loop.
    const int attackN = static_cast<int>(attack * static_cast<float>(rate));
    const int fadeN = static_cast<int>(fadeFrom * static_cast<float>(rate));
    const float invAttack = attackN > 0 ? 1.f / static_cast<float>(attackN) : 0.f;
    const float invRelease = release > 0 ? 1.f / (release * static_cast<float>(rate)) : 0.f;
    for (int n = 0; n < count; ++n) {
        float env = 1.f;
        if (n < attackN)
            env = static_cast<float>(n) * invAttack;
        else if (release > 0 && n > fadeN)
            env = std::max(0.f, static_cast<float>(count - n) * invRelease);
        env *= decayEnv;
        decayEnv *= decayK;

        float f = glided;
        glided *= glideK;
        if (v.vibratoDepth != 0) {
            // Depth is in semitones, twelve to an octave: a depth of 1 swings the pitch between
            // about 0.944 and 1.059 times its value.
            f *= std::exp2(v.vibratoDepth / 12.f * sineAt(vibPhase));
            vibPhase += v.vibratoRate * dt;
            vibPhase -= std::floor(vibPhase);
        }
        // The phase is accumulated rather than computed from the time, so a changing pitch bends
        // the wave without a jump.
        phase += f * dt;
        phase -= std::floor(phase);

        const float s = waveAt(v.wave, phase, v.duty, noise);
        // Without a low-pass lpA is 1 and the sample passes unchanged.
        filtered += lpA * (s - filtered);
        mix[first + n] += filtered * env * v.vol;
    }
}

}  // namespace

AudioClip Synth::render(const SoundRecipe& recipe, int sampleRate) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = sampleRate;
    std::vector<float> mix(
        static_cast<size_t>(recipe.length() * static_cast<float>(sampleRate)) + 1, 0.f);
    Noise noise{seedOf(recipe.name)};
    for (const auto& v : recipe.voices) {
        for (int r = 0; r < v.repeat; ++r) {
            const float base = v.start + static_cast<float>(r) * v.every;
            if (v.seq.empty()) {
                renderVoice(v, v.freq, base, sampleRate, noise, mix);
            } else {
                // With a start of 0, `every` 0.5 and `step` 0.1, the third note of the second copy
                // begins at 0.7 s.
                for (size_t i = 0; i < v.seq.size(); ++i)
                    renderVoice(v, v.seq[i], base + static_cast<float>(i) * v.step, sampleRate,
                                noise, mix);
            }
        }
    }
    // Sized only now, since renderVoice may have lengthened the mix.
    clip.samples.resize(mix.size());
    // A gentle saturation instead of hard clipping where voices pile up.
    for (size_t i = 0; i < mix.size(); ++i) {
        const float x = mix[i] * recipe.gain;
        // 0.5 becomes 0.6 and 1 stays 1; the clamp below holds anything louder at full level.
        const float y = x / (1.f + std::abs(x) * 0.5f) * 1.5f;
        clip.samples[i] = static_cast<int16_t>(std::clamp(y, -1.f, 1.f) * 32000.f);
    }
    return clip;
}

}  // namespace tricklet
