#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// A medium-rectangle unit at the bottom centre of the screen; created hidden.
class MAXRectanBottomManager : public Component {
public:
    MAXRectanBottomManager();
    static void reflect(Reflect<MAXRectanBottomManager>& r);

    void InitializeMRecAds();
    void ShowRectangle();
    void HideRectangle();

    const std::string& adUnitId() const { return mrecAdUnitId; }

private:
    std::string mrecAdUnitId;
};

}  // namespace tricklet
