/*
 * Turns the JSON of an animator controller into an AnimatorController and keeps the results loaded
 * from files in a cache. The work runs in one pass over shared state: parameters first, then
 * clips, then layers, because states look up clips by name and conditions look up parameters by
 * name. Names become indexes into the controller's lists on the way, so later stages rely on what
 * earlier ones have appended. Problems are collected as errors with a file and a JSON pointer, and
 * a single failure makes the whole result null. Loading by file name adds the cache, which
 * compares the time stamps of the source files before it hands out a stored controller.
 */
#include "engine/anim/ControllerParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Runtime.h"
#include "engine/data/JsonPointer.h"
#include "engine/data/Reflect.h"

namespace tricklet {

namespace {

// Parses one controller document; every error is reported and parsing goes on, so one
// run shows all the problems of a file.
class Parser {
  public:
    // The pointer is copied into root_ here because parseBehaviour later changes ctx.pointer for a
    // while. The context itself is held by reference and must outlive the parser.
    Parser(ParseContext& ctx) : ctx_(ctx), file_(ctx.file), root_(ctx.pointer) {}

    // Parses the whole document and returns null if anything was reported on the way, so a caller
    // gets either a complete controller or none. A document that is not an object ends at once;
    // other mistakes let the remaining parts be checked too.
    std::shared_ptr<AnimatorController> run(const Json& j) {
        out_ = std::make_shared<AnimatorController>();
        out_->file = ctx_.file;
        out_->sourceFiles.push_back(ctx_.file);
        if (!j.is_object()) {
            err("", "a controller is an object with \"parameters\", \"layers\" and \"clips\"");
            return nullptr;
        }
        // The whole document is walked before any value is read, so the later get<float>() calls
        // need no range check of their own. Shared clips are separate documents and get the same
        // walk in findOrLoadClip.
        checkFloats(j, "");
        // The layer keys are accepted here as well, since a controller without "layers" is itself
        // its one layer. This is why parseLayer skips its own key check for the top level.
        checkKeys(j, "", {"parameters", "layers", "clips", "default", "states", "transitions"});
        // Once "layers" is present, the top-level states would not be read at all, so mixing the
        // two forms is an error rather than a silent loss.
        if (j.contains("layers") &&
            (j.contains("states") || j.contains("transitions") || j.contains("default")))
            err("", "write the states either in \"layers\" or at the top level, not both");
        // Must come before the layers: conditionParameter finds a parameter by name in
        // out_->parameters and reports one that is not there yet.
        if (auto it = j.find("parameters"); it != j.end()) parseParameters(*it, "/parameters");
        // Also ahead of the layers, so that a state's clip name finds the controller's own clip
        // before findOrLoadClip turns to a shared file.
        if (auto it = j.find("clips"); it != j.end()) parseClips(*it, "/clips");
        if (auto it = j.find("layers"); it != j.end()) {
            if (!it->is_array() || it->empty()) {
                err("/layers", "expected a non-empty list of layers");
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    parseLayer((*it)[i], "/layers/" + std::to_string(i), false);
            }
        } else {
            // The short form: the document itself serves as the only layer, and its pointers have
            // no "/layers/0" in them.
            parseLayer(j, "", true);
        }
        // The partly filled controller is dropped here. The helpers may therefore leave gaps or
        // placeholder indexes in it, provided they have reported an error.
        if (failed_) return nullptr;
        return out_;
    }

  private:
    ParseContext& ctx_;
    std::string file_;  // the file being read: the controller's, or a shared clip's
    // JSON pointer put in front of each place passed to err() and of the pointers stored in the
    // result. It is the controller's place in its document, or empty while a shared clip is read.
    std::string root_;
    // The controller being built. Its parameters, clips, layers and track paths are only appended
    // to during a run, so an index handed out earlier stays valid.
    std::shared_ptr<AnimatorController> out_;
    // Kept apart from ctx_.errors because that list may already hold errors from before this run.
    // Code that lets others write to the list has to set this flag itself.
    bool failed_ = false;

    // Takes a place relative to root_: with root_ "/animator" and sub "/clips/run", the error
    // points to "/animator/clips/run". It does not stop anything, so the caller must still skip
    // the bad value.
    void err(const std::string& sub, const std::string& message) {
        failed_ = true;
        ctx_.errors.push_back({file_, root_ + sub, message});
    }

    // Times, values and defaults are kept as floats: a number past their range would turn
    // into an infinity that a clip then writes into a rectangle, so it is a content error.
    void checkFloats(const Json& j, const std::string& at) {
        // Integers are let through because even the largest 64-bit one, about 1.8e19, is well
        // inside the float range of about 3.4e38. A value such as 1e39 is reported.
        if (j.is_number_float()) {
            const double v = j.get<double>();
            if (v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max())
                err(at, "the number " + j.dump() + " is beyond what an animation value holds");
        } else if (j.is_array()) {
            for (size_t i = 0; i < j.size(); ++i) checkFloats(j[i], at + "/" + std::to_string(i));
        } else if (j.is_object()) {
            // Keys are escaped because "/" and "~" have a meaning of their own in a JSON pointer;
            // an unescaped clip name with a slash would read as two steps.
            for (auto it = j.begin(); it != j.end(); ++it)
                checkFloats(it.value(), at + "/" + escapePointer(it.key()));
        }
    }

