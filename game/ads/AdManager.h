#pragma once
#include <string>
#include <vector>

#include "engine/core/SingletonBehaviour.h"
#include "engine/ui/Graphics.h"
#include "game/core/PanelViews.h"
#include "game/hints/HintData.h"

namespace tricklet {

// The keeper of the hints for the whole run: the catalogue, which hints the player has
// unlocked (in memory only, so a restart locks them again), a hint's text in the device's
// language, the hint panel of the current main scene, and the store address the all-clear
// panel opens.
class AdManager : public SingletonBehaviour<AdManager> {
  public:
    static void reflect(Reflect<AdManager>& r);
    AdManager();

    // The scene paths looked up again after every load of the main scene.
    static constexpr const char* kHintPanelPath = "Panel/SafeArea/HintPanel";
    static constexpr const char* kDummyVideoAdPath = "Panel/SafeArea/DummyVideoAdPanel";
    static constexpr const char* kDummyRewardBtnPath = "Panel/SafeArea/DummyVideoAdPanel/rewardBtn";

    std::string storeURL;
    Ref<HintPanelView> hintPanel;
    Ref<GameObject> dummyVideoAd;
    Ref<Button> dummyRewardBtn;
    int crntCount = 0;
    std::vector<HintData> hintList;

    // The watched flags of one stage's hints, in hint order (three, or two on stage 3).
    std::vector<bool> GetHintList(int stageID) const;
    // The text of the current stage's hint `hintID` in the device's language; fetching it
    // marks the hint watched. "No Hint." when the stage has no such hint.
    std::string GetHintString(int hintID);
    // The same for a stage named outright, which need not be the one being played.
    std::string GetHintStringOf(int stageID, int hintID);
    void ShowHintPanel(int hintID);
    // What a rewarded video grants: hint `hintID` of the stage it was asked for in, shown
    // on the hint panel if the player is still in that stage.
    void ShowRewardedHint(int stageID, int hintID);
    void JumpToStoreURL();
    bool CanShowInste() const { return crntCount + 1 >= insteCount; }

  protected:
    void Init() override;
    void start() override;

  private:
    void onSceneLoaded(const std::string& sceneName);

    int insteCount = 1;
    int crntHintID = -1;
};

}  // namespace tricklet
