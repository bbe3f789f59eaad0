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
//
// A prefab (a stage) is an asset of its own, placed under an object of the scene that
// names it and parsed with that scene, so its references into the scene ("/Panel/...")
// are checked then. Those objects are numbered from kExternalNode on, in the order of
// `externals`, and found by their paths when the prefab is placed.
struct SceneAsset {
    static constexpr int kExternalNode = 1 << 30;

    std::string name;
    std::string file;
    std::vector<NodeAsset> nodes;  // in hierarchy (pre-)order
    std::vector<int> roots;
    std::vector<std::string> externals;  // paths from the placing scene's root
    std::vector<int> externalNodes;      // the same objects as nodes of the placing scene

    // Builds every object into `scene` and makes the tree live (awake, onEnable). An unlive
    // copy runs no hook of its components: it is only looked at (which pictures it shows).
    void instantiateInto(Scene& scene, bool live = true) const;
    // Builds the objects as children of `parent` (live when it is); returns the first.
    GameObject* instantiateUnder(GameObject& parent) const;
    // The node at a path from the scene root ("Canvas/Panel"), or -1.
    int findNode(std::string_view path) const;
    std::string nodePath(int node) const;

  private:
    // Makes the objects: roots under `under` (listed in `tops`), or into `madeRoots`.
    void build(Scene& scene, GameObject* under, std::vector<std::unique_ptr<GameObject>>& madeRoots,
               std::vector<GameObject*>& tops) const;
};

struct InstanceContext {
    std::vector<GameObject*> objects;    // by node index
    std::vector<GameObject*> externals;  // from SceneAsset::kExternalNode on
    GameObject* object(int node) const {
        if (node >= SceneAsset::kExternalNode) {
            const size_t e = static_cast<size_t>(node - SceneAsset::kExternalNode);
            return e < externals.size() ? externals[e] : nullptr;
        }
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
    // While a prefab is parsed: the scene that names it, where "/..." paths lead.
    SceneAsset* host = nullptr;

    void error(const std::string& message) const;
    void error(const std::string& message, const std::string& subPointer) const;
    // Resolves a reference path: "/Root/Child" from the scene root, "Child/Sub" from the
    // component's object, ".." for the parent. Reports and returns nothing when it fails.
    // In a prefab, "/Root/Child" is an object of the scene that names it.
    std::optional<int> resolvePath(std::string_view path) const;
    // Whether the node carries a component of (or derived from) `type`.
    bool nodeHasComponent(int node, std::type_index type) const;
    // Files named by content are relative to the content folder; none may climb out of it.
    std::optional<std::filesystem::path> contentFile(const std::string& relative) const;
    // The same, for a file that must be there: reports `missing` when it is not.
    std::optional<std::filesystem::path> existingContentFile(const std::string& relative,
                                                             const std::string& missing) const;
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
    [[nodiscard]] static std::optional<Json> readJson(const std::filesystem::path& file,
                                                      const std::string& label,
                                                      std::vector<ContentError>& errors);
    // Parses a prefab file ("stages/stage00.json": one object, or {"objects": [...]}) as an
    // asset of its own, with `ctx.asset` as the scene that places it. Its errors go to
    // ctx.errors under its own file; nothing is returned when there are any.
    static std::shared_ptr<const SceneAsset> parsePrefab(const std::string& file,
                                                         const ParseContext& ctx);
    // The same for a prefab written in place: one object ({"name": ..., ...}) at ctx.pointer.
    static std::shared_ptr<const SceneAsset> parseInlinePrefab(const Json& object,
                                                               const ParseContext& ctx);
    // Parses JSON text (nesting and numbers bounded), reporting problems under `label`.
    [[nodiscard]] static std::optional<Json> parseJsonText(std::string_view text,
                                                           const std::string& label,
                                                           std::vector<ContentError>& errors);
};

}  // namespace tricklet
