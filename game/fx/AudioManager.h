#pragma once
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SingletonBehaviour.h"

namespace tricklet {

// The game's one sound player: 40 effects under fixed IDs, the music's level, and the
// stored on/off setting. One instance lives for the whole run.
class AudioManager : public SingletonBehaviour<AudioManager> {
  public:
    static void reflect(Reflect<AudioManager>& r);
    AudioManager();

    static constexpr int kSoundCount = 40;
    // The sound IDs, in table order.
    static const char* const kSoundIDs[kSoundCount];

    // One clip per sound ID; each names the recipe of the same ID unless the scene says
    // otherwise.
    AudioClipRef sound_btn;
    AudioClipRef sound_clear;
    AudioClipRef sound_gameover;
    AudioClipRef sound_getitem;
    AudioClipRef sound_setitem;
    AudioClipRef sound_opendoor;
    AudioClipRef sound_batan;
    AudioClipRef sound_ban;
    AudioClipRef sound_gan;
    AudioClipRef sound_fall;
    AudioClipRef sound_hasami;
    AudioClipRef sound_tanse;
    AudioClipRef sound_window;
    AudioClipRef sound_gaan;
    AudioClipRef sound_congratu;
    AudioClipRef sound_openlocker;
    AudioClipRef sound_hatena;
    AudioClipRef sound_mizuyari;
    AudioClipRef sound_kirakira;
    AudioClipRef sound_busya;
    AudioClipRef sound_fon;
    AudioClipRef sound_zapan;
    AudioClipRef sound_manuke;
    AudioClipRef sound_fire;
    AudioClipRef sound_bowlinggoro;
    AudioClipRef sound_bowlingpin;
    AudioClipRef sound_makiwari;
    AudioClipRef sound_pa;
    AudioClipRef sound_hakai;
    AudioClipRef sound_meramera;
    AudioClipRef sound_correct;
    AudioClipRef sound_incorrect;
    AudioClipRef sound_jump;
    AudioClipRef sound_bigjump;
    AudioClipRef sound_pera;
    AudioClipRef sound_dryer;
    AudioClipRef sound_kusai;
    AudioClipRef sound_bomb;
    AudioClipRef sound_glass;
    AudioClipRef sound_shu;

    bool soundIsOn = true;
    float bgmVol = 0.2f;
    float soundVol = 0.5f;

    void setSoundSettings(bool isOn);
    void changeSoundSettings();
    // Plays the effect once over whatever is playing; an ID outside the table plays nothing.
    void playSE(std::string soundID);

  protected:
    void Init() override;

  private:
    AudioClipRef* clipFor(const std::string& soundID);

    Ref<AudioSource> bgmAS;
    Ref<AudioSource> soundAS;
};

}  // namespace tricklet
