#pragma once
#include <memory>
#include <string>

namespace tricklet {

class GameObject;
struct SceneAsset;

// A piece of content kept as a parsed asset of its own and placed only when it is wanted
// (a stage), named in content by its file: "stages/stage00.json". It is parsed once, with
// the scene that names it, so its references into that scene ("/Panel/SafeArea/...") are
// checked with the scene and bound to its objects when it is placed.
class Prefab {
  public:
    Prefab() = default;
    Prefab(std::shared_ptr<const SceneAsset> asset, std::string id)
        : asset_(std::move(asset)), id_(std::move(id)) {}

    explicit operator bool() const { return static_cast<bool>(asset_); }
    // The content file it came from, "" for none.
    const std::string& id() const { return id_; }
    const SceneAsset* asset() const { return asset_.get(); }
    // Builds its objects under `parent` (live when the parent is); returns its top object,
    // or null for an empty prefab.
    GameObject* instantiate(GameObject& parent) const;

  private:
    std::shared_ptr<const SceneAsset> asset_;
    std::string id_;
};

}  // namespace tricklet
