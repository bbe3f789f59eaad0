/*
 * Checks how the SOUND_ON preference, AudioManager and the sounds that reach the recording device
 * agree. The preference decides the volumes at launch, and StageManager's toggle changes the
 * state, the stored value and the loop volume together. Most tests empty the recorder first, so
 * that only the effects they ask for are counted.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/fx/AudioManager.h"
#include "tests/game/core/StageCoreFixture.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

TEST(Sound, FirstLaunchTurnsSoundOnAndStoresIt) {
    StageCoreScene s;
    auto* audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->soundIsOn);
    // The default of -1 tells a key never written from a stored 0.
    EXPECT_EQ(PlayerPrefs::getInt("SOUND_ON", -1), 1);
    EXPECT_TRUE(s.player.sounds().loopPlaying());
    EXPECT_FLOAT_EQ(s.player.sounds().loopVolume(), 0.2f);
    s.player.sounds().clear();
    audio->playSE("btn");
    ASSERT_EQ(s.player.sounds().plays().size(), 1u);
    EXPECT_EQ(s.player.sounds().plays()[0].clip, "btn");
    // 0.25 is 0.5 x 0.5, so a change to soundVol acts on effects as its square.
    EXPECT_FLOAT_EQ(s.player.sounds().plays()[0].volume, 0.25f) << "soundVol x soundVol";
}

TEST(Sound, AStoredOffStartsSilentAndOneToggleRestoresIt) {
    for (int stored : {0, 7}) {  // anything but 1 reads as off and is rewritten as 0
        TempDir data;
        // The value is written and the store closed before the Player starts on the same
        // directory, so it is found as if left by an earlier launch.
        ASSERT_TRUE(PlayerPrefs::open(data.path()));
        PlayerPrefs::setInt("SOUND_ON", stored);
        PlayerPrefs::close();
        Player::Options o = StageCoreScene::options("en");
        o.dataDir = data.path();
        Player player(o);
        player.loadScene(StageCoreScene::kScene);
        player.frames(1);
        auto* audio = AudioManager::Instance();
        EXPECT_FALSE(audio->soundIsOn);
        EXPECT_EQ(PlayerPrefs::getInt("SOUND_ON"), 0);
        EXPECT_FLOAT_EQ(player.sounds().loopVolume(), 0);
        player.sounds().clear();
        audio->playSE("btn");
        // Sound that is off still plays its effects, at volume 0; a count of plays alone does not
        // show silence.
        ASSERT_EQ(player.sounds().plays().size(), 1u);
        EXPECT_FLOAT_EQ(player.sounds().plays()[0].volume, 0) << "the effect makes no sound";
        StageManager::Instance()->changeSoundSettings();
        EXPECT_TRUE(audio->soundIsOn);
        EXPECT_EQ(PlayerPrefs::getInt("SOUND_ON"), 1);
        EXPECT_FLOAT_EQ(player.sounds().loopVolume(), 0.2f);
        audio->playSE("btn");
        EXPECT_FLOAT_EQ(player.sounds().last()->volume, 0.25f);
    }
}

TEST(Sound, OnlyTheFortyIDsPlayAndTheyOverlap) {
    StageCoreScene s;
    auto* audio = AudioManager::Instance();
    s.player.sounds().clear();
    // IDs match exactly: a capital letter, a trailing space or an empty name is enough to play
    // nothing.
    for (const char* id : {"Btn", "", "btn ", "bgm", "nosuch", "CLEAR"}) audio->playSE(id);
    EXPECT_TRUE(s.player.sounds().plays().empty());
    for (const char* id : AudioManager::kSoundIDs) s.manager().playSE(id);
    ASSERT_EQ(s.player.sounds().plays().size(), 40u) << "all in one frame, none dropped";
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(s.player.sounds().plays()[i].clip, AudioManager::kSoundIDs[i]);
}

TEST(Sound, WithoutASoundPlayerTheStageIsSilent) {
    Player player(StageCoreScene::options("en"));
    player.loadScene(StageCoreScene::kScene);
    player.frames(1);
    // The object is destroyed first and a frame run, so both calls below meet a stage without a
    // sound player and must simply return.
    destroy(player.find("AudioManager"));
    player.frames(1);
    player.sounds().clear();
    StageManager::Instance()->playSE("btn");
    StageManager::Instance()->changeSoundSettings();
    EXPECT_TRUE(player.sounds().plays().empty());
}
