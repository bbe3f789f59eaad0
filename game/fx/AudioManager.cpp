/*
 * Plays sound effects by string ID and keeps the sound on/off setting. One table pairs each ID
 * with the clip member that holds it; the constructor uses it to name the clips and playSE to find
 * one. Init loads the stored setting and passes it to setSoundSettings, which stores it and sets
 * the two sources' volumes; a toggle goes through the same method. Playback does not look at the
 * setting: sound that is off is a source at volume 0.
 */
#include "game/fx/AudioManager.h"

#include "engine/audio/AudioClipField.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/ProgressKeys.h"

namespace tricklet {

namespace {
// Holds a pointer to member, not a clip: `this->*s.clip` turns a row into the clip of one
// particular manager.
struct SoundSlot {
    const char* id;
    AudioClipRef AudioManager::*clip;
};
// A new sound needs a row here, a member, a kSoundIDs entry, a field in reflect() and a higher
// kSoundCount. Too many rows fail to compile, but too few leave trailing rows of null pointers,
// which the constructor and clipFor would then use.
const SoundSlot kSlots[AudioManager::kSoundCount] = {
    {"btn", &AudioManager::sound_btn},
    {"clear", &AudioManager::sound_clear},
    {"gameover", &AudioManager::sound_gameover},
    {"getitem", &AudioManager::sound_getitem},
    {"setitem", &AudioManager::sound_setitem},
    {"opendoor", &AudioManager::sound_opendoor},
    {"batan", &AudioManager::sound_batan},
    {"ban", &AudioManager::sound_ban},
    {"gan", &AudioManager::sound_gan},
    {"fall", &AudioManager::sound_fall},
    {"hasami", &AudioManager::sound_hasami},
    {"tanse", &AudioManager::sound_tanse},
    {"window", &AudioManager::sound_window},
    {"gaan", &AudioManager::sound_gaan},
    {"congratu", &AudioManager::sound_congratu},
    {"openlocker", &AudioManager::sound_openlocker},
    {"hatena", &AudioManager::sound_hatena},
    {"mizuyari", &AudioManager::sound_mizuyari},
    {"kirakira", &AudioManager::sound_kirakira},
    {"busya", &AudioManager::sound_busya},
    {"fon", &AudioManager::sound_fon},
    {"zapan", &AudioManager::sound_zapan},
    {"manuke", &AudioManager::sound_manuke},
    {"fire", &AudioManager::sound_fire},
    {"bowlinggoro", &AudioManager::sound_bowlinggoro},
    {"bowlingpin", &AudioManager::sound_bowlingpin},
    {"makiwari", &AudioManager::sound_makiwari},
    {"pa", &AudioManager::sound_pa},
    {"hakai", &AudioManager::sound_hakai},
    {"meramera", &AudioManager::sound_meramera},
    {"correct", &AudioManager::sound_correct},
    {"incorrect", &AudioManager::sound_incorrect},
    {"jump", &AudioManager::sound_jump},
    {"bigjump", &AudioManager::sound_bigjump},
    {"pera", &AudioManager::sound_pera},
    {"dryer", &AudioManager::sound_dryer},
    {"kusai", &AudioManager::sound_kusai},
    {"bomb", &AudioManager::sound_bomb},
    {"glass", &AudioManager::sound_glass},
    {"shu", &AudioManager::sound_shu}};
}  // namespace

// Kept by hand in the order of kSlots, 40 names in both. Lookup goes through kSlots, so an ID
// added only here is listed but plays nothing.
const char* const AudioManager::kSoundIDs[kSoundCount] = {
    "btn",      "clear",      "gameover", "getitem",     "setitem",    "opendoor", "batan",
    "ban",      "gan",        "fall",     "hasami",      "tanse",      "window",   "gaan",
    "congratu", "openlocker", "hatena",   "mizuyari",    "kirakira",   "busya",    "fon",
    "zapan",    "manuke",     "fire",     "bowlinggoro", "bowlingpin", "makiwari", "pa",
    "hakai",    "meramera",   "correct",  "incorrect",   "jump",       "bigjump",  "pera",
    "dryer",    "kusai",      "bomb",     "glass",       "shu"};

void AudioManager::reflect(Reflect<AudioManager>& r) {
    r.base<SingletonBehaviour<AudioManager>>();
    r.field("bgmAS", &AudioManager::bgmAS)
        .field("soundAS", &AudioManager::soundAS)
        .field("soundIsOn", &AudioManager::soundIsOn)
        .field("bgmVol", &AudioManager::bgmVol)
        .field("soundVol", &AudioManager::soundVol)
        .field("sound_btn", &AudioManager::sound_btn)
        .field("sound_clear", &AudioManager::sound_clear)
        .field("sound_gameover", &AudioManager::sound_gameover)
        .field("sound_getitem", &AudioManager::sound_getitem)
        .field("sound_setitem", &AudioManager::sound_setitem)
        .field("sound_opendoor", &AudioManager::sound_opendoor)
        .field("sound_batan", &AudioManager::sound_batan)
        .field("sound_ban", &AudioManager::sound_ban)
        .field("sound_gan", &AudioManager::sound_gan)
        .field("sound_fall", &AudioManager::sound_fall)
        .field("sound_hasami", &AudioManager::sound_hasami)
        .field("sound_tanse", &AudioManager::sound_tanse)
        .field("sound_window", &AudioManager::sound_window)
        .field("sound_gaan", &AudioManager::sound_gaan)
        .field("sound_congratu", &AudioManager::sound_congratu)
        .field("sound_openlocker", &AudioManager::sound_openlocker)
        .field("sound_hatena", &AudioManager::sound_hatena)
        .field("sound_mizuyari", &AudioManager::sound_mizuyari)
        .field("sound_kirakira", &AudioManager::sound_kirakira)
        .field("sound_busya", &AudioManager::sound_busya)
        .field("sound_fon", &AudioManager::sound_fon)
        .field("sound_zapan", &AudioManager::sound_zapan)
        .field("sound_manuke", &AudioManager::sound_manuke)
        .field("sound_fire", &AudioManager::sound_fire)
        .field("sound_bowlinggoro", &AudioManager::sound_bowlinggoro)
        .field("sound_bowlingpin", &AudioManager::sound_bowlingpin)
        .field("sound_makiwari", &AudioManager::sound_makiwari)
        .field("sound_pa", &AudioManager::sound_pa)
        .field("sound_hakai", &AudioManager::sound_hakai)
        .field("sound_meramera", &AudioManager::sound_meramera)
        .field("sound_correct", &AudioManager::sound_correct)
        .field("sound_incorrect", &AudioManager::sound_incorrect)
        .field("sound_jump", &AudioManager::sound_jump)
        .field("sound_bigjump", &AudioManager::sound_bigjump)
        .field("sound_pera", &AudioManager::sound_pera)
        .field("sound_dryer", &AudioManager::sound_dryer)
        .field("sound_kusai", &AudioManager::sound_kusai)
        .field("sound_bomb", &AudioManager::sound_bomb)
        .field("sound_glass", &AudioManager::sound_glass)
        .field("sound_shu", &AudioManager::sound_shu);
    r.call("playSE", &AudioManager::playSE)
        .call("setSoundSettings", &AudioManager::setSoundSettings)
        .call("changeSoundSettings", &AudioManager::changeSoundSettings);
}

// Runs before any field of the object can be filled in, so these names are defaults: sound_btn is
// named "btn", sound_clear "clear", and so on down the table.
AudioManager::AudioManager() {
    for (const SoundSlot& s : kSlots) (this->*s.clip).name = s.id;
}

void AudioManager::Init() {
    SceneManager::dontDestroyOnLoad(&gameObject());
    // Effects are made when first played (read back from the cache on disk, which the
    // sound library fills in the background), so start-up does not wait for forty of them.
    AudioLibrary::current().warmInBackground();
    // With nothing stored, the default 1 turns sound on; a stored value other than 1 counts as
    // off.
    soundIsOn = PlayerPrefs::getInt(ProgressKeys::kSoundOn, 1) == 1;
    // Needed although soundIsOn is already set: this call is what gives the sources their volumes.
    // It also writes the value back, so a missing key gets stored.
    setSoundSettings(soundIsOn);
}

// Changes the field, the stored value and both volumes together, so they agree after each call.
// Off leaves bgmVol and soundVol untouched, so turning sound on again brings back the same levels,
// 0.2 and 0.5 by default. An unassigned source is skipped.
void AudioManager::setSoundSettings(bool isOn) {
    soundIsOn = isOn;
    PlayerPrefs::setInt(ProgressKeys::kSoundOn, isOn ? 1 : 0);
    if (bgmAS) bgmAS->setVolume(isOn ? bgmVol : 0.f);
    if (soundAS) soundAS->setVolume(isOn ? soundVol : 0.f);
}

void AudioManager::changeSoundSettings() {
    setSoundSettings(!soundIsOn);
}

// Exact, case-sensitive match from the first row on: "clear" is found second and gives
// &sound_clear. The pointer leads into this manager, so it is valid no longer than the manager is;
// null means an unknown ID.
AudioClipRef* AudioManager::clipFor(const std::string& soundID) {
    for (const SoundSlot& s : kSlots)
        if (soundID == s.id) return &(this->*s.clip);
    return nullptr;
}

void AudioManager::playSE(std::string soundID) {
    AudioClipRef* ref = clipFor(soundID);
    // An unknown ID or an unassigned source ends the call without a log, so a mistyped ID shows
    // only as silence.
    if (!ref || !soundAS) return;
    if (const AudioClip* clip = ref->get()) soundAS->playOneShot(*clip, soundVol);
}

}  // namespace tricklet