    // Reports each key outside the known list, so a misspelt optional key is not silently ignored.
    // The callers have already made sure that j is an object.
    void checkKeys(const Json& j, const std::string& at, std::initializer_list<const char*> known) {
        for (auto& [key, value] : j.items()) {
            bool ok = false;
            for (const char* k : known) ok = ok || key == k;
            if (!ok) err(at + "/" + escapePointer(key), "unknown key \"" + key + "\"");
        }
    }

    // ---- parameters ----

    void parseParameters(const Json& j, const std::string& at) {
        // Each parameter comes in a short form, "speed": "float", or a long one, "speed": {"type":
        // "float", "default": 1}. Both end up as one AnimatorParameter whose place in the list is
        // the index that conditions store.
        if (!j.is_object()) {
            err(at,
                "expected an object of parameters: {\"name\": \"trigger\" | \"bool\" | \"int\" | "
                "\"float\"}");
            return;
        }
        for (auto& [name, value] : j.items()) {
            const std::string p = at + "/" + escapePointer(name);
            AnimatorParameter param;
            param.name = name;
            param.pointer = root_ + p;
            // In the short form the value is itself the type. The long form redirects both
            // pointers into the object, and a missing "type" becomes null, which the lookup below
            // treats like an unknown type.
            const Json* type = &value;
            const Json* def = nullptr;
            if (value.is_object()) {
                checkKeys(value, p, {"type", "default"});
                type = value.contains("type") ? &value["type"] : nullptr;
                def = value.contains("default") ? &value["default"] : nullptr;
            }
            static const std::map<std::string, ParameterType> kinds{
                {"trigger", ParameterType::Trigger},
                {"bool", ParameterType::Bool},
                {"int", ParameterType::Int},
                {"float", ParameterType::Float}};
            auto kind =
                type && type->is_string() ? kinds.find(type->get<std::string>()) : kinds.end();
            if (kind == kinds.end()) {
                err(p, "a parameter's type is \"trigger\", \"bool\", \"int\" or \"float\"");
                // A parameter without a usable type is not added, so conditions that name it are
                // reported as undeclared as well.
                continue;
            }
            param.type = kind->second;
            // The type has to be set before this call, which chooses the accepted JSON by it. A
            // bad default is reported but the parameter is still added, so the conditions that use
            // it can be checked.
            if (def) parseDefault(*def, p + "/default", param);
            out_->parameters.push_back(std::move(param));
        }
    }

    // Stores the default in the field that belongs to the parameter's type and leaves the others
    // alone. An int takes 5 but not 5.0, while a float takes either.
    void parseDefault(const Json& d, const std::string& at, AnimatorParameter& param) {
        switch (param.type) {
            case ParameterType::Trigger:
                err(at, "a trigger has no default (it starts unset)");
                break;
            case ParameterType::Bool:
                if (d.is_boolean())
                    param.defaultBool = d.get<bool>();
                else
                    err(at, "expected true or false");
                break;
            case ParameterType::Int:
                if (d.is_number_integer())
                    param.defaultInt = d.get<int>();
                else
                    err(at, "expected a whole number");
                break;
            case ParameterType::Float:
                if (d.is_number())
                    param.defaultFloat = d.get<float>();
                else
                    err(at, "expected a number");
                break;
        }
    }

    // ---- clips ----

    void parseClips(const Json& j, const std::string& at) {
        if (!j.is_object()) {
            err(at, "expected an object of clips by name");
            return;
        }
        for (auto& [name, value] : j.items()) {
            AnimationClip clip;
            clip.name = name;
            parseClip(value, at + "/" + escapePointer(name), clip);
            // Added even when parseClip reported errors, so that states naming this clip still
            // find it and do not go looking for a shared file.
            out_->clips.push_back(std::move(clip));
        }
    }

    // Fills a clip from the controller's own "clips" or from a shared file; the two differ only in
    // file_, root_ and at. It returns nothing, since errors are recorded through err() and a
    // faulty clip is still listed.
    void parseClip(const Json& j, const std::string& at, AnimationClip& clip) {
        if (!j.is_object()) {
            err(at, "a clip is an object with \"length\", \"tracks\" and \"events\"");
            return;
        }
        checkKeys(j, at, {"length", "loop", "tracks", "events"});
        // The length is required and may be 0, but not negative. It is read before the events
        // because parseEvent checks their times against it.
        if (auto it = j.find("length"); it != j.end() && it->is_number() && it->get<float>() >= 0)
            clip.length = it->get<float>();
        else
            err(at + "/length", "a clip needs a \"length\" in seconds (0 or more)");
        if (auto it = j.find("loop"); it != j.end()) {
            if (it->is_boolean())
                clip.loop = it->get<bool>();
            else
                err(at + "/loop", "expected true or false");
        }
        if (auto it = j.find("tracks"); it != j.end()) {
            if (!it->is_array()) {
                err(at + "/tracks", "expected a list of tracks");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    AnimationTrack track;
                    if (parseTrack((*it)[i], at + "/tracks/" + std::to_string(i), track))
                        clip.tracks.push_back(std::move(track));
                }
            }
        }
        if (auto it = j.find("events"); it != j.end()) {
            if (!it->is_array()) {
                err(at + "/events", "expected a list of events");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    AnimationEvent e;
                    if (parseEvent((*it)[i], at + "/events/" + std::to_string(i), clip, e))
                        clip.events.push_back(std::move(e));
                }
                // Events may be written in any order, unlike keys. The sort is stable, so events
                // at the same time keep their written order: a at 0.5, b at 0.2 and c at 0.5
                // become b, a, c.
                std::stable_sort(clip.events.begin(), clip.events.end(),
                                 [](const AnimationEvent& a, const AnimationEvent& b) {
                                     return a.time < b.time;
                                 });
            }
        }
    }

