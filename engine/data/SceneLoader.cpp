/*
 * Turns content JSON into a checked SceneAsset and builds objects from it. Parsing has two phases:
 * parseObject walks the tree, expands includes with their changes and queues rectangles and
 * component fields; finish then reads the queued values, when paths may point at later objects.
 * Problems are appended to the caller's error list, and an asset is handed out only if that list
 * did not grow. Checked values are stored as appliers, which SceneAsset::build runs on new objects
 * once the whole tree is made; going live comes last.
 */
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/JsonPointer.h"
#include "engine/data/Prefab.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneAsset.h"

namespace tricklet {

namespace {
// 64 << 20 is 67,108,864 bytes. readJson compares the size on disk with it, so a larger file is
// refused without being loaded.
constexpr std::uintmax_t kMaxContentFileBytes = 64u << 20;
// A scene's own entries are at depth 0, so a chain of eight includes passes and the ninth is
// refused. This ends a file that includes itself.
constexpr int kMaxIncludeDepth = 8;
// Bounds on what one content file or scene may ask of the loader, far above any real
// content: each runs into a clear content error instead of a stack overflow or a parse
// that takes minutes and gigabytes.
constexpr int kMaxJsonDepth = 256;          // arrays and objects within each other
// An include entry counts as one level and the object it places as another, since both go through
// parseObject.
constexpr int kMaxObjectNesting = 64;       // objects within objects, across includes
// Depth alone does not bound the work: a file that includes itself four times would have 4^7 =
// 16384 entries at the deepest level allowed.
constexpr int kMaxIncludes = 4096;          // include entries expanded for one scene
constexpr size_t kMaxSceneObjects = 50000;  // objects in one scene, includes and all
constexpr size_t kMaxErrors = 200;          // errors listed for one scene

}  // namespace

// With a pointer the text reads "a.json at /objects/0/name: message"; an empty pointer, used for
// faults of a whole file, drops the "at" part.
std::string ContentError::text() const {
    std::string where = file;
    if (!pointer.empty()) where += " at " + pointer;
    return where + ": " + message;
}

// Writes out only on success. Both forms end in four floats, with alpha 1 when none is given.
bool parseColor(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        unsigned v[4] = {0, 0, 0, 255};
        // "#ff8000" has 7 characters, so (7 - 1) / 2 = 3 pairs are read. The pair for i = 1 starts
        // at position 3: "80" is 128, about 0.502. The fourth entry stays 255, fully opaque.
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            const std::string byte = s.substr(1 + i * 2, 2);
            // Tested before std::stoul, which would accept a pair such as "+f" and throw on one
            // such as "zz".
            if (byte.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
            v[i] = static_cast<unsigned>(std::stoul(byte, nullptr, 16));
        }
        out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

// ---- ParseContext ----------------------------------------------------------------------

void ParseContext::error(const std::string& message) const {
    errors.push_back({file, pointer, message});
}

// The sub-pointer is appended as it stands, so the caller supplies its leading "/" and any
// escaping.
void ParseContext::error(const std::string& message, const std::string& subPointer) const {
    errors.push_back({file, pointer + subPointer, message});
}

namespace {

// "/Root/..." in a prefab: an object of the scene that places it, numbered after the
// prefab's own objects.
std::optional<int> resolveInHost(const ParseContext& ctx, std::string_view path) {
    // The same context seen from the placing scene: node -1 and a null host make the path start at
    // that scene's roots, while file and pointer still place an error in the prefab.
    const ParseContext inHost{*ctx.host, ctx.errors,  ctx.contentRoot, -1,
                              ctx.file,  ctx.pointer, nullptr};
    const auto found = inHost.resolvePath(path);
    if (!found) return std::nullopt;
    auto& asset = ctx.asset;
    // An object of the scene gets one number however often the prefab names it. The third distinct
    // one has index 2 and is returned as kExternalNode + 2.
    const auto known = std::find(asset.externalNodes.begin(), asset.externalNodes.end(), *found);
    const auto index = static_cast<int>(known - asset.externalNodes.begin());
    if (known == asset.externalNodes.end()) {
        // The two lists grow together: externalNodes serves nodeHasComponent during the parse, and
        // externals gives build the paths to look up, in the same order.
        asset.externalNodes.push_back(*found);
        asset.externals.push_back(ctx.host->nodePath(*found));
    }
    return SceneAsset::kExternalNode + index;
}

// The root object a "/Root/..." path starts at; the rest of the path is left in `path`.
std::optional<int> rootOf(const ParseContext& ctx, std::string_view& path,
                          const std::string& original) {
    // For "/Panel/SafeArea" the head becomes "Panel" and path is left as "SafeArea". For "/Panel"
    // path is left empty, and walk then returns the root itself.
    path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (int r : ctx.asset.roots)
        if (ctx.asset.nodes[r].name == head) return r;
    ctx.error("no object at \"" + original + "\" (no root object \"" + std::string(head) + "\")");
    return std::nullopt;
}

// Follows `path` ("Child/Sub", "..", ".") from the node `at` (-1: the scene).
std::optional<int> walk(const ParseContext& ctx, int at, std::string_view path,
                        const std::string& original) {
    const SceneAsset& asset = ctx.asset;
    // An empty path skips the loop and yields the starting object, so "" and "." both name the
    // object that holds the component.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A root's parent is -1, which stands for the scene and not for an object, so a climb
            // past a root is an error.
            if (at < 0 || asset.nodes[at].parent < 0) {
                ctx.error("no object at \"" + original + "\" (\"..\" climbs above the " +
                          (ctx.host ? "prefab's root: name objects of the scene from its root, "
                                      "\"/Panel/...\")"
                                    : "scene root)"));
                return std::nullopt;
            }
            at = asset.nodes[at].parent;
            continue;
        }
        int next = -1;
        const auto& kids = at < 0 ? asset.roots : asset.nodes[at].children;
        // Among children of the same name the first one wins.
        for (int c : kids)
            if (asset.nodes[c].name == part) {
                next = c;
                break;
            }
        if (next < 0) {
            ctx.error("no object at \"" + original + "\" (\"" +
                      (at < 0 ? std::string("the scene") : asset.nodePath(at)) +
                      "\" has no child \"" + std::string(part) + "\")");
            return std::nullopt;
        }
        at = next;
    }
    // Still -1 when the context has no current object and the path took no step.
    if (at < 0) {
        ctx.error("\"" + original + "\" names no object");
        return std::nullopt;
    }
    return at;
}

}  // namespace

