#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/TypeRegistry.h"

namespace tricklet {

class Scene;
class GameObject;

// A problem in a content file: which file, where in it (a JSON pointer), and what.
struct ContentError {
    std::string file;
    std::string pointer;
    std::string message;
    std::string text() const;
};

struct ComponentAsset {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::string pointer;
    std::vector<FieldApplier> fields;
};

struct NodeAsset {
    std::string name;
    bool active = true;
    int parent = -1;
    std::vector<int> children;
    std::vector<FieldApplier> rect;
    std::vector<ComponentAsset> components;
    std::string file;
    std::string pointer;
};

// The parsed, checked form of a scene. Instantiating it cannot fail: every field value,
// path and type was checked when it was parsed.
struct SceneAsset {
    std::string name;
    std::string file;
    std::vector<NodeAsset> nodes;  // in hierarchy (pre-)order
    std::vector<int> roots;

    // Builds every object into `scene` and makes the tree live (awake, onEnable).
    void instantiateInto(Scene& scene) const;
    // The node at a path from the scene root ("Canvas/Panel"), or -1.
    int findNode(std::string_view path) const;
    std::string nodePath(int node) const;
};

struct InstanceContext {
    std::vector<GameObject*> objects;  // by node index
    GameObject* object(int node) const {
        return node >= 0 && node < static_cast<int>(objects.size()) ? objects[node] : nullptr;
    }
};

// Passed to field codecs while a scene is parsed.
struct ParseContext {
    SceneAsset& asset;
    std::vector<ContentError>& errors;
    std::filesystem::path contentRoot;
    int node = -1;        // the node whose component is being parsed
    std::string file;     // the file that holds the value
    std::string pointer;  // JSON pointer of the value

    void error(const std::string& message) const;
    void error(const std::string& message, const std::string& subPointer) const;
    // Resolves a reference path: "/Root/Child" from the scene root, "Child/Sub" from the
    // component's object, ".." for the parent. Reports and returns nothing when it fails.
    std::optional<int> resolvePath(std::string_view path) const;
    // Whether the node carries a component of (or derived from) `type`.
    bool nodeHasComponent(int node, std::type_index type) const;
    // Files named by content are relative to the content folder; none may climb out of it.
    std::optional<std::filesystem::path> contentFile(const std::string& relative) const;
};

class SceneLoader {
  public:
    // Parses a scene file; on failure the errors are filled and nothing is returned.
    static std::shared_ptr<SceneAsset> parseFile(const std::filesystem::path& file,
                                                 const std::filesystem::path& contentRoot,
                                                 std::vector<ContentError>& errors);
    static std::shared_ptr<SceneAsset> parseJson(const Json& json, const std::string& name,
                                                 const std::string& fileLabel,
                                                 const std::filesystem::path& contentRoot,
                                                 std::vector<ContentError>& errors);
    // Reads and parses a JSON file (with a size limit), reporting problems as content errors.
    static std::optional<Json> readJson(const std::filesystem::path& file, const std::string& label,
                                        std::vector<ContentError>& errors);
    // Parses JSON text (nesting and numbers bounded), reporting problems under `label`.
    static std::optional<Json> parseJsonText(std::string_view text, const std::string& label,
                                             std::vector<ContentError>& errors);
};

}  // namespace tricklet
