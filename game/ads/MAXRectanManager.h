#pragma once
#include "game/ads/MRecUnit.h"

namespace tricklet {

// The medium-rectangle unit centred on the screen; created hidden.
class MAXRectanManager : public MRecUnit {
  public:
    MAXRectanManager();
    static void reflect(Reflect<MAXRectanManager>& r);
};

}  // namespace tricklet