std::optional<int> ParseContext::resolvePath(std::string_view path) const {
    // Kept because rootOf shortens path, while the errors quote it as written.
    const std::string original(path);
    // Must come before the local lookup: in a prefab a leading slash means the placing scene, so
    // the prefab's own objects are reached by relative paths.
    if (host && path.starts_with('/')) return resolveInHost(*this, path);
    int at = node;
    if (path.starts_with('/')) {
        const auto root = rootOf(*this, path, original);
        if (!root) return std::nullopt;
        at = *root;
    }
    return walk(*this, at, path, original);
}

// Looks at the components parsed so far, so the answer is complete once the tree has been read, as
// it is when finish prepares the fields.
bool ParseContext::nodeHasComponent(int n, std::type_index type) const {
    if (host && n >= SceneAsset::kExternalNode) {
        const size_t e = static_cast<size_t>(n - SceneAsset::kExternalNode);
        // The external number is turned back into the scene's own node index and asked there, with
        // a null host so the question is not passed on again.
        return e < asset.externalNodes.size() &&
               ParseContext{*host, errors, contentRoot, -1, file, pointer, nullptr}
                   .nodeHasComponent(asset.externalNodes[e], type);
    }
    if (n < 0 || n >= static_cast<int>(asset.nodes.size())) return false;
    for (auto& c : asset.nodes[n].components)
        if (c.type && c.type->isA(type)) return true;
    return false;
}

std::optional<std::filesystem::path> ParseContext::contentFile(const std::string& relative) const {
    namespace fs = std::filesystem;
    const fs::path rel(relative);
    // Joining an absolute path would replace contentRoot, and an empty one would name the folder
    // itself.
    if (rel.is_absolute() || relative.empty()) {
        error("\"" + relative + "\" must be a path relative to the content folder");
        return std::nullopt;
    }
    // Compared part by part, so a name like "a..b" passes, while "art/../x.json" is refused
    // although it would end up inside the folder.
    for (auto& part : rel)
        if (part == "..") {
            error("\"" + relative + "\" must not leave the content folder");
            return std::nullopt;
        }
    return contentRoot / rel;
}

std::optional<std::filesystem::path> ParseContext::existingContentFile(
    const std::string& relative, const std::string& missing) const {
    auto path = contentFile(relative);
    if (!path) return std::nullopt;
    // With an error code the test does not throw; a directory or a path that cannot be examined
    // counts as missing, like an absent file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) {
        error(missing);
        return std::nullopt;
    }
    return path;
}

// ---- parsing ---------------------------------------------------------------------------

namespace {

// Fills one SceneAsset. Values wait in pending and rects until finish, because a reference may
// name an object further on and an include's changes may still rename or extend objects. The
// counters and the document cache cover one asset; a prefab gets a Parser of its own. The asset
// and the error list are held by reference and must outlive it.
struct Parser {
    Parser(SceneAsset& a, std::vector<ContentError>& e, std::filesystem::path root)
        : asset(a), errors(e), contentRoot(std::move(root)) {}
    SceneAsset& asset;
    std::vector<ContentError>& errors;
    std::filesystem::path contentRoot;
    SceneAsset* host = nullptr;  // while a prefab is parsed: the scene that places it
    // Component JSON kept until the whole tree is known, so references may point forwards.
    struct PendingComponent {
        int node;
        // A position and not a pointer, because the node and component vectors may reallocate
        // while more objects are read.
        size_t index;
        // Points into the caller's document or one kept in included; both have to stay unchanged
        // until finish has run.
        const Json* json;
        std::string file;
        std::string pointer;
        bool change = false;  // a prefab's change to a component written elsewhere
    };
    // Kept in reading order: an included component is queued before the changes its include entry
    // makes, so the appliers of a change are stored later and win.
    std::vector<PendingComponent> pending;
    std::vector<std::unique_ptr<Json>> included;   // keeps included documents alive
    std::map<std::string, const Json*> documents;  // by content-relative path
    struct PendingRect {
        int node;
        const Json* json;
        std::string file;
        std::string pointer;
    };
    std::vector<PendingRect> rects;
    int nesting = 0;   // objects being parsed within each other right now
    int includes = 0;  // include entries expanded so far
    bool tooManyObjects = false;
    size_t written = 0;  // errors reported by the parser itself

    void error(const std::string& file, const std::string& pointer, const std::string& message) {
        // A runaway file would list the same few faults thousands of times.
        if (written == kMaxErrors)
            errors.push_back({file, pointer, "more errors follow; fix these first"});
        // The first 200 errors are listed; the 201st call adds the closing note above in place of
        // its own message, and later calls add nothing.
        if (written++ >= kMaxErrors) return;
        errors.push_back({file, pointer, message});
    }