    // Gives each distinct path one index for the whole controller, so tracks of different clips
    // that move the same object share it. The three lists run in parallel and must grow together;
    // the pointer and file kept are those of the first track that used the path.
    int trackPath(const std::string& path, const std::string& pointer) {
        for (size_t i = 0; i < out_->trackPaths.size(); ++i)
            if (out_->trackPaths[i] == path) return static_cast<int>(i);
        out_->trackPaths.push_back(path);
        out_->trackPathPointers.push_back(pointer);
        out_->trackPathFiles.push_back(file_);
        return static_cast<int>(out_->trackPaths.size()) - 1;
    }

    // Reads one track and returns false if it must not be added to the clip. The order matters:
    // the property decides the width, and both decide how parseKey reads and stores a value.
    bool parseTrack(const Json& j, const std::string& at, AnimationTrack& t) {
        if (!j.is_object()) {
            err(at, "a track is an object with \"path\", \"property\" and \"keys\"");
            return false;
        }
        checkKeys(j, at, {"path", "property", "component", "interpolation", "keys"});
        t.pointer = root_ + at;
        std::string path;
        if (auto it = j.find("path"); it != j.end()) {
            if (!it->is_string()) {
                err(at + "/path",
                    "expected a path below the animator's object (\"\" for the object itself)");
                return false;
            }
            path = it->get<std::string>();
        }
        // Without a "path" the track acts on the animator's own object, just as with an empty one.
        // The stored pointer then names the track, since there is no "/path" to point to.
        t.path = trackPath(path, root_ + at + (j.contains("path") ? "/path" : ""));
        if (!trackProperty(j, at, t)) return false;
        // Number of floats each key takes in t.values: four for a colour, two for a position or
        // scale, one for the rest. Key i starts at i * width, so the third key of a position track
        // starts at 4.
        t.width =
            t.property == TrackProperty::Color ? 4
            : (t.property == TrackProperty::AnchoredPosition ||
               t.property == TrackProperty::LocalPosition || t.property == TrackProperty::Scale)
                ? 2
                : 1;
        const auto keys = j.find("keys");
        if (keys == j.end() || !keys->is_array() || keys->empty()) {
            err(at + "/keys", "a track needs a list of keys [{\"t\": seconds, \"v\": value}, ...]");
            return false;
        }
        bool ok = true;
        // parseKey stands before "&& ok" on purpose: the other way round, the first bad key would
        // keep the later ones from being checked.
        for (size_t i = 0; i < keys->size(); ++i)
            ok = parseKey((*keys)[i], at + "/keys/" + std::to_string(i), t) && ok;
        return ok;
    }

    // The track's property, how it moves between keys, and for "enabled" the component
    // type it switches.
    bool trackProperty(const Json& j, const std::string& at, AnimationTrack& t) {
        // "pos" is a second spelling of "anchoredPosition"; both give the same property, so
        // nothing after this lookup tells them apart.
        static const std::map<std::string, TrackProperty> props{
            {"active", TrackProperty::Active},
            {"anchoredPosition", TrackProperty::AnchoredPosition},
            {"pos", TrackProperty::AnchoredPosition},
            {"localPosition", TrackProperty::LocalPosition},
            {"rotation", TrackProperty::Rotation},
            {"scale", TrackProperty::Scale},
            {"alpha", TrackProperty::Alpha},
            {"color", TrackProperty::Color},
            {"sprite", TrackProperty::Sprite},
            {"raycastTarget", TrackProperty::RaycastTarget},
            {"enabled", TrackProperty::Enabled}};
        auto prop = j.contains("property") && j["property"].is_string()
                        ? props.find(j["property"].get<std::string>())
                        : props.end();
        if (prop == props.end()) {
            err(at + "/property",
                "a track's property is one of active, anchoredPosition (pos), localPosition, "
                "rotation, scale, "
                "alpha, color, sprite, raycastTarget, enabled");
            return false;
        }
        t.property = prop->second;
        // Needs t.property, which decides whether linear is allowed, and so follows the assignment
        // above.
        trackInterpolation(j, at, t);
        // An "enabled" track must name a registered type that is a component, and the type found
        // is stored in the track. For other properties a "component" key is reported, though the
        // track is still read to check its keys.
        if (t.property == TrackProperty::Enabled) {
            const auto it = j.find("component");
            const TypeInfo* type = it != j.end() && it->is_string()
                                       ? TypeRegistry::find(it->get<std::string>())
                                       : nullptr;
            if (!type || type->kind != TypeKind::Component) {
                err(at + "/component", "an \"enabled\" track names the component type it switches");
                return false;
            }
            t.component = type;
        } else if (j.contains("component")) {
            err(at + "/component", "only an \"enabled\" track names a component");
        }
        return true;
    }

