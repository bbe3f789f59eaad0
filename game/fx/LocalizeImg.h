#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// Next to an Image whose own picture is the English version: swaps in the Japanese or
// Chinese picture on its first frame, and can fit the image to the picture's own size.
class LocalizeImg : public Component {
  public:
    static void reflect(Reflect<LocalizeImg>& r);

    std::string ImageJP;
    std::string ImageZH;
    bool SetNS = false;

  protected:
    void start() override;
};

}  // namespace tricklet
