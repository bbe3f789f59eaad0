#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ParameterHandle.h"
#include "engine/data/TypeRegistry.h"

namespace tricklet {

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0;
    std::string pointer;  // where it is declared, for messages
};

enum class ConditionOp { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    int parameter = 0;
    ConditionOp op = ConditionOp::If;
    float threshold = 0;  // ints compare exactly: their thresholds are whole numbers
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;   // normalised: 1 is the end of the clip's first play
    bool toSelf = false;  // a from-any transition may re-enter the state it leaves
};

// A state behaviour as content describes it: its type and prepared field values. Each
// animator makes its own instances from it.
struct BehaviourPrototype {
    const TypeInfo* type = nullptr;
    std::vector<FieldApplier> fields;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // -1: an empty state
    float speed = 1;
    bool loop = false;
    std::vector<BehaviourPrototype> behaviours;
    std::vector<int> transitions;  // into the layer's transitions, in written order
};

struct AnimatorLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> fromAny;  // into `transitions`, checked before the current state's own

    int findState(std::string_view state) const;
};

// The parsed, checked form of an animator controller: parameters, layers of states and
// transitions, and the clips they play. Shared by every animator that names the same file.
struct AnimatorController {
    std::string file;  // the content file (or the scene file for an inline controller)
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimationClip> clips;
    // The distinct object paths that tracks animate, relative to the animator's object,
    // with where each is first written (for messages).
    std::vector<std::string> trackPaths;
    std::vector<std::string> trackPathPointers;
    std::vector<std::string> trackPathFiles;
    // The files the controller was read from (its own, the shared clips it plays).
    std::vector<std::string> sourceFiles;

    int findParameter(std::string_view name) const;
    int findClip(std::string_view name) const;
    // The file that holds a clip (the controller's, or the shared clip's own).
    const std::string& fileOf(const AnimationClip& clip) const {
        return clip.file.empty() ? file : clip.file;
    }
};

}  // namespace tricklet
