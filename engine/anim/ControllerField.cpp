/*
 * Reads an animator's controller field in two stages. Parsing loads the controller or reads it
 * inline, then binds it to the scene: track paths become node indexes, and tracks and events are
 * checked against the components found there. Applying turns those node indexes into object
 * references for one instance. Both stages keep the nodes in trackPaths order, because tracks
 * refer to their path by index.
 */
#include "engine/anim/ControllerField.h"

#include "engine/anim/ControllerParser.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

namespace {

// Climbs the parent links from the node until it meets the ancestor or a negative parent. A node
// counts as below itself: with parents 5 -> 2 -> 0, node 5 is below 2, and so is 2, but 0 is not.
bool isAtOrBelow(const SceneAsset& asset, int node, int ancestor) {
    for (int n = node; n >= 0; n = asset.nodes[n].parent)
        if (n == ancestor) return true;
    return false;
}

// What a track needs on its object, or nothing when every object will do.
std::optional<std::pair<std::vector<std::type_index>, std::string>> trackNeeds(
    const AnimationTrack& t) {
    switch (t.property) {
        case TrackProperty::Alpha:
            return std::make_pair(
                std::vector<std::type_index>{typeid(CanvasGroup), typeid(Graphic)},
                std::string("a CanvasGroup or a Graphic (Image, RawImage, Text)"));
        case TrackProperty::Color:
        case TrackProperty::RaycastTarget:
            return std::make_pair(std::vector<std::type_index>{typeid(Graphic)},
                                  std::string("a Graphic (Image, RawImage, Text)"));
        case TrackProperty::Sprite:
            return std::make_pair(std::vector<std::type_index>{typeid(Image)},
                                  std::string("an Image"));
        case TrackProperty::Enabled:
            // The needed type comes from the track itself, so an Enabled track must have its
            // component set.
            return std::make_pair(std::vector<std::type_index>{t.component->type},
                                  "a " + t.component->name);
        default:
            return std::nullopt;
    }
}

void checkEvents(const AnimatorController& c, ParseContext& ctx) {
    const NodeAsset& node = ctx.asset.nodes[ctx.node];
    for (auto& clip : c.clips) {
        for (auto& e : clip.events) {
            // Several components may share an operation name, and one that accepts the argument is
            // enough. If all of them refuse it, the message names the last one tried, since each
            // refusal overwrites the text.
            bool found = false, accepted = false;
            std::string takes;
            for (auto& comp : node.components) {
                const CallInfo* call = comp.type ? comp.type->findCall(e.operation) : nullptr;
                if (!call) continue;
                found = true;
                if (call->accepts(e.arg.kind))
                    accepted = true;
                else
                    takes = comp.type->name + "." + e.operation + " takes " + toString(call->arg);
            }
            if (!found)
                ctx.errors.push_back({c.fileOf(clip), e.pointer + "/call",
                                      "no component on \"" + ctx.asset.nodePath(ctx.node) +
                                          "\" (the animator's object) has an operation \"" +
                                          e.operation + "\""});
            else if (!accepted)
                ctx.errors.push_back(
                    {c.fileOf(clip), e.pointer + "/arg",
                     "the event passes " + std::string(toString(e.arg.kind)) + ", but " + takes});
        }
    }
}

}  // namespace

std::vector<int> bindController(const AnimatorController& c, ParseContext& ctx) {
    std::vector<int> nodes(c.trackPaths.size(), -1);
    // Must come before checkEvents, which indexes the node list with ctx.node unchecked.
    if (ctx.node < 0 || ctx.node >= static_cast<int>(ctx.asset.nodes.size())) return nodes;
    for (size_t i = 0; i < c.trackPaths.size(); ++i) {
        // Tracks stay below the animator's object, so never lead into a placing scene.
        ParseContext at{ctx.asset, ctx.errors,          ctx.contentRoot,
                        ctx.node,  c.trackPathFiles[i], c.trackPathPointers[i],
                        nullptr};
        // Resolved in a context that carries the path's own file and pointer, so an error points
        // to where the track is written, which may be a shared clip.
        const auto n = at.resolvePath(c.trackPaths[i]);
        if (!n) continue;
        if (!isAtOrBelow(ctx.asset, *n, ctx.node)) {
            at.error("the track path \"" + c.trackPaths[i] +
                     "\" leads out of the animator's object \"" + ctx.asset.nodePath(ctx.node) +
                     "\"; tracks animate the object and what lies below it");
            continue;
        }
        nodes[i] = *n;
    }
    for (auto& clip : c.clips) {
        for (auto& t : clip.tracks) {
            const int n = nodes[t.path];
            // Paths that failed above are still -1, and there is no object to check their tracks
            // against.
            if (n < 0) continue;
            const auto needs = trackNeeds(t);
            if (!needs) continue;
            bool ok = false;
            // Any one of the listed types will do: an alpha track passes with just a CanvasGroup
            // or just a Graphic.
            for (auto& type : needs->first) ok = ok || ctx.nodeHasComponent(n, type);
            if (!ok)
                ctx.errors.push_back({c.fileOf(clip), t.pointer + "/property",
                                      std::string("a \"") + toString(t.property) +
                                          "\" track needs " + needs->second + " on \"" +
                                          ctx.asset.nodePath(n) + "\""});
        }
    }
    checkEvents(c, ctx);
    return nodes;
}

// Returns false only for JSON that is neither string nor object. A controller that fails to load
// returns true with `out` untouched.
bool FieldCodec<ControllerAsset>::parse(const Json& j, ParseContext& ctx, Parsed& out) {
    std::shared_ptr<const AnimatorController> controller;
    if (j.is_string()) {
        controller = ControllerParser::load(j.get<std::string>(), ctx);
    } else if (j.is_object()) {
        ParseContext inline_ = ctx;
        controller = ControllerParser::parse(j, inline_);
    } else {
        return false;
    }
    if (!controller) return true;  // its problems are reported
    auto bound = std::make_shared<Bound>();
    bound->controller = controller;
    bound->nodes = bindController(*controller, ctx);
    out = std::move(bound);
    return true;
}

void FieldCodec<ControllerAsset>::apply(ControllerAsset& d, const Parsed& p,
                                        const InstanceContext& ic) {
    d = {};
    if (!p) return;
    d.controller = p->controller;
    d.pathObjects.reserve(p->nodes.size());
    // Adds an entry even for -1 to keep the indexes aligned: nodes {4, -1, 7} give three entries,
    // and skipping the -1 would hand the third path's object to the second.
    for (int n : p->nodes) d.pathObjects.emplace_back(ic.object(n));
}

}  // namespace tricklet
