#pragma once
#include "game/ads/MRecUnit.h"

namespace tricklet {

// The medium-rectangle unit at the bottom centre of the screen; created hidden.
class MAXRectanBottomManager : public MRecUnit {
  public:
    MAXRectanBottomManager();
    static void reflect(Reflect<MAXRectanBottomManager>& r);
};

}  // namespace tricklet