    // Reads one entry of an object list, an object or an include, and recurses into its children.
    // The parent is -1 for a root, and depth counts includes, not objects. A refused entry is
    // skipped with its subtree, so the entries after it are still checked.
    void parseObject(const Json& j, int parent, const std::string& file, const std::string& pointer,
                     int depth) {
        if (!j.is_object()) {
            error(file, pointer, "expected an object ({\"name\": ..., ...})");
            return;
        }
        // The counter holds the levels around this entry, so the 64th level is accepted and the
        // 65th refused.
        if (nesting >= kMaxObjectNesting) {
            error(file, pointer,
                  "objects nest more than " + std::to_string(kMaxObjectNesting) + " deep");
            return;
        }
        if (asset.nodes.size() >= kMaxSceneObjects) {
            // Said once, or a scene far over the limit would fill the error list with this one
            // line.
            if (!tooManyObjects)
                error(file, pointer,
                      "the scene has more than " + std::to_string(kMaxSceneObjects) + " objects");
            tooManyObjects = true;
            return;
        }
        ++nesting;
        // Lowers the count on every way out from here, the include branch among them.
        struct Leave {
            int& n;
            ~Leave() { --n; }
        } leave{nesting};
        if (j.contains("include")) {
            parseInclude(j, parent, file, pointer, depth);
            return;
        }
        // The node is added before its children, so a parent has a lower index than they do. build
        // relies on this when it looks up a parent it has already made.
        const int index = addNode(j, parent, file, pointer);
        if (auto it = j.find("rect"); it != j.end())
            rects.push_back({index, &*it, file, pointer + "/rect"});
        if (auto it = j.find("components"); it != j.end())
            parseComponents(*it, index, file, pointer + "/components");
        if (auto it = j.find("children"); it != j.end())
            parseChildren(*it, index, file, pointer + "/children", depth);
    }

