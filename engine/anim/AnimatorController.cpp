/*
 * Turns the names of states, parameters and clips into indexes, and parameter types into words.
 * The lookups scan in stored order and compare names exactly, so the first of two equal names wins
 * and -1 means no match.
 */
#include "engine/anim/AnimatorController.h"

namespace tricklet {

const char* toString(ParameterType type) {
    switch (type) {
        case ParameterType::Trigger:
            return "trigger";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
    }
    // Reached when the value is none of the four cases above.
    return "?";
}

int AnimatorLayer::findState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findClip(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace tricklet