    // Properties that cannot be blended step; the others are linear unless told to step.
    void trackInterpolation(const Json& j, const std::string& at, AnimationTrack& t) {
        // On/off values and sprite names have nothing in between: halfway between sprite 0 and
        // sprite 1 there is no sprite to show.
        const bool stepOnly =
            t.property == TrackProperty::Active || t.property == TrackProperty::Sprite ||
            t.property == TrackProperty::RaycastTarget || t.property == TrackProperty::Enabled;
        t.interpolation = stepOnly ? KeyInterpolation::Step : KeyInterpolation::Linear;
        if (auto it = j.find("interpolation"); it != j.end()) {
            // A value that is not a string becomes the empty string, matches neither word and ends
            // in the same error as a wrong word. "linear" is refused for a step-only property,
            // while "step" is accepted for it though it changes nothing.
            const std::string v = it->is_string() ? it->get<std::string>() : "";
            if (v == "step")
                t.interpolation = KeyInterpolation::Step;
            else if (v == "linear" && !stepOnly)
                t.interpolation = KeyInterpolation::Linear;
            else
                err(at + "/interpolation", stepOnly ? "this property only steps: \"step\""
                                                    : "expected \"step\" or \"linear\"");
        }
    }

    // Appends one key to the track, or reports it and leaves the track as it was. Values are
    // gathered in vals first and stored at the end, so times and values stay in step when a key is
    // refused.
    bool parseKey(const Json& k, const std::string& at, AnimationTrack& t) {
        if (!k.is_object() || !k.contains("t") || !k["t"].is_number() || !k.contains("v")) {
            err(at, "a key is {\"t\": seconds, \"v\": value}");
            return false;
        }
        checkKeys(k, at, {"t", "v"});
        const float time = k["t"].get<float>();
        // Times may repeat but not go back: 0, 0.5, 0.5 is accepted, 0, 0.5, 0.4 is not. The
        // comparison is with the last key that was stored, so a refused key does not affect the
        // next one.
        if (time < 0 || (!t.times.empty() && time < t.times.back())) {
            err(at + "/t", "keys are in time order, from 0 on");
            return false;
        }
        const Json& v = k["v"];
        float vals[4] = {0, 0, 0, 0};
        switch (t.property) {
            case TrackProperty::Active:
            case TrackProperty::RaycastTarget:
            case TrackProperty::Enabled:
                if (!v.is_boolean()) return keyError(at, "true or false");
                vals[0] = v.get<bool>() ? 1.f : 0.f;
                break;
            case TrackProperty::Rotation:
            case TrackProperty::Alpha:
                if (!v.is_number()) return keyError(at, "a number");
                vals[0] = v.get<float>();
                break;
            case TrackProperty::AnchoredPosition:
            case TrackProperty::LocalPosition:
            case TrackProperty::Scale:
                // A single number scales both axes alike: 2 is stored as 2, 2. Positions must be
                // given as a pair.
                if (t.property == TrackProperty::Scale && v.is_number()) {
                    vals[0] = vals[1] = v.get<float>();
                } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
                    vals[0] = v[0].get<float>();
                    vals[1] = v[1].get<float>();
                } else {
                    return keyError(at, "a pair of numbers [x, y]");
                }
                break;
            case TrackProperty::Color: {
                Color c;
                if (!parseColor(v, c))
                    return keyError(at, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
                vals[0] = c.r, vals[1] = c.g, vals[2] = c.b, vals[3] = c.a;
                break;
            }
            case TrackProperty::Sprite:
                if (!v.is_string())
                    return keyError(at, "a sprite name (\"icon:NAME\" or \"art:PATH\")");
                // A name does not fit in the float list, so the key holds its index in t.strings.
                // The size is taken before the push: the third sprite key stores 2 and its name
                // lands at strings[2].
                vals[0] = static_cast<float>(t.strings.size());
                t.strings.push_back(v.get<std::string>());
                break;
        }
        t.times.push_back(time);
        // Only the first t.width entries are copied. An alpha track with three keys thus has 3
        // values and a colour track with three keys has 12.
        t.values.insert(t.values.end(), vals, vals + t.width);
        return true;
    }

    // Reports a value of the wrong kind at the key's "v" and returns false, so that parseKey can
    // report and leave in one statement.
    bool keyError(const std::string& at, const std::string& kind) {
        err(at + "/v", "expected " + kind);
        return false;
    }