    // The object's own node (its name and whether it is active), hung below `parent`.
    int addNode(const Json& j, int parent, const std::string& file, const std::string& pointer) {
        // parseObject has already sent entries with "include" elsewhere, so that key is not
        // listed; "override" outside an include is reported as unknown.
        static const std::set<std::string> known{"name", "active", "rect", "components",
                                                 "children"};
        for (auto& [key, value] : j.items())
            if (!known.count(key))
                error(file, pointer + "/" + escapePointer(key), "unknown key \"" + key + "\"");
        const int index = static_cast<int>(asset.nodes.size());
        asset.nodes.emplace_back();
        // Stays valid to the end of the method: the lines below add to child lists, not to the
        // node vector.
        NodeAsset& n = asset.nodes.back();
        n.parent = parent;
        n.file = file;
        n.pointer = pointer;
        // An unnamed object keeps its node, so its components and children are still checked; the
        // recorded error makes the parse fail in the end.
        if (auto it = j.find("name");
            it != j.end() && it->is_string() && !it->get<std::string>().empty())
            n.name = it->get<std::string>();
        else
            error(file, pointer + "/name", "every object needs a non-empty \"name\"");
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean())
                n.active = it->get<bool>();
            else
                error(file, pointer + "/active", "expected true or false");
        }
        if (parent >= 0)
            asset.nodes[parent].children.push_back(index);
        else
            asset.roots.push_back(index);
        return index;
    }

    // The object's components by type; their fields are read once every object is known.
    void parseComponents(const Json& list, int index, const std::string& file,
                         const std::string& pointer) {
        if (!list.is_array()) {
            error(file, pointer, "expected a list of components");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& cj = list[i];
            // Uses the position in the JSON list, which differs from the component's index when an
            // earlier entry was refused.
            const std::string cp = pointer + "/" + std::to_string(i);
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                error(file, cp, "a component needs a \"type\"");
                continue;
            }
            const std::string typeName = cj["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::find(typeName);
            // An abstract type, or one without a default constructor, is registered without
            // create. build calls create untested, so such a type has to stop here.
            if (!type || type->kind != TypeKind::Component || !type->create) {
                error(file, cp + "/type",
                      type ? "\"" + typeName + "\" cannot be placed as a component"
                           : "unknown component type \"" + typeName + "\"" +
                                 TypeRegistry::kNotRegisteredHint);
                continue;
            }
            ComponentAsset ca;
            ca.type = type;
            ca.pointer = cp;
            asset.nodes[index].components.push_back(std::move(ca));
            pending.push_back({index, asset.nodes[index].components.size() - 1, &cj, file, cp});
        }
    }

    // Serves an object's own children and those that a change appends. The depth is passed on as
    // given, since going down a child list is not an include step.
    void parseChildren(const Json& list, int parent, const std::string& file,
                       const std::string& pointer, int depth) {
        if (!list.is_array()) {
            error(file, pointer, "expected a list of objects");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i)
            parseObject(list[i], parent, file, pointer + "/" + std::to_string(i), depth);
    }

    // An include places the objects of another file (a prefab) where it stands:
    //
    //   {"include": "prefabs/locker.json", "name": "Locker2", "rect": {"pos": [300, -200]},
    //    "components": {"Image": {"color": "#c0d0ff"}},
    //    "override": {"Door": {"active": false},
    //                 "Door/Knob": {"rect": {"size": [40, 40]},
    //                               "components": {"Image": {"sprite": "art:stage00/knob"}}},
    //                 "Shelf": {"children": [{"name": "Cup", ...}]}}}
    //
    // The entry's own "name", "active", "rect", "components" and "children" change the
    // included object; "override" changes the objects below it, by their path from it.
    // A change sets only the values it writes: rectangle values and component fields by
    // name, a component by its type ("Image", or "Image[1]" for the second Image; a type
    // the object lacks is added), children appended. References in the included file
    // still resolve from its own objects, so an override that renames an object a
    // reference names breaks that reference (and says so). A file of several objects
    // ({"objects": [...]}) takes its changes in "override" only, whose paths then start
    // with one of its objects' names.
    void parseInclude(const Json& j, int parent, const std::string& file,
                      const std::string& pointer, int depth) {
        // The order matters: the file's objects are placed, then the entry's own changes are made,
        // then "override", whose paths can therefore reach children the entry has just appended.
        if (!includeAllowed(j, file, pointer, depth)) return;
        const std::string label = j["include"].get<std::string>();
        const Json* root = includedDocument(label, file, pointer);
        if (!root) return;
        const std::vector<int> placed = placeIncluded(*root, label, parent, depth);
        // The entry was refused with an error, or the file's object list is empty; either way
        // there is nothing to change.
        if (placed.empty()) return;
        const bool several = root->is_object() && root->contains("objects");
        if (several) {
            for (const char* key : {"name", "active", "rect", "components", "children"})
                if (j.contains(key))
                    error(file, pointer + "/" + key,
                          "\"" + label +
                              "\" holds several objects: change them in \"override\", by name");
        } else {
            applyChanges(placed[0], j, file, pointer, depth);
        }
        const auto overrides = j.find("override");
        if (overrides == j.end()) return;
        if (!overrides->is_object()) {
            error(file, pointer + "/override",
                  "expected an object of changes by path: {\"Child/Sub\": {\"active\": false}}");
            return;
        }
        applyOverrides(*overrides, placed, several, label, file, pointer, depth);
    }

    // Whether the include may be expanded: a path, within the limits of count and depth,
    // and (reported, not stopping it) no unknown key.
    bool includeAllowed(const Json& j, const std::string& file, const std::string& pointer,
                        int depth) {
        if (!j["include"].is_string()) {
            error(file, pointer + "/include", "expected a path relative to the content folder");
            return false;
        }
        // Counted before the depth test, so entries refused for their depth count too and a file
        // that branches into itself soon reaches the limit.
        if (++includes > kMaxIncludes) {
            // Said even past the error limit: it is why the list stops.
            if (includes == kMaxIncludes + 1)
                errors.push_back({file, pointer + "/include",
                                  "the scene expands more than " + std::to_string(kMaxIncludes) +
                                      " includes (does a file include itself several times?)"});
            return false;
        }
        if (depth >= kMaxIncludeDepth) {
            error(file, pointer + "/include",
                  "includes nest too deeply (a file including itself?)");
            return false;
        }
        // An unknown key does not stop the include: its objects are still placed, so their faults
        // are listed in the same run.
        for (auto& [key, value] : j.items())
            if (!kIncludeKeys.count(key))
                error(file, pointer + "/" + escapePointer(key),
                      "unknown key \"" + key + "\" in an include (it takes " + knownList() + ")");
        return true;
    }

    // An include's "override": changes by path to the objects it placed.
    void applyOverrides(const Json& overrides, const std::vector<int>& placed, bool several,
                        const std::string& label, const std::string& file,
                        const std::string& pointer, int depth) {
        for (auto& [path, change] : overrides.items()) {
            const std::string at = pointer + "/override/" + escapePointer(path);
            // For "Door/Knob", a file of one object is searched for a child "Door" of that object,
            // a file of several for a placed object "Door". "Knob" is then a child of it in both
            // cases.
            const int node = several ? findPlaced(placed, path) : findBelow(placed[0], path);
            if (node < 0) {
                error(file, at,
                      "no object \"" + path + "\" in \"" + label + "\" to change" +
                          (several ? " (its paths start with one of its objects' names)" : ""));
                continue;
            }
            if (!change.is_object()) {
                error(file, at,
                      "expected an object of changes (name, active, rect, components, "
                      "children)");
                continue;
            }
            for (auto& [key, value] : change.items())
                if (!kChangeKeys.count(key))
                    error(file, at + "/" + escapePointer(key),
                          "unknown key \"" + key +
                              "\" in a change (it takes name, active, rect, components, children)");
            // Applied at once, so a later path in this loop sees the names and children that this
            // change leaves behind.
            applyChanges(node, change, file, at, depth);
        }
    }

    static inline const std::set<std::string> kChangeKeys{"name", "active", "rect", "components",
                                                          "children"};
    static inline const std::set<std::string> kIncludeKeys{
        "include", "name", "active", "rect", "components", "children", "override"};
    // Text for the error message; it has to be kept in step with kIncludeKeys by hand.
    static std::string knownList() {
        return "include, name, active, rect, components, children and override";
    }

    // The included document, read once per parse however often it is placed.
    const Json* includedDocument(const std::string& label, const std::string& file,
                                 const std::string& pointer) {
        // A document that could not be read is not stored, so a further include of it tries again
        // and reports again.
        if (auto it = documents.find(label); it != documents.end()) return it->second;
        // Lets contentFile report a bad path at the include entry; faults inside the document are
        // listed under its label instead.
        ParseContext ctx{asset, errors, contentRoot, -1, file, pointer + "/include", host};
        auto path = ctx.contentFile(label);
        if (!path) return nullptr;
        auto doc = SceneLoader::readJson(*path, label, errors);
        if (!doc) return nullptr;
        // Held on the heap, so the pointers in documents, pending and rects stay valid when this
        // vector grows.
        included.push_back(std::make_unique<Json>(std::move(*doc)));
        documents[label] = included.back().get();
        return included.back().get();
    }

    // Parses the included file's objects under `parent`; returns the top objects it placed.
    std::vector<int> placeIncluded(const Json& root, const std::string& label, int parent,
                                   int depth) {
        auto& siblings = parent >= 0 ? asset.nodes[parent].children : asset.roots;
        // New objects are appended, so those from this count on were placed here: with 2 children
        // before and 3 placed, entries 2 to 4 are returned.
        const size_t before = siblings.size();
        // A file of several objects ({"objects": [...]}) places them all, in order, where
        // the include stands: the way to keep siblings in a file of their own.
        if (root.is_object() && root.contains("objects")) {
            const Json& list = root["objects"];
            if (!list.is_array()) {
                error(label, "/objects", "expected a list of objects");
                return {};
            }
            // Errors from here on carry the included file's name and pointers from its own root;
            // depth + 1 marks one more include.
            for (size_t i = 0; i < list.size(); ++i)
                parseObject(list[i], parent, label, "/objects/" + std::to_string(i), depth + 1);
        } else {
            // A single object may stand bare or wrapped as {"object": {...}}, and the pointer
            // prefix follows the form found.
            const bool wrapped = root.is_object() && root.contains("object");
            parseObject(wrapped ? root["object"] : root, parent, label, wrapped ? "/object" : "",
                        depth + 1);
        }
        // Fetched anew: parseObject may have grown the node vector, which would leave siblings
        // dangling.
        auto& after = parent >= 0 ? asset.nodes[parent].children : asset.roots;
        return std::vector<int>(after.begin() + static_cast<long>(before), after.end());
    }

    // Follows child names down from a node, the first match winning, and gives -1 when one is
    // missing. An empty path gives the starting node. Unlike walk, it gives ".." no meaning, so an
    // override does not climb.
    int findBelow(int from, std::string_view path) const {
        int at = from;
        while (!path.empty() && at >= 0) {
            const auto slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            if (part.empty() || part == ".") continue;
            int next = -1;
            for (int c : asset.nodes[at].children)
                if (asset.nodes[c].name == part) {
                    next = c;
                    break;
                }
            at = next;
        }
        return at;
    }

    // The first step picks a placed top object by name; the rest of the path, if there is one,
    // goes on below it.
    int findPlaced(const std::vector<int>& placed, std::string_view path) const {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        for (int p : placed)
            if (asset.nodes[p].name == head)
                return slash == std::string_view::npos ? p : findBelow(p, path.substr(slash + 1));
        return -1;
    }

    // Applies one object's changes: the keys of `change` that an object entry would have.
    void applyChanges(int node, const Json& change, const std::string& file,
                      const std::string& pointer, int depth) {
        // The name is changed now, before finish resolves references, so their paths are matched
        // against the new name.
        if (auto it = change.find("name"); it != change.end()) {
            if (it->is_string() && !it->get<std::string>().empty())
                asset.nodes[node].name = it->get<std::string>();
            else
                error(file, pointer + "/name", "expected a non-empty name");
        }
        if (auto it = change.find("active"); it != change.end()) {
            if (it->is_boolean())
                asset.nodes[node].active = it->get<bool>();
            else
                error(file, pointer + "/active", "expected true or false");
        }
        // Queued behind the rectangle from the object's own file, so values written here replace
        // those and the others remain.
        if (auto it = change.find("rect"); it != change.end())
            rects.push_back({node, &*it, file, pointer + "/rect"});
        if (auto it = change.find("components"); it != change.end())
            changeComponents(node, *it, file, pointer + "/components");
        // One level deeper than the entry, so includes among these children count towards
        // kMaxIncludeDepth like those inside the file.
        if (auto it = change.find("children"); it != change.end())
            parseChildren(*it, node, file, pointer + "/children", depth + 1);
    }

    // {"Image": {...}, "Image[1]": {...}}: field changes of the object's components by type.
    void changeComponents(int node, const Json& j, const std::string& file,
                          const std::string& pointer) {
        if (!j.is_object()) {
            error(file, pointer,
                  "expected an object of component changes by type: {\"Image\": {\"color\": ...}}");
            return;
        }
        for (auto& [key, fields] : j.items()) {
            const std::string at = pointer + "/" + escapePointer(key);
            std::string typeName = key;
            int nth = 0;
            bool indexed = false;
            // In "Image[1]" the bracket is at 5 and the key has 8 characters, so 8 - 5 - 2 = 1
            // digit is taken, giving the type name "Image" and nth 1.
            if (const auto open = key.find('['); open != std::string::npos && key.back() == ']') {
                typeName = key.substr(0, open);
                const std::string digits = key.substr(open + 1, key.size() - open - 2);
                // At most three digits, so std::stoi gets a value from 0 to 999 and cannot
                // overflow.
                indexed = !digits.empty() &&
                          digits.find_first_not_of("0123456789") == std::string::npos &&
                          digits.size() < 4;
                if (!indexed) {
                    error(file, at, "expected \"Type\" or \"Type[n]\"");
                    continue;
                }
                nth = std::stoi(digits);
            }
            const TypeInfo* type = TypeRegistry::find(typeName);
            if (!type || type->kind != TypeKind::Component || !type->create) {
                error(file, at,
                      "unknown component type \"" + typeName + "\"" +
                          TypeRegistry::kNotRegisteredHint);
                continue;
            }
            if (!fields.is_object()) {
                error(file, at, "expected an object of field values");
                continue;
            }
            auto& comps = asset.nodes[node].components;
            int index = -1;
            // Counts components of this exact type: with Image, Text, Image, the key "Image[1]"
            // passes the first, skips Text and stops at component 2.
            for (size_t c = 0, seen = 0; c < comps.size(); ++c)
                if (comps[c].type == type && static_cast<int>(seen++) == nth) {
                    index = static_cast<int>(c);
                    break;
                }
            // A numbered key refers to a component that has to exist, even "Image[0]"; a plain
            // "Image" may add one below.
            if (index < 0 && indexed) {
                error(file, at, "\"" + asset.nodePath(node) + "\" has no " + key + " to change");
                continue;
            }
            const bool added = index < 0;
            if (added) {
                ComponentAsset ca;
                ca.type = type;
                ca.pointer = at;
                comps.push_back(std::move(ca));
                index = static_cast<int>(comps.size()) - 1;
            }
            // An added component is not marked as a change, so checkRequired looks at it. A
            // changed one is covered by the entry queued where it was first written.
            pending.push_back({node, static_cast<size_t>(index), &fields, file, at, !added});
        }
    }

    // Turns rectangle JSON into appliers on the node. Full field names work beside the short
    // aliases, and a bad value is reported without stopping the others.
    void parseRect(const PendingRect& pr) {
        const TypeInfo* rt = TypeRegistry::of<RectTransform>();
        if (!pr.json->is_object()) {
            error(pr.file, pr.pointer, "expected an object of rectangle values");
            return;
        }
        static const std::map<std::string, std::string> aliases{
            {"pos", "anchoredPosition"}, {"size", "sizeDelta"}, {"scale", "localScale"}};
        ParseContext ctx{asset, errors, contentRoot, pr.node, pr.file, pr.pointer, host};
        for (auto& [key, value] : pr.json->items()) {
            ctx.pointer = pr.pointer + "/" + escapePointer(key);
            if (key == "anchor") {
                // One anchor point for both corners, or "stretch" to fill the parent.
                Vec2 a;
                // "stretch" puts the corners at (0, 0) and (1, 1); a pair such as [0.5, 1] puts
                // both at that one point.
                if (value.is_string() && value.get<std::string>() == "stretch") {
                    setRectVec(pr.node, &RectTransform::anchorMin, {0, 0});
                    setRectVec(pr.node, &RectTransform::anchorMax, {1, 1});
                } else if (FieldCodec<Vec2>::parse(value, ctx, a)) {
                    setRectVec(pr.node, &RectTransform::anchorMin, a);
                    setRectVec(pr.node, &RectTransform::anchorMax, a);
                } else {
                    ctx.error("expected [x, y] or \"stretch\"");
                }
                continue;
            }
            auto alias = aliases.find(key);
            const FieldInfo* f = rt->findField(alias != aliases.end() ? alias->second : key);
            if (!f) {
                ctx.error("unknown rectangle value \"" + key + "\"");
                continue;
            }
            if (auto applier = f->prepare(value, ctx))
                asset.nodes[pr.node].rect.push_back(std::move(*applier));
        }
    }

    // The value is stored in a lambda that runs at each build of the asset. The cast holds because
    // build passes these appliers the object's rectTransform().
    void setRectVec(int node, Vec2 RectTransform::*member, Vec2 v) {
        asset.nodes[node].rect.push_back([member, v](Object& o, const InstanceContext&) {
            static_cast<RectTransform&>(o).*member = v;
        });
    }

    // Reads one queued entry, the component as first written or a change to it; both add to the
    // same ComponentAsset. Relative paths start at the node that holds the component, even when
    // the change is written in another file.
    void parseComponent(const PendingComponent& pc) {
        ComponentAsset& ca = asset.nodes[pc.node].components[pc.index];
        ParseContext ctx{asset, errors, contentRoot, pc.node, pc.file, pc.pointer, host};
        for (auto& [key, value] : pc.json->items()) {
            if (key == "type") continue;
            ctx.pointer = pc.pointer + "/" + escapePointer(key);
            if (key == "enabled") {
                if (value.is_boolean())
                    ca.enabled = value.get<bool>();
                else
                    ctx.error("expected true or false");
                continue;
            }
            const FieldInfo* f = ca.type->findField(key);
            if (!f) {
                ctx.error(ca.type->name + " has no field \"" + key + "\"");
                continue;
            }
            // Noted before the value is checked, so a bad value gives its own error and is not
            // reported as missing too.
            given[{pc.node, pc.index}].insert(key);
            // prepare has reported the fault itself when it returns nothing.
            if (auto applier = f->prepare(value, ctx)) ca.fields.push_back(std::move(*applier));
        }
    }

    // A required reference must be written where the component is, or by a change to it.
    void checkRequired(const PendingComponent& pc) {
        // The entry queued with the component answers for it, with fields from changes already
        // counted in given; testing a change too would list a missing field twice.
        if (pc.change) return;
        const ComponentAsset& ca = asset.nodes[pc.node].components[pc.index];
        const auto& writtenFields = given[{pc.node, pc.index}];
        std::set<std::string> seen;
        ca.type->forEachField([&](const FieldInfo& f) {
            // A type's own registration of a name hides its bases'.
            if (!seen.insert(f.name).second || !f.required || writtenFields.count(f.name)) return;
            errors.push_back({pc.file, pc.pointer + "/" + escapePointer(f.name),
                              ca.type->name + " on \"" + asset.nodePath(pc.node) + "\" needs \"" +
                                  f.name + "\": " + f.kind + ", and it is missing"});
        });
    }
    // Field names written so far, by node and component index, so a component and its changes
    // share one set.
    std::map<std::pair<int, size_t>, std::set<std::string>> given;

    // Once the whole tree is known: rectangles, component fields, then required fields.
    void finish() {
        // The required fields have to wait until pending is through, since a change late in the
        // list may supply what its component lacks. None of the three steps may add to rects or
        // pending, which are being walked.
        for (auto& r : rects) parseRect(r);
        for (auto& c : pending) parseComponent(c);
        for (auto& c : pending) checkRequired(c);
    }
};

}  // namespace

