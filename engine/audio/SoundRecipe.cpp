/*
 * Turns sound recipe JSON into SoundRecipe values and collects problems as text with their JSON
 * path, carrying on after a bad value. parseSoundRecipes walks the sounds and passes each voice to
 * a RecipeReader, which writes the values it accepts over the voice's defaults. The errors travel
 * in the returned file next to whatever could be read, so a caller must check them before using
 * the sounds.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tricklet {

using Json = nlohmann::json;

// The end of the voice that finishes last, not the sum of the voices. Within a voice, the last
// note of the last repeat decides. With start 0, three notes, step 0.1, repeat 2, every 0.5 and
// dur 0.2, that note starts at 0.2 + 0.5 = 0.7 and the sound lasts 0.9 seconds.
float SoundRecipe::length() const {
    float end = 0;
    for (const auto& v : voices) {
        // A voice without a sequence still plays one note, so the count never drops below 1.
        const int notes = std::max<int>(1, static_cast<int>(v.seq.size()));
        const float last = v.start + static_cast<float>(notes - 1) * v.step +
                           static_cast<float>(v.repeat - 1) * v.every;
        end = std::max(end, last + v.dur);
    }
    return end;
}

// Accepts a capital letter, an optional # or b, and one octave digit from 0 to 8; anything else
// gives nullopt. "C5" is -9 + 12 = 3 semitones above A4, about 523.25 Hz, and "F#4" is -4 + 1 =
// -3, about 370 Hz.
std::optional<float> noteFrequency(const std::string& note) {
    // Semitones from the A of the same octave. Octaves begin at C, so C to G lie below A and are
    // negative.
    static const std::map<char, int> semis{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                           {'G', -2}, {'A', 0},  {'B', 2}};
    if (note.size() < 2) return std::nullopt;
    auto it = semis.find(note[0]);
    if (it == semis.end()) return std::nullopt;
    int semi = it->second;
    size_t i = 1;
    if (note[i] == '#')
        semi += 1, ++i;
    else if (note[i] == 'b')
        semi -= 1, ++i;
    // The length test must come first: for "C#" the index is already past the last character, and
    // the test rejects the note before the digit is read.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
    const int octave = note[i] - '0';
    semi += (octave - 4) * 12;
    return 440.f * std::pow(2.f, static_cast<float>(semi) / 12.f);
}

namespace {

class RecipeReader {
  public:
    RecipeReader(std::vector<std::string>& errors) : errors_(errors) {}

    // Takes a frequency in Hz or a note name. `out` is written only on success, so a rejected
    // pitch leaves the caller's value alone.
    bool pitch(const Json& j, const std::string& where, float& out) {
        if (j.is_number() && j.get<float>() > 0 && j.get<float>() < 22050) {
            out = j.get<float>();
            return true;
        }
        if (j.is_string()) {
            if (auto f = noteFrequency(j.get<std::string>())) {
                out = *f;
                return true;
            }
        }
        return fail(where,
                    "expected a pitch: Hz (above 0) or a note name such as \"C5\" or \"F#4\"");
    }

    // An absent key is no error and leaves the default in `out`. Both bounds are inclusive.
    bool number(const Json& v, const std::string& key, const std::string& where, float& out,
                float lo, float hi) {
        auto it = v.find(key);
        if (it == v.end()) return true;
        // The type test guards the conversions after it, since get<float>() throws on a string.
        if (!it->is_number() || it->get<float>() < lo || it->get<float>() > hi)
            return fail(where + "/" + key,
                        "expected a number from " + fmtNum(lo) + " to " + fmtNum(hi));
        out = it->get<float>();
        return true;
    }

    bool voice(const Json& v, const std::string& where, SoundVoice& out) {
        if (!v.is_object())
            return fail(where, "a voice is an object with \"wave\", a pitch and \"dur\"");
        bool ok = keysKnown(v, where);
        // Each check is called before `&& ok`; the other way round, an earlier failure would skip
        // it and its errors would go unreported.
        ok = tone(v, where, out) && ok;
        ok = timing(v, where, out) && ok;
        return pattern(v, where, out) && ok;
    }

    // Reports unknown keys, so that a misspelling such as "volume" for "vol" does not silently
    // leave the default in place.
    bool keysKnown(const Json& v, const std::string& where) {
        static const char* known[] = {"wave",   "freq",    "to",     "start",   "dur",     "vol",
                                      "attack", "release", "decay",  "lowpass", "vibrato", "duty",
                                      "seq",    "step",    "repeat", "every"};
        bool ok = true;
        for (const auto& item : v.items()) {
            const std::string& key = item.key();
            if (std::find_if(std::begin(known), std::end(known),
                             [&](const char* k) { return key == k; }) == std::end(known))
                ok = fail(where + "/" + key, "unknown key \"" + key + "\"");
        }
        return ok;
    }

    // The wave and its pitch: "wave", "freq", "to".
    bool tone(const Json& v, const std::string& where, SoundVoice& out) {
        static const std::map<std::string, Waveform> waves{{"sine", Waveform::Sine},
                                                           {"triangle", Waveform::Triangle},
                                                           {"square", Waveform::Square},
                                                           {"saw", Waveform::Saw},
                                                           {"noise", Waveform::Noise}};
        bool ok = true;
        if (auto it = v.find("wave"); it != v.end()) {
            // A value that is not a string is treated like an unknown name, so both end in the
            // same error.
            auto w = it->is_string() ? waves.find(it->get<std::string>()) : waves.end();
            if (w == waves.end())
                ok = fail(where + "/wave", "expected sine, triangle, square, saw or noise");
            else
                out.wave = w->second;
        }
        if (auto it = v.find("freq"); it != v.end())
            ok = pitch(*it, where + "/freq", out.freq) && ok;
        if (auto it = v.find("to"); it != v.end()) ok = pitch(*it, where + "/to", out.to) && ok;
        return ok;
    }

    // When and how loud: the envelope, the filter and the repeats.
    bool timing(const Json& v, const std::string& where, SoundVoice& out) {
        bool ok = number(v, "start", where, out.start, 0, 10);
        ok = number(v, "dur", where, out.dur, 0.001f, 10) && ok;
        ok = number(v, "vol", where, out.vol, 0, 1) && ok;
        ok = number(v, "attack", where, out.attack, 0, 10) && ok;
        ok = number(v, "release", where, out.release, 0, 10) && ok;
        ok = number(v, "decay", where, out.decay, 0, 10) && ok;
        ok = number(v, "lowpass", where, out.lowpass, 0, 20000) && ok;
        ok = number(v, "duty", where, out.duty, 0.05f, 0.95f) && ok;
        ok = number(v, "step", where, out.step, 0, 10) && ok;
        ok = number(v, "every", where, out.every, 0, 10) && ok;
        if (auto it = v.find("repeat"); it != v.end()) {
            // A number written as 2.0 is refused too, because the JSON library stores it as
            // floating point.
            if (!it->is_number_integer() || it->get<int>() < 1 || it->get<int>() > 64)
                ok = fail(where + "/repeat", "expected a whole number from 1 to 64");
            else
                out.repeat = it->get<int>();
        }
        return ok;
    }

    // The vibrato and the sequence of notes.
    bool pattern(const Json& v, const std::string& where, SoundVoice& out) {
        bool ok = true;
        if (auto it = v.find("vibrato"); it != v.end()) {
            if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
                !(*it)[1].is_number())
                ok = fail(where + "/vibrato", "expected [rate in Hz, depth in semitones]");
            else
                out.vibratoRate = (*it)[0].get<float>(), out.vibratoDepth = (*it)[1].get<float>();
        }
        if (auto it = v.find("seq"); it != v.end()) {
            if (!it->is_array() || it->empty() || it->size() > 64) {
                ok = fail(where + "/seq", "expected a list of 1 to 64 pitches");
            } else {
                // The loop goes on after a bad pitch, so each wrong note is reported with its own
                // index. The shortened sequence is not used, because the voice then fails as a
                // whole.
                for (size_t i = 0; i < it->size(); ++i) {
                    float f = 0;
                    if (pitch((*it)[i], where + "/seq/" + std::to_string(i), f))
                        out.seq.push_back(f);
                    else
                        ok = false;
                }
            }
        }
        return ok;
    }

    // Returning false lets a caller record the error and set its result in a single statement.
    bool fail(const std::string& where, const std::string& what) {
        errors_.push_back(where + ": " + what);
        return false;
    }

  private:
    // Shortens the six decimals of std::to_string for messages: 0.050000 becomes "0.05", and
    // 10.000000 becomes "10." and then "10". The point stops the stripping, so the zeros of a
    // whole number survive.
    static std::string fmtNum(float f) {
        std::string s = std::to_string(f);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    // Borrowed from the caller, so the list must outlive the reader.
    std::vector<std::string>& errors_;
};

}  // namespace

SoundRecipeFile parseSoundRecipes(const Json& doc) {
    SoundRecipeFile file;
    RecipeReader r(file.errors);
    // The key must be known to exist before doc["sounds"] is read, because operator[] on a const
    // document does not add a missing one.
    if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_object()) {
        r.fail("", "a recipe file is {\"sampleRate\": 44100, \"sounds\": {\"name\": {...}}}");
        return file;
    }
    if (auto it = doc.find("sampleRate"); it != doc.end()) {
        if (!it->is_number_integer() || it->get<int>() < 8000 || it->get<int>() > 96000)
            r.fail("/sampleRate", "expected a whole number from 8000 to 96000");
        else
            file.sampleRate = it->get<int>();
    }
    for (auto& [name, s] : doc["sounds"].items()) {
        const std::string where = "/sounds/" + name;
        SoundRecipe recipe;
        recipe.name = name;
        if (!s.is_object() || !s.contains("voices") || !s["voices"].is_array() ||
            s["voices"].empty()) {
            r.fail(where, "a sound is {\"gain\": 1, \"voices\": [...]} with at least one voice");
            // A sound without usable voices is skipped, but the sounds after it are still checked.
            continue;
        }
        r.number(s, "gain", where, recipe.gain, 0, 4);
        for (size_t i = 0; i < s["voices"].size(); ++i) {
            SoundVoice v;
            // A faulty voice is left out of the recipe, and the remaining voices are still read.
            if (r.voice(s["voices"][i], where + "/voices/" + std::to_string(i), v))
                recipe.voices.push_back(v);
        }
        // The limits on single fields do not bound the total: start 6 and dur 5 each pass, yet
        // together they end at 11 seconds.
        if (recipe.length() > 10) r.fail(where, "a sound lasts at most 10 seconds");
        // The recipe is added even when parts of it failed. AudioLibrary::fromJson relies on the
        // error list to refuse the whole file.
        file.sounds.push_back(std::move(recipe));
    }
    return file;
}

}  // namespace tricklet
