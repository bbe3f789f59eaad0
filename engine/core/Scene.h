#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tricklet {

class GameObject;

// A loaded scene: an ordered list of root objects. The keep-alive scene holds the objects
// marked to survive scene loads.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // "Panel/SafeArea/HintPanel": a root by its name, then children by theirs.
    GameObject* find(std::string_view path, bool includeInactive = true) const;

    GameObject* addRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> removeRoot(GameObject* object);
    // Calls the teardown hooks of every object and frees them.
    void clear();

  private:
    friend class GameObject;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace tricklet