    // Reads one timed call of a clip and returns false if it must not be added. The clip is passed
    // in for its length, which parseClip has read by then.
    bool parseEvent(const Json& j, const std::string& at, const AnimationClip& clip,
                    AnimationEvent& e) {
        if (!j.is_object() || !j.contains("t") || !j["t"].is_number() || !j.contains("call") ||
            !j["call"].is_string() || j["call"].get<std::string>().empty()) {
            err(at,
                "an event is {\"t\": seconds, \"call\": \"operation\", \"arg\": optional value}");
            return false;
        }
        checkKeys(j, at, {"t", "call", "arg"});
        e.time = j["t"].get<float>();
        e.operation = j["call"].get<std::string>();
        e.pointer = root_ + at;
        // The small margin allows for rounding at the very end of the clip. In a clip of 0.5
        // seconds an event at 0.5 is accepted and one at 0.6 is an error.
        if (e.time < 0 || e.time > clip.length + 1e-6f) {
            err(at + "/t", "an event's time lies within its clip (0 to " +
                               fmt::format("{}", clip.length) + " s)");
            return false;
        }
        // The JSON type chooses the argument's type: 3 becomes an int and 3.0 a float. A whole
        // number that does not fit 32 bits, such as 3000000000, is refused rather than turned into
        // a float. Null, lists and objects are refused too.
        if (auto it = j.find("arg"); it != j.end()) {
            if (it->is_string())
                e.arg = CallArg::ofString(it->get<std::string>());
            else if (it->is_number_integer() && it->get<long long>() >= INT32_MIN &&
                     it->get<long long>() <= INT32_MAX)
                e.arg = CallArg::ofInt(it->get<int>());
            else if (it->is_number_float())
                e.arg = CallArg::ofFloat(it->get<float>());
            else if (it->is_boolean())
                e.arg = CallArg::ofBool(it->get<bool>());
            else {
                err(at + "/arg",
                    "an event's argument is a string, a whole number, a number or true/false");
                return false;
            }
        }
        return true;
    }

    // ---- layers ----

    void parseLayer(const Json& j, const std::string& at, bool topLevel) {
        AnimatorLayer layer;
        // Unnamed layers are numbered by the layers already stored: after one named layer, an
        // unnamed second one is called "Layer 1".
        layer.name = topLevel ? "Base Layer" : "Layer " + std::to_string(out_->layers.size());
        if (!j.is_object()) {
            err(at, "a layer is an object with \"states\", \"default\" and \"transitions\"");
            return;
        }
        if (!topLevel) {
            checkKeys(j, at, {"name", "default", "states", "transitions"});
            if (auto it = j.find("name"); it != j.end() && it->is_string())
                layer.name = it->get<std::string>();
        }
        const auto states = j.find("states");
        if (states == j.end() || !states->is_object() || states->empty()) {
            err(at + "/states", "a layer needs an object of states by name");
            return;
        }
        // All states are read before "default" and "transitions", since both refer to states by
        // name and are stored as indexes into this list.
        for (auto& [name, value] : states->items()) {
            AnimatorState s;
            s.name = name;
            parseState(value, at + "/states/" + escapePointer(name), s);
            // Added even if parseState reported errors, so that a faulty state does not make each
            // transition to it look like a wrong name.
            layer.states.push_back(std::move(s));
        }
        // A layer with one state may leave "default" out, and defaultState then keeps its initial
        // value. With several states the choice has to be written down.
        if (auto it = j.find("default"); it != j.end()) {
            const int d = it->is_string() ? layer.findState(it->get<std::string>()) : -1;
            if (d < 0)
                err(at + "/default", "the default state must be one of the layer's states");
            else
                layer.defaultState = d;
        } else if (layer.states.size() > 1) {
            err(at + "/default", "a layer with several states names its \"default\" state");
        }
        if (auto it = j.find("transitions"); it != j.end()) {
            if (!it->is_array()) {
                err(at + "/transitions", "expected a list of transitions");
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    parseTransition((*it)[i], at + "/transitions/" + std::to_string(i), layer);
            }
        }
        out_->layers.push_back(std::move(layer));
    }

    // Reads a state's clip, speed, loop flag and behaviours; each may be left out. A state without
    // a clip, or with a null one, is valid.
    void parseState(const Json& j, const std::string& at, AnimatorState& s) {
        if (!j.is_object()) {
            err(at,
                "a state is an object: {\"clip\": name, \"speed\": 1, \"loop\": false, "
                "\"behaviours\": [...]}");
            return;
        }
        checkKeys(j, at, {"clip", "speed", "loop", "behaviours"});
        if (auto it = j.find("clip"); it != j.end() && !it->is_null()) {
            // -2 marks a value that is not a string and is reported on the next line. -1 comes
            // from findOrLoadClip, which has reported it already, so no second error is added.
            s.clip = it->is_string() ? findOrLoadClip(it->get<std::string>(), at + "/clip") : -2;
            if (s.clip == -2) err(at + "/clip", "expected the name of a clip");
            // The state takes over its clip's loop flag, and a "loop" of its own, read further
            // down, overrides it. The order must stay: a looping clip in a state with "loop":
            // false has to end up not looping.
            if (s.clip >= 0) s.loop = out_->clips[s.clip].loop;
        }
        if (auto it = j.find("speed"); it != j.end()) {
            if (it->is_number() && it->get<float>() >= 0)
                s.speed = it->get<float>();
            else
                err(at + "/speed", "expected a number, 0 or more");
        }
        if (auto it = j.find("loop"); it != j.end()) {
            if (it->is_boolean())
                s.loop = it->get<bool>();
            else
                err(at + "/loop", "expected true or false");
        }
        if (auto it = j.find("behaviours"); it != j.end()) {
            if (!it->is_array()) {
                err(at + "/behaviours", "expected a list of state behaviours");
                return;
            }
            for (size_t i = 0; i < it->size(); ++i)
                parseBehaviour((*it)[i], at + "/behaviours/" + std::to_string(i), s);
        }
    }

