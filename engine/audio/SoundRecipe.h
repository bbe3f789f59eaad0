#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tricklet {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// One voice of a sound: a waveform with a pitch (possibly gliding), a level envelope and
// an optional low-pass filter. A voice with a note sequence or a repeat count stands for
// several copies of itself, one after another.
struct SoundVoice {
    Waveform wave = Waveform::Sine;
    float freq = 440;       // Hz
    float to = 0;           // Hz at the end of the voice; 0 keeps `freq`
    float start = 0;        // seconds from the start of the sound
    float dur = 0.1f;       // seconds
    float vol = 0.5f;       // 0..1
    float attack = 0.005f;  // seconds from silence to full level
    float release = -1;     // seconds of fade at the end; < 0: the whole voice after the attack
    float decay = 0;        // > 0: an exponential fall with this time constant (plucks, bells)
    float lowpass = 0;      // Hz, 0 for none
    float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    float duty = 0.5f;                        // square waves
    std::vector<float> seq;                   // pitches played one after another, `step` apart
    float step = 0;
    int repeat = 1;  // copies of the voice, `every` seconds apart
    float every = 0;
};

struct SoundRecipe {
    std::string name;
    float gain = 1;
    std::vector<SoundVoice> voices;
    float length() const;  // seconds until the last voice ends
};

// What a recipe file holds, and what was wrong with it.
struct SoundRecipeFile {
    int sampleRate = 44100;
    // Every sound that could be read, those beside a bad one included.
    std::vector<SoundRecipe> sounds;
    // Each names the sound and the field.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// Reads the recipe file's sounds: {"sampleRate": 44100, "sounds": {"btn": {...}, ...}}.
// Pitches are Hz or note names ("C5", "F#4", "Bb3").
SoundRecipeFile parseSoundRecipes(const nlohmann::json& doc);
// "A4" is 440 Hz; nothing for a malformed name.
std::optional<float> noteFrequency(const std::string& note);

}  // namespace tricklet
