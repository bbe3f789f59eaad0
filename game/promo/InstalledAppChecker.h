#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphics.h"
#include "game/promo/AppInfo.h"

namespace tricklet {

// Promotes the maker's other apps. On its first frame it downloads the list of apps,
// picks the first one not installed on this device and hands its store address to the
// hint keeper (the all-clear panel's button). A player who has cleared a stage also gets
// the app's picture in a modal panel, whose picture button opens the store page.
class InstalledAppChecker : public Component {
  public:
    static void reflect(Reflect<InstalledAppChecker>& r);

    // The name the downloaded picture is shown under.
    static constexpr const char* kPictureName = "promo:app";

    Ref<GameObject> ModalPanel;
    Ref<RawImage> rawImage;
    std::vector<AppInfo> appInfos;
    int currentAppIndex = -1;

    // The list's address for this app, this version and this device's language.
    static std::string RequestURL();

    void CheckAppIsInstalled();
    std::vector<std::string> GetAllPackageName();
    void PushMyAppAd();
    void PushCloseBtn();

  protected:
    void start() override;
    // The picture goes with the panel that showed it.
    void onDestroy() override;

  private:
    Routine OpenMyAppAdIfNotInstalled();
    Routine ShowMyAppAd(int index);
};

}  // namespace tricklet