    // Looks up the behaviour's registered type and prepares its fields, without creating a
    // behaviour here. The prototype keeps the type and the prepared field values.
    void parseBehaviour(const Json& j, const std::string& at, AnimatorState& s) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            err(at, "a state behaviour needs a \"type\"");
            return;
        }
        const std::string name = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::find(name);
        // A type without a create function is refused too, along with types of another kind.
        if (!type || type->kind != TypeKind::StateBehaviour || !type->create) {
            err(at + "/type", type ? "\"" + name + "\" is not a state behaviour"
                                   : "unknown state behaviour type \"" + name + "\"" +
                                         TypeRegistry::kNotRegisteredHint);
            return;
        }
        BehaviourPrototype proto;
        proto.type = type;
        const std::string saved = ctx_.pointer;
        for (auto& [key, value] : j.items()) {
            if (key == "type") continue;
            // The type's own fields take the place of a fixed key list, so an unknown key is found
            // here and checkKeys is not needed.
            const FieldInfo* f = type->findField(key);
            if (!f) {
                err(at + "/" + escapePointer(key), name + " has no field \"" + key + "\"");
                continue;
            }
            // prepare() is given the context and not this parser, so its errors bypass err().
            // Comparing the count before and after is what carries them over into failed_.
            const size_t before = ctx_.errors.size();
            // Points the context at this field while prepare() runs. It is put back after the
            // loop, which has no early return, so later users of the context see their own place
            // again.
            ctx_.pointer = root_ + at + "/" + escapePointer(key);
            auto applier = f->prepare(value, ctx_);
            if (ctx_.errors.size() != before) failed_ = true;
            // A field without a prepared value is left out of the prototype.
            if (applier) proto.fields.push_back(std::move(*applier));
        }
        ctx_.pointer = saved;
        s.behaviours.push_back(std::move(proto));
    }

    // A state's clip: one of the controller's own "clips", or else the shared clip
    // clips/NAME.json, read once per controller. -1 (reported) when neither exists.
    int findOrLoadClip(const std::string& name, const std::string& at) {
        // Finds the controller's own clips first, so they win over a shared file of the same name.
        // It also finds shared clips loaded for an earlier state, which is how each is added only
        // once.
        if (const int c = out_->findClip(name); c >= 0) return c;
        const std::string label = "clips/" + name + ".json";
        // A context with the place of the state's "clip" value, used to look up the file.
        ParseContext where{ctx_.asset, ctx_.errors, ctx_.contentRoot, -1,
                           file_,      root_ + at,  ctx_.host};
        std::error_code ec;
        // An empty name never reaches the file lookup and ends in the "no clip named" error below.
        const auto path = name.empty() ? std::nullopt : where.contentFile(label);
        if (!path || !std::filesystem::is_regular_file(*path, ec)) {
            err(at, "no clip named \"" + name + "\" in \"clips\", and no shared clip " + label);
            return -1;
        }
        const size_t before = ctx_.errors.size();
        auto json = SceneLoader::readJson(*path, label, ctx_.errors);
        if (!json) {
            // readJson writes straight to the error list, so failed_ has to be set by hand when
            // the list has grown.
            failed_ = failed_ || ctx_.errors.size() != before;
            return -1;
        }
        AnimationClip clip;
        clip.name = name;
        clip.file = label;
        // While the shared clip is read, errors and stored pointers must refer to its own file,
        // starting at that file's root. Both members are put back right after parseClip; otherwise
        // the rest of the controller would be reported under the clip's name.
        const std::string savedFile = file_, savedRoot = root_;
        file_ = label;
        root_ = "";
        checkFloats(*json, "");
        parseClip(*json, "", clip);
        file_ = savedFile;
        root_ = savedRoot;
        // Listing the clip as a source lets ControllerParser::load stamp it, so a change to the
        // shared clip also makes the cached controller stale.
        out_->sourceFiles.push_back(label);
        out_->clips.push_back(std::move(clip));
        return static_cast<int>(out_->clips.size()) - 1;
    }

    // Turns a state name into its index in the layer. -1 stands for "any", which is accepted only
    // where allowAny is set, and -2 for a reference that was already reported. For "from", the
    // word "any" has this meaning even if a state bears that name.
    int stateRef(const Json& j, const std::string& at, const AnimatorLayer& layer, bool allowAny) {
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            if (allowAny && name == "any") return -1;
            const int s = layer.findState(name);
            if (s >= 0) return s;
            err(at, "no state named \"" + name + "\" in layer \"" + layer.name + "\"");
        } else {
            err(at, allowAny ? "expected a state name or \"any\"" : "expected a state name");
        }
        return -2;
    }

    // Reads one transition and files it in the layer. The transition itself is stored once in
    // layer.transitions; the state it leaves, or the fromAny list, holds only its index.
    void parseTransition(const Json& j, const std::string& at, AnimatorLayer& layer) {
        if (!j.is_object()) {
            err(at,
                "a transition is {\"from\": state or \"any\", \"to\": state, \"when\": [...], "
                "\"exitTime\": t}");
            return;
        }
        checkKeys(j, at, {"from", "to", "when", "exitTime", "toSelf"});
        AnimatorTransition t;
        // A missing "from" gets the same -2 as a bad one, so the single test near the end drops
        // both.
        t.from = j.contains("from") ? stateRef(j["from"], at + "/from", layer, true) : -2;
        if (!j.contains("from"))
            err(at + "/from", "a transition says where it starts (a state or \"any\")");
        t.to = j.contains("to") ? stateRef(j["to"], at + "/to", layer, false) : -2;
        if (!j.contains("to")) err(at + "/to", "a transition says which state it goes to");
        if (auto it = j.find("exitTime"); it != j.end()) {
            if (it->is_number() && it->get<float>() >= 0) {
                t.hasExitTime = true;
                t.exitTime = it->get<float>();
            } else {
                err(at + "/exitTime",
                    "expected a normalised time (1 is the end of the clip), 0 or more");
            }
        }
        if (auto it = j.find("toSelf"); it != j.end()) {
            if (it->is_boolean())
                t.toSelf = it->get<bool>();
            else
                err(at + "/toSelf", "expected true or false");
        }
        if (auto it = j.find("when"); it != j.end()) {
            if (!it->is_array()) {
                err(at + "/when", "expected a list of conditions");
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    parseCondition((*it)[i], at + "/when/" + std::to_string(i), t);
            }
        }
        // An exit time alone is enough, and so is a condition alone. An empty "when" list counts
        // as no condition.
        if (t.conditions.empty() && !t.hasExitTime && j.contains("to"))
            err(at,
                "a transition needs a condition (\"when\") or an \"exitTime\", or it would fire "
                "every frame");
        // Drops a transition with an unusable end, which was reported above. After this line from
        // is -1 or a valid state index and to is a valid state index, so the lookup in
        // layer.states below stays in range.
        if (t.from < -1 || t.to < 0) return;
        // The index is taken before the push, so it is the place the transition is about to get.
        // The lists of indexes keep the order in which the transitions were written.
        const int index = static_cast<int>(layer.transitions.size());
        if (t.from < 0)
            layer.fromAny.push_back(index);
        else
            layer.states[t.from].transitions.push_back(index);
        layer.transitions.push_back(std::move(t));
    }

    // Adds one condition to the transition, or none if it was refused. The parameter is found
    // first, because its type decides which further keys and comparisons are allowed.
    void parseCondition(const Json& j, const std::string& at, AnimatorTransition& t) {
        if (!j.is_object()) {
            err(at,
                "a condition is {\"trigger\": name}, {\"bool\": name, \"is\": true}, "
                "{\"int\": name, \"equals\" | \"notEquals\" | \"greater\" | \"less\": n} or "
                "{\"float\": name, \"greater\" | \"less\": x}");
            return;
        }
        AnimatorCondition c;
        ParameterType type{};
        if (!conditionParameter(j, at, c.parameter, type)) return;
        switch (type) {
            case ParameterType::Trigger:
                checkKeys(j, at, {"trigger"});
                c.op = ConditionOp::If;
                break;
            case ParameterType::Bool:
                if (!boolCondition(j, at, c)) return;
                break;
            case ParameterType::Int:
            case ParameterType::Float:
                if (!comparison(j, at, type == ParameterType::Int, c)) return;
                break;
        }
        t.conditions.push_back(c);
    }

    // The declared parameter a condition names, and its type.
    bool conditionParameter(const Json& j, const std::string& at, int& p, ParameterType& type) {
        static const std::map<std::string, ParameterType> kinds{{"trigger", ParameterType::Trigger},
                                                                {"bool", ParameterType::Bool},
                                                                {"int", ParameterType::Int},
                                                                {"float", ParameterType::Float}};
        std::string kindKey;
        // With several kind keys the last one in map order wins, so {"bool": "a", "trigger": "b"}
        // is read as a trigger. The key check for that kind then reports "bool" as unknown, so the
        // mix does not pass.
        for (auto& [key, value] : kinds)
            if (j.contains(key)) kindKey = key;
        if (kindKey.empty() || !j[kindKey].is_string()) {
            err(at,
                "a condition names its parameter: {\"trigger\" | \"bool\" | \"int\" | \"float\": "
                "name, ...}");
            return false;
        }
        const std::string name = j[kindKey].get<std::string>();
        p = out_->findParameter(name);
        if (p < 0) {
            err(at + "/" + kindKey,
                "the condition names \"" + name + "\", which \"parameters\" does not declare");
            return false;
        }
        type = kinds.at(kindKey);
        // The kind written in the condition must match the declaration, even between int and
        // float. Without this the operators would be chosen for one type and the value read as
        // another.
        if (out_->parameters[p].type != type) {
            err(at + "/" + kindKey, "\"" + name + "\" is declared as a " +
                                        toString(out_->parameters[p].type) + ", not a " +
                                        toString(type));
            return false;
        }
        return true;
    }

    // {"bool": name, "is": true | false}; "is" left out means true.
    bool boolCondition(const Json& j, const std::string& at, AnimatorCondition& c) {
        checkKeys(j, at, {"bool", "is"});
        const auto is = j.find("is");
        if (is != j.end() && !is->is_boolean()) {
            err(at + "/is", "expected true or false");
            return false;
        }
        c.op = is == j.end() || is->get<bool>() ? ConditionOp::If : ConditionOp::IfNot;
        return true;
    }

    // An int or float parameter against one threshold.
    bool comparison(const Json& j, const std::string& at, bool isInt, AnimatorCondition& c) {
        if (isInt)
            checkKeys(j, at, {"int", "equals", "notEquals", "greater", "less"});
        else
            checkKeys(j, at, {"float", "greater", "less"});
        static const std::map<std::string, ConditionOp> ops{{"equals", ConditionOp::Equals},
                                                            {"notEquals", ConditionOp::NotEqual},
                                                            {"greater", ConditionOp::Greater},
                                                            {"less", ConditionOp::Less}};
        int found = 0;
        // The loop runs over all the operators and counts the matches, so that both none and two
        // are caught below. A range such as more than 1 and less than 5 therefore takes two
        // conditions in "when".
        for (auto& [key, op] : ops) {
            if (!j.contains(key)) continue;
            ++found;
            const Json& v = j[key];
            if (isInt ? !v.is_number_integer() : !v.is_number()) {
                err(at + "/" + key, isInt ? "expected a whole number" : "expected a number");
                return false;
            }
            c.op = op;
            c.threshold = v.get<float>();
        }
        if (found != 1) {
            err(at, isInt ? "an int condition has one of \"equals\", \"notEquals\", "
                            "\"greater\", \"less\""
                          : "a float condition has one of \"greater\", \"less\"");
            return false;
        }
        return true;
    }
};

