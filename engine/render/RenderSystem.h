#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace tricklet {

class GameObject;
class Scene;

// The frame's last step: builds the draw list from the UI tree and hands it to the
// installed renderer. Without a renderer it does nothing, so headless runs pay nothing.
class RenderSystem : public FrameSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Draw;

    // The renderer is not owned; pass null to stop drawing.
    void setRenderer(Renderer* renderer) {
        if (renderer != renderer_) warmedOnce_.clear();
        renderer_ = renderer;
    }
    Renderer* renderer() const { return renderer_; }

    void tick() override;

    // Lets the renderer get the pictures of scene `name` ready before it replaces this one
    // (call it as the fade-out starts). An unlive copy of the scene is made, `dress` adds
    // to it what the scene's start would (a stage), and what it shows goes to
    // Renderer::warm, with `shown`, an object kept across loads that the next screen shows
    // (a panel), as if it were active. Objects that are inactive in the copy, and those off
    // the canvas but for a stage's other rooms, are left out. Without a renderer (headless)
    // it does nothing.
    static void warmScene(const std::string& name,
                          const std::function<void(Scene& copy)>& dress = {},
                          const GameObject* shown = nullptr);

    // warmScene, unless this renderer has been warmed for `name` this way before: for the
    // screen the start-up goes to, which the front end warms as soon as its window is open
    // (before the start-up scene is made, so its pictures have that long to arrive) and the
    // start-up scene warms too, for front ends that do not.
    static void warmSceneOnce(const std::string& name);

  private:
    Renderer* renderer_ = nullptr;
    std::vector<DrawItem> items_;
    std::set<std::string> warmedOnce_;
};

}  // namespace tricklet