std::optional<Json> SceneLoader::readJson(const std::filesystem::path& file,
                                          const std::string& label,
                                          std::vector<ContentError>& errors) {
    std::error_code ec;
    // With an error code a missing file is reported here and does not throw.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        errors.push_back({label, "", "cannot read the file (" + ec.message() + ")"});
        return std::nullopt;
    }
    if (size > kMaxContentFileBytes) {
        errors.push_back({label, "", "the file is larger than a content file may be"});
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    // A failed open leaves the fail bit set on the stream. An empty file gets past this test and
    // is reported by parseJsonText as not valid JSON.
    if (!in.good() && !in.eof()) {
        errors.push_back({label, "", "cannot read the file"});
        return std::nullopt;
    }
    return parseJsonText(buf.str(), label, errors);
}

std::optional<Json> SceneLoader::parseJsonText(std::string_view text, const std::string& label,
                                               std::vector<ContentError>& errors) {
    // 256 levels pass; the 257th ends the scan before the parser sees the text.
    if (JsonDocument::depth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        errors.push_back(
            {label, "",
             "arrays and objects nest more than " + std::to_string(kMaxJsonDepth) + " deep"});
        return std::nullopt;
    }
    try {
        // Parsed with exceptions, unlike JsonDocument::parse, because their text goes into the
        // error. out_of_range derives from exception, so it has to be caught first.
        return Json::parse(text);
    } catch (const Json::out_of_range& e) {
        // 1e400 and the like: no number type holds them.
        errors.push_back({label, "", std::string("a number is out of range: ") + e.what()});
    } catch (const Json::exception& e) {
        errors.push_back({label, "", std::string("not valid JSON: ") + e.what()});
    }
    return std::nullopt;
}

