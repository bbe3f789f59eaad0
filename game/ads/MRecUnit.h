#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"
#include "engine/services/AdSdk.h"

namespace tricklet {

// What the two medium-rectangle units share: one ad unit at one place on the screen,
// created hidden, shown and hidden on request.
class MRecUnit : public Component {
  public:
    static void reflect(Reflect<MRecUnit>& r);

    void InitializeMRecAds();
    void ShowRectangle();
    void HideRectangle();

    const std::string& adUnitId() const { return mrecAdUnitId; }

  protected:
    MRecUnit(std::string adUnitId, AdSdk::AdViewPosition position)
        : mrecAdUnitId(std::move(adUnitId)), position_(position) {}

  private:
    std::string mrecAdUnitId;
    AdSdk::AdViewPosition position_;
};

}  // namespace tricklet
