// The gallery's work inside one run of the game: the rooms, moving the view from room to
// room as the arrows would, and an ending's last frame, drawn without the result panel
// that comes up over it.
#include <algorithm>
#include <iostream>
#include <utility>

#include "app/gallery/Gallery.h"
#include "app/host/PlayDriver.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphics.h"
#include "game/core/CameraManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/StageBase.h"
#include "game/core/StageManager.h"
#include "game/panels/ClearPanelCtrl.h"
#include "game/panels/GameOverPanelCtrl.h"

namespace fs = std::filesystem;

namespace tricklet::gallery {
namespace {

constexpr int kStageCount = 20;
constexpr float kStep = 1.0f / 60;

// Lets the game run until `done` holds, for at most `seconds` of game time.
template <typename Done>
bool runUntil(PlayDriver& player, Done done, float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
        if (done()) return true;
        player.advance(kStep);
    }
    return done();
}

// Waits out the stage's opening (the mission banner), then draws each room.
int shootStage(PlayDriver& player, StageManager& manager, const Shoot& shoot, const fs::path& dir,
               std::ostream& err) {
    StageBase* stage = manager.crntStagePtr();
    if (!stage) return 0;
    runUntil(
        player, [&] { return !manager.MissionPanel || !manager.MissionPanel->activeInHierarchy(); },
        10);
    player.advance(0.5f);
    std::error_code ec;
    fs::create_directories(dir, ec);
    int written = 0;
    const int first = stage->crntRoomIndex;
    for (int room = 0; room < static_cast<int>(stage->rooms.size()); ++room) {
        if (!stage->rooms[room] || !stage->thisRT) continue;
        stage->crntRoomIndex = room;
        if (auto* camera = CameraManager::Instance())
            camera->moveCam(*stage->thisRT, *stage->rooms[room]);
        manager.updateLRBtns();
        player.advance(0.25f);
        const fs::path file = dir / ("room" + std::to_string(room) + ".png");
        if (!shoot(file)) {
            err << "gallery: cannot draw " << file.string() << "\n";
            return -1;
        }
        ++written;
    }
    stage->crntRoomIndex = first;
    return written;
}

// Runs just before the frame is drawn. On the first frame a result panel shows, the panel
// is made see-through for that one drawing, which is then the ending's last frame; the
// panel is back on the next frame, untouched otherwise, so the walkthrough plays on.
class EndingWatch : public FrameSystem {
  public:
    static constexpr FramePhase kPhase =
        static_cast<FramePhase>(static_cast<int>(FramePhase::Draw) - 1);

    fs::path file;
    EndingShot shot;

    void tick() override {
        if (hidden_) return restore();
        if (done_ || !StageManager::HasInstance()) return;
        GameObject* panel = showingPanel(*StageManager::Instance());
        if (!panel) return;
        done_ = true;
        group_ = panel->getComponent<CanvasGroup>();
        added_ = !group_;
        if (added_) group_ = panel->addComponent<CanvasGroup>();
        alpha_ = std::exchange(group_->alpha, 0.0f);
        hidden_ = true;
        shot.drawThisFrame(file);
    }

  private:
    static GameObject* showingPanel(const StageManager& m) {
        if (m.clearPanel && m.clearPanel->gameObject().activeInHierarchy())
            return &m.clearPanel->gameObject();
        if (m.gameOverPanel && m.gameOverPanel->gameObject().activeInHierarchy())
            return &m.gameOverPanel->gameObject();
        return nullptr;
    }
    void restore() {
        hidden_ = false;
        shot.drawNoMore();
        if (added_)
            Engine::current().queueDestroy(group_);
        else
            group_->alpha = alpha_;
    }

    bool done_ = false, hidden_ = false, added_ = false;
    CanvasGroup* group_ = nullptr;
    float alpha_ = 1;
};

}  // namespace

void watchEnding(Engine& engine, const fs::path& file, EndingShot shot) {
    auto& watch = engine.system<EndingWatch>();
    watch.file = file;
    watch.shot = std::move(shot);
}

void prepareRoomRun() {
    // As a player who has cleared the first stage finds them: not under the how-to-play
    // card that opens on the very first play.
    PlayerPrefs::setInt(ProgressKeys::kTutorialDone, 1);
    if (PlayerPrefs::getInt(ProgressKeys::kPlayOkStage, 0) < 1)
        PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, 1);
}

int shootRooms(PlayDriver& player, const Shoot& shoot, const fs::path& outDir,
               const std::string& group, const std::string& lang,
               const std::vector<std::string>& only, std::ostream& err) {
    runUntil(
        player, [] { return StageManager::HasInstance(); }, 5);
    if (!StageManager::HasInstance()) return 0;  // a scene without stages has no rooms
    StageManager& manager = *StageManager::Instance();
    int written = 0;
    for (int id = 0; id < kStageCount; ++id) {
        const std::string name = group.empty() ? "stage" + std::to_string(id) : group;
        if (!manager.isStageBuilt(id)) continue;
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
        if (manager.CrntStageID() != id || !manager.crntStagePtr()) manager.startStage(id);
        const int n = shootStage(player, manager, shoot, outDir / name / lang, err);
        if (n < 0) return -1;
        written += n;
        // A scene of its own is one stage's.
        if (!group.empty()) break;
    }
    return written;
}

}  // namespace tricklet::gallery
