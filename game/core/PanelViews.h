#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// The panels of the stage screen as the code below them sees them (the stage manager, the
// stages, the ad and flow managers): what they are asked to do, not how they look. The
// panels themselves live in game/panels/ and implement these, so nothing here includes
// a folder above core. A scene names the panel's object; the loader holds it to having one.

class ClearPanelView : public Component {
  public:
    static void reflect(Reflect<ClearPanelView>&) {}
    virtual void showPanel(bool isClearFirstTime) = 0;
    virtual void hidePanel() = 0;
};

class GameOverPanelView : public Component {
  public:
    static void reflect(Reflect<GameOverPanelView>&) {}
    virtual void setPanel(bool isOn, bool isComplete) = 0;
};

class AllClearPanelView : public Component {
  public:
    static void reflect(Reflect<AllClearPanelView>&) {}
    virtual void showPanel() = 0;
};

class MenuPanelView : public Component {
  public:
    static void reflect(Reflect<MenuPanelView>&) {}
    virtual void showPanel() = 0;
};

// One message and an OK button.
class CommonOkPanelView : public Component {
  public:
    static void reflect(Reflect<CommonOkPanelView>&) {}
    virtual void showPanel(std::string msg) = 0;
};

// The stage's hints, those already unlocked marked in `hintFlag`.
class HintListPanelView : public Component {
  public:
    static void reflect(Reflect<HintListPanelView>&) {}
    virtual void showPanel(std::vector<bool> hintFlag) = 0;
};

// One hint's text.
class HintPanelView : public Component {
  public:
    static void reflect(Reflect<HintPanelView>&) {}
    virtual void showPanel(std::string hint) = 0;
};

}  // namespace tricklet
