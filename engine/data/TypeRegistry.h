#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace tricklet {

using Json = nlohmann::json;
class GameObject;
struct ParseContext;
struct InstanceContext;
class CloneMap;

// The argument of an operation called by name (animation events, delayed calls).
enum class ArgKind { None, Int, Float, String, Bool };
const char* toString(ArgKind kind);

struct CallArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    static CallArg ofInt(int v) {
        CallArg a;
        a.kind = ArgKind::Int;
        a.i = v;
        a.f = static_cast<float>(v);
        return a;
    }
    static CallArg ofFloat(float v) {
        CallArg a;
        a.kind = ArgKind::Float;
        a.f = v;
        return a;
    }
    static CallArg ofString(std::string v) {
        CallArg a;
        a.kind = ArgKind::String;
        a.s = std::move(v);
        return a;
    }
    static CallArg ofBool(bool v) {
        CallArg a;
        a.kind = ArgKind::Bool;
        a.b = v;
        return a;
    }
};

struct CallInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Object&, const CallArg&)> invoke;
    // Whether an argument of `given` kind can be passed (an int serves a float operation).
    bool accepts(ArgKind given) const {
        return given == arg || (arg == ArgKind::Float && given == ArgKind::Int);
    }
};

// Applies one prepared field value to a freshly made object.
using FieldApplier = std::function<void(Object& target, const InstanceContext& ctx)>;

struct FieldInfo {
    std::string name;
    std::string kind;  // "an integer", "a reference to Image", ... for messages
    // A reference the type cannot work without: the scene must name it, and not as null.
    bool required = false;
    // Checks a JSON value and turns it into an applier; on failure it reports through ctx
    // and returns nothing.
    std::function<std::optional<FieldApplier>(const Json&, ParseContext&)> prepare;
    // Carries the live value of `source` over to `target` (same type) when an object is
    // copied at run time; references into the copied tree follow the copy.
    std::function<void(Object& target, const Object& source, const CloneMap& map)> copy;
};

enum class TypeKind { Component, StateBehaviour, Other };

// An animator parameter that a script sets from its own code ("trigger", "bool", "int",
// "float"), declared with its registration so content checks can hold the animator to it.
struct ParameterUse {
    std::string name;
    std::string kind;
};

// A field whose value (written in the scene) names a parameter that the component sets on
// the animator another of its fields refers to: TapTrigger's "trigger" on its "animator".
struct ParameterField {
    std::string field;
    std::string kind;  // "trigger", "bool", "int", "float"
    std::string animatorField;
    // The name the live component holds, and the object of its animator (or nothing).
    std::function<std::string(const Object&)> name;
    std::function<const Object*(const Object&)> animator;
};

// What the engine knows of a component (or state behaviour) type: its name in content, how
// to make one, its fields by name, and the operations that may be called by name.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::Other;
    std::vector<std::type_index> bases;
    std::function<std::unique_ptr<Object>()> create;  // empty for abstract bases
    std::vector<FieldInfo> fields;
    std::vector<CallInfo> calls;
    std::vector<ParameterUse> parameters;
    std::vector<ParameterField> parameterFields;

    // The animator parameters this type's code (with its bases') sets.
    std::vector<ParameterUse> allParameters() const;
    // The fields by which scene data names parameters this type sets (with its bases').
    std::vector<const ParameterField*> allParameterFields() const;
    const FieldInfo* findField(std::string_view field) const;
    const CallInfo* findCall(std::string_view call) const;
    bool isA(std::type_index other) const;
    // Every operation, this type's own first, then its bases'.
    void forEachCall(const std::function<void(const CallInfo&)>& fn) const;
    void forEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

class TypeRegistry {
  public:
    // Said after an unknown type's name in content errors.
    static constexpr const char* kNotRegisteredHint =
        " (no registered type has that name; a new type goes in its library's type list, "
        "such as registerGameTypes())";
    using Builder = void (*)(TypeInfo&);
    static bool add(std::string name, std::type_index type, Builder build);
    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* find(std::type_index type);
    // The type of a live object (its dynamic type).
    static const TypeInfo* typeOf(const Object& object) {
        return find(std::type_index(typeid(object)));
    }
    template <class T>
    static const TypeInfo* of() {
        return find(std::type_index(typeid(T)));
    }
    static std::vector<const TypeInfo*> all();
};

}  // namespace tricklet
