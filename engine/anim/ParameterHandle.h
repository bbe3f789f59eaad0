#pragma once
#include <string_view>

namespace tricklet {

enum class ParameterType { Trigger, Bool, Int, Float };
const char* toString(ParameterType type);

// An animator parameter named once, with its type, where a script declares it:
//
//   static constexpr Trigger kSensei{"sensei"};
//   r.sets(kSensei);            // in reflect(): content-check holds the animator to it
//   animator->set(kSensei);     // in play
//
// The same constant serves both, so a misspelt handle does not compile and a misspelt
// name is a content-check finding (the animator has no such parameter).
template <ParameterType K>
struct ParameterHandle {
    static constexpr ParameterType type = K;
    std::string_view name;
    constexpr explicit ParameterHandle(std::string_view n) : name(n) {}
};

using Trigger = ParameterHandle<ParameterType::Trigger>;
using Bool = ParameterHandle<ParameterType::Bool>;
using Int = ParameterHandle<ParameterType::Int>;
using Float = ParameterHandle<ParameterType::Float>;

}  // namespace tricklet