// One cached controller together with what is needed to tell whether its files have changed since.
struct CacheEntry {
    // Every file it was read from, with its time stamp then.
    std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>> stamps;
    std::shared_ptr<const AnimatorController> controller;

    // True while each source file still has the stamp it was stored with. A file that is missing
    // or cannot be read counts as changed, so the controller is parsed again and the problem gets
    // reported.
    bool fresh() const {
        for (const auto& [path, stamp] : stamps) {
            std::error_code ec;
            if (std::filesystem::last_write_time(path, ec) != stamp || ec) return false;
        }
        return true;
    }
};

// The controller files parsed in this run, by path. Each run keeps its own: a file
// rewritten between two runs within its time stamp's grain is read again.
struct ControllerCache {
    // Held for the lookup and for the store, but not while a file is parsed. Two threads may thus
    // parse the same file at once, in which case the later store replaces the earlier one.
    std::mutex guard;  // a scene may be parsed on a thread of its own (SceneManager::parseAhead)
    std::map<std::string, CacheEntry> entries;
};

ControllerCache& cache() {
    return Runtime::current().state<ControllerCache>();
}

}  // namespace

// Parses JSON that is already in memory and does not touch the cache. The context's file and
// pointer give the place that errors are reported at.
std::shared_ptr<const AnimatorController> ControllerParser::parse(const Json& json,
                                                                  ParseContext& ctx) {
    Parser p(ctx);
    return p.run(json);
}

