// The order the host shuts the game down in. The window goes first, so that quitting shows
// at once; the scenes' last hooks run behind it and what they store reaches the disk; the
// sound device, whose closing waits for its buffers to drain, goes last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/host/RuntimeHost.h"
#include "app/host/TempDir.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace tricklet;

namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// A sound device that notes its closing, and whether everything was stored by then.
class ClosingSound : public RecordingAudioDevice {
  public:
    ~ClosingSound() override {
        journal().push_back("sound closed after " + std::to_string(count("goodbye")) +
                            " goodbye, store " + (PlayerPrefs::isOpen() ? "open" : "closed"));
    }
};

// A component that stores progress and plays a sound in its last hook, as a manager may.
class LastWords : public Component {
  protected:
    void onDestroy() override {
        journal().push_back(std::string("last hook, drawing ") +
                            (Engine::current().pollEvents ? "on" : "off"));
        PlayerPrefs::setInt("LAST_WORDS", 1);
        AudioDevice::current().playOneShot(AudioClip{"goodbye", 44100, {0, 0}}, 1.f);
    }
};

}  // namespace

TEST(Shutdown, TheWindowGoesFirstTheSoundDeviceLastAndNothingIsLost) {
    journal().clear();
    const TempDir data;
    {
        RuntimeHost::Options o;
        o.dataDir = data.path();
        RuntimeHost host(o);
        host.setAudioDevice(std::make_unique<ClosingSound>());
        Engine& engine = host.engine();
        engine.pollEvents = [] {};  // a window's hook, which closing it takes away
        host.setWindowClose([&engine] {
            journal().push_back(std::string("window closed, store ") +
                                (PlayerPrefs::isOpen() ? "open" : "closed"));
            engine.pollEvents = nullptr;
        });
        GameObject::create("Manager")->addComponent<LastWords>();
        PlayerPrefs::setInt("PROGRESS", 3);
    }
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"window closed, store open", "last hook, drawing off",
                                        "sound closed after 1 goodbye, store closed"}));

    RuntimeHost::Options o;
    o.dataDir = data.path();
    RuntimeHost next(o);
    EXPECT_EQ(PlayerPrefs::getInt("PROGRESS"), 3);
    EXPECT_EQ(PlayerPrefs::getInt("LAST_WORDS"), 1) << "what the last hook stored was lost";
}