std::shared_ptr<SceneAsset> SceneLoader::parseJson(const Json& json, const std::string& name,
                                                   const std::string& fileLabel,
                                                   const std::filesystem::path& contentRoot,
                                                   std::vector<ContentError>& errors) {
    // Errors already in the list came from earlier work and do not fail this parse.
    const size_t before = errors.size();
    auto asset = std::make_shared<SceneAsset>();
    asset->name = name;
    asset->file = fileLabel;
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        errors.push_back({fileLabel, "", "a scene is an object with a list \"objects\""});
        return nullptr;
    }
    // A "name" string in the document takes the place of the name passed in, which is the file's
    // stem when parseFile calls.
    if (auto it = json.find("name"); it != json.end() && it->is_string())
        asset->name = it->get<std::string>();
    Parser p{*asset, errors, contentRoot};
    const Json& objects = json["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        p.parseObject(objects[i], -1, fileLabel, "/objects/" + std::to_string(i), 0);
    p.finish();
    if (errors.size() != before) return nullptr;
    return asset;
}

std::shared_ptr<const SceneAsset> SceneLoader::parsePrefab(const std::string& file,
                                                           const ParseContext& ctx) {
    // A path that is refused or missing is an error at the field naming it; faults in the contents
    // are listed under the prefab's own file.
    const auto path = ctx.existingContentFile(file, "no content file \"" + file + "\"");
    if (!path) return nullptr;
    const size_t before = ctx.errors.size();
    auto doc = readJson(*path, file, ctx.errors);
    if (!doc) return nullptr;
    auto asset = std::make_shared<SceneAsset>();
    asset->name = path->stem().string();
    asset->file = file;
    Parser p{*asset, ctx.errors, ctx.contentRoot};
    // The placing scene's tree is complete by now, because prefab fields are read in its finish,
    // so "/..." paths can be resolved in it.
    p.host = &ctx.asset;
    // Reuses the include code with parent -1: the forms an included file may take work here too,
    // and its top objects become the roots.
    p.placeIncluded(*doc, file, -1, 0);
    p.finish();
    // A file with an empty object list gives nothing and no error, which leaves the field an empty
    // prefab.
    if (ctx.errors.size() != before || asset->roots.empty()) return nullptr;
    return asset;
}