// Returns the controller of a content file, from the cache if its files are unchanged. Null means
// that it could not be read or had errors; such a result is not stored, so the next call tries
// again and reports again.
std::shared_ptr<const AnimatorController> ControllerParser::load(const std::string& relative,
                                                                 ParseContext& ctx) {
    const auto path = ctx.existingContentFile(
        relative, "no controller file \"" + relative + "\" in the content folder");
    if (!path) return nullptr;
    // Normalised so that different spellings of a path share one entry: "anim/../hero.json" and
    // "hero.json" give the same key. This works on the text of the path alone and does not follow
    // links.
    const std::string key = path->lexically_normal().string();
    ControllerCache& parsed = cache();
    {
        const std::lock_guard lock(parsed.guard);
        if (auto it = parsed.entries.find(key); it != parsed.entries.end() && it->second.fresh())
            return it->second.controller;
    }
    auto json = SceneLoader::readJson(*path, relative, ctx.errors);
    if (!json) return nullptr;
    // The file is parsed on its own: behaviour fields that name objects have no scene here.
    SceneAsset none;
    // The pointer is empty because the controller is the root of its own file, unlike one written
    // inside another document.
    ParseContext own{none, ctx.errors, ctx.contentRoot, -1, relative, "", nullptr};
    auto controller = parse(*json, own);
    if (controller) {
        CacheEntry entry;
        entry.controller = controller;
        bool stamped = true;
        std::error_code ec;
        // sourceFiles holds the controller's file and each shared clip it loaded, as paths
        // relative to the content folder.
        for (const auto& file : controller->sourceFiles) {
            const auto source = ctx.contentRoot / file;
            const auto stamp = std::filesystem::last_write_time(source, ec);
            stamped = stamped && !ec;
            entry.stamps.emplace_back(source, stamp);
        }
        // If a stamp could not be read, the controller is still returned but not stored, since a
        // later call could not tell whether it is out of date.
        if (stamped) {
            const std::lock_guard lock(parsed.guard);
            // Replaces a stale entry under the same key. Users of the former controller keep it
            // alive through their own shared_ptr.
            parsed.entries[key] = std::move(entry);
        }
    }
    return controller;
}

// Makes the next load of each file parse it again. Controllers already handed out stay valid, as
// the cache only gives up its own share of them.
void ControllerParser::clearCache() {
    ControllerCache& parsed = cache();
    const std::lock_guard lock(parsed.guard);
    parsed.entries.clear();
}

}  // namespace tricklet
