#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// A medium-rectangle unit centred on the screen; created hidden.
class MAXRectanManager : public Component {
public:
    MAXRectanManager();
    static void reflect(Reflect<MAXRectanManager>& r);

    void InitializeMRecAds();
    void ShowRectangle();
    void HideRectangle();

    const std::string& adUnitId() const { return mrecAdUnitId; }

private:
    std::string mrecAdUnitId;
};

}  // namespace tricklet