std::shared_ptr<const SceneAsset> SceneLoader::parseInlinePrefab(const Json& object,
                                                                 const ParseContext& ctx) {
    const size_t before = ctx.errors.size();
    auto asset = std::make_shared<SceneAsset>();
    asset->file = ctx.file;
    Parser p{*asset, ctx.errors, ctx.contentRoot};
    p.host = &ctx.asset;
    // Starts from the field's own pointer, so errors name their place in the enclosing file.
    p.parseObject(object, -1, ctx.file, ctx.pointer, 0);
    p.finish();
    if (ctx.errors.size() != before || asset->roots.empty()) return nullptr;
    asset->name = asset->nodes[asset->roots.front()].name;
    return asset;
}

std::shared_ptr<SceneAsset> SceneLoader::parseFile(const std::filesystem::path& file,
                                                   const std::filesystem::path& contentRoot,
                                                   std::vector<ContentError>& errors) {
    std::error_code ec;
    auto rel = std::filesystem::relative(file, contentRoot, ec);
    // A file in the content folder is labelled by its path from there; one outside it, or without
    // a relative path, keeps the path given.
    const std::string label =
        (ec || rel.empty() || rel.native().starts_with("..")) ? file.string() : rel.string();
    auto json = readJson(file, label, errors);
    if (!json) return nullptr;
    return parseJson(*json, file.stem().string(), label, contentRoot, errors);
}

// ---- instantiation ---------------------------------------------------------------------

int SceneAsset::findNode(std::string_view path) const {
    while (path.starts_with('/')) path.remove_prefix(1);
    // -1 stands for the scene, so an empty path, or one of slashes alone, returns -1.
    int at = -1;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto& kids = at < 0 ? roots : nodes[at].children;
        int next = -1;
        for (int c : kids)
            if (nodes[c].name == part) {
                next = c;
                break;
            }
        // Unlike walk, this reports nothing and does not skip empty or "." parts: "Canvas//Panel"
        // looks for a child with an empty name and gives -1.
        if (next < 0) return -1;
        at = next;
    }
    return at;
}

