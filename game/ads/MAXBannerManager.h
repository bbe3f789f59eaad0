#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// The banner unit: one banner at the bottom centre of the screen.
class MAXBannerManager : public Component {
  public:
    MAXBannerManager();
    static void reflect(Reflect<MAXBannerManager>& r);

    void InitializeBannerAds();
    void ShowBanner();
    void HideBanner();

    const std::string& adUnitId() const { return bannerAdUnitId; }

  private:
    std::string bannerAdUnitId;
};

}  // namespace tricklet