std::string SceneAsset::nodePath(int node) const {
    std::string p;
    // Climbs to the root and puts names in front: for Panel below Canvas, first "Panel", then
    // "Canvas/Panel". A node of -1 gives an empty string.
    for (int n = node; n >= 0; n = nodes[n].parent)
        p = p.empty() ? nodes[n].name : nodes[n].name + "/" + p;
    return p;
}

namespace {

// The lists building a tree needs besides the objects, kept between builds on each thread.
// A reload builds every object again just after the old scene was freed; a large allocation
// then makes the allocator merge all of its small free blocks, which the new objects would
// otherwise have taken back as they were (about a tenth of a reload went on that).
struct BuildLists {
    std::vector<GameObject*> objects;  // by node index
    std::vector<Component*> made;      // the components made, node after node
    // Nodes with 2, 0 and 1 components give 0, 2, 2, so the component of node 2 is made[2].
    std::vector<size_t> firstMade;     // by node index: where its components start in `made`
};

// Lends this thread's spare lists (a build within a build gets fresh ones).
class BorrowedLists {
  public:
    // Takes the spare lists and leaves empty ones behind, so a nested build cannot overwrite lists
    // in use.
    BorrowedLists() : lists(std::exchange(spare(), {})) {}
    // The storage goes back with old pointers still in it, which may outlive their objects; build
    // therefore resets the lists before reading them.
    ~BorrowedLists() { spare() = std::move(lists); }
    BorrowedLists(const BorrowedLists&) = delete;
    BorrowedLists& operator=(const BorrowedLists&) = delete;
    BuildLists lists;

  private:
    static BuildLists& spare() {
        static thread_local BuildLists lists;
        return lists;
    }
};

}  // namespace

void SceneAsset::build(Scene& scene, GameObject* under,
                       std::vector<std::unique_ptr<GameObject>>& madeRoots,
                       std::vector<GameObject*>& tops) const {
    BorrowedLists borrowed;
    BuildLists& lists = borrowed.lists;
    InstanceContext ctx;
    ctx.objects = std::move(lists.objects);
    ctx.objects.assign(nodes.size(), nullptr);
    ctx.externals.reserve(externals.size());
    // The order must follow externals, because InstanceContext::object uses the number less
    // kExternalNode as the index here. A null entry leaves the reference empty.
    for (const auto& path : externals) ctx.externals.push_back(scene.find(path, true));
    std::vector<Component*>& made = lists.made;
    made.clear();
    lists.firstMade.resize(nodes.size());
    // Objects and components first, then field values (references may point anywhere).
    for (size_t i = 0; i < nodes.size(); ++i) {
        const NodeAsset& n = nodes[i];
        lists.firstMade[i] = made.size();
        auto obj = std::make_unique<GameObject>(n.name, &scene, 1 + n.components.size());
        GameObject* raw = obj.get();
        raw->activeSelf_ = n.active;
        if (n.parent >= 0) {
            GameObject* parent = ctx.objects[n.parent];
            raw->parent_ = parent;
            // Takes effect for the first child; later calls find the room already there.
            parent->children_.reserve(nodes[n.parent].children.size());
            parent->children_.push_back(std::move(obj));
        } else if (under) {
            raw->parent_ = under;
            // The parent's list owns the object, and tops keeps a plain pointer for going live and
            // for the return value.
            under->children_.push_back(std::move(obj));
            tops.push_back(raw);
        } else {
            madeRoots.push_back(std::move(obj));
        }
        ctx.objects[i] = raw;
        for (auto& ca : n.components) {
            // create was checked when the component was parsed. It returns an Object, hence the
            // cast, and ownership passes on to addComponent below.
            auto* comp = static_cast<Component*>(ca.type->create().release());
            comp->setEnabled(ca.enabled);
            raw->addComponent(std::unique_ptr<Component>(comp));
            made.push_back(comp);
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        const NodeAsset& n = nodes[i];
        GameObject* obj = ctx.objects[i];
        // Appliers run in stored order, so where two write the same field, the later one has the
        // last word.
        for (auto& apply : n.rect) apply(obj->rectTransform(), ctx);
        for (size_t c = 0; c < n.components.size(); ++c) {
            Component* comp = made[lists.firstMade[i] + c];
            for (auto& apply : n.components[c].fields) apply(*comp, ctx);
        }
    }
    // Handed back so that BorrowedLists keeps the grown storage for the next build.
    lists.objects = std::move(ctx.objects);
}

void SceneAsset::instantiateInto(Scene& scene, bool live) const {
    std::vector<std::unique_ptr<GameObject>> madeRoots;
    std::vector<GameObject*> tops;
    build(scene, nullptr, madeRoots, tops);
    // The roots are all in the scene before the first one goes live, so a hook run by one can
    // already find the others.
    for (auto& r : madeRoots) tops.push_back(scene.addRoot(std::move(r)));
    if (live)
        for (GameObject* r : tops) r->goLive();
}

GameObject* SceneAsset::instantiateUnder(GameObject& parent) const {
    // External paths are looked up in the parent's scene, so there has to be one; without roots,
    // tops.front() below would have no element.
    if (!parent.scene() || roots.empty()) return nullptr;
    std::vector<std::unique_ptr<GameObject>> unused;
    std::vector<GameObject*> tops;
    build(*parent.scene(), &parent, unused, tops);
    // Under a parent that is not live, the new objects are left as built.
    if (parent.live_)
        for (GameObject* t : tops) t->goLive();
    return tops.front();
}

// A Prefab without an asset, as after null or a failed parse, places nothing.
GameObject* Prefab::instantiate(GameObject& parent) const {
    return asset_ ? asset_->instantiateUnder(parent) : nullptr;
}

}  // namespace tricklet
