#pragma once
#include <cfloat>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeName.h"
#include "engine/data/FieldCopy.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"

namespace tricklet {

// How a field's JSON value is checked at parse time (`parse` into `Parsed`) and written into
// a new object (`apply`). Specialise it for a new field type.
template <class V, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    using Parsed = bool;
    static std::string kind() { return "true or false"; }
    static bool parse(const Json& j, ParseContext&, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
    static void apply(bool& d, const bool& p, const InstanceContext&) { d = p; }
};

template <>
struct FieldCodec<int> {
    using Parsed = int;
    static std::string kind() { return "a whole number"; }
    static bool parse(const Json& j, ParseContext&, int& out) {
        if (!j.is_number_integer()) return false;
        const auto v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    static void apply(int& d, const int& p, const InstanceContext&) { d = p; }
};

template <>
struct FieldCodec<float> {
    using Parsed = float;
    static std::string kind() { return "a number"; }
    static bool parse(const Json& j, ParseContext&, float& out) {
        // A double beyond a float's range would turn into infinity.
        if (!j.is_number() || std::fabs(j.get<double>()) > FLT_MAX) return false;
        out = j.get<float>();
        return true;
    }
    static void apply(float& d, const float& p, const InstanceContext&) { d = p; }
};

template <>
struct FieldCodec<double> {
    using Parsed = double;
    static std::string kind() { return "a number"; }
    static bool parse(const Json& j, ParseContext&, double& out) {
        if (!j.is_number()) return false;
        out = j.get<double>();
        return true;
    }
    static void apply(double& d, const double& p, const InstanceContext&) { d = p; }
};

template <>
struct FieldCodec<std::string> {
    using Parsed = std::string;
    static std::string kind() { return "a string"; }
    static bool parse(const Json& j, ParseContext&, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
    static void apply(std::string& d, const std::string& p, const InstanceContext&) { d = p; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Parsed = E;
    static std::string kind() { return "a whole number (" + typeName<E>() + ")"; }
    static bool parse(const Json& j, ParseContext&, E& out) {
        if (!j.is_number_integer()) return false;
        out = static_cast<E>(j.get<int>());
        return true;
    }
    static void apply(E& d, const E& p, const InstanceContext&) { d = p; }
};

template <>
struct FieldCodec<Vec2> {
    using Parsed = Vec2;
    static std::string kind() { return "a pair of numbers [x, y]"; }
    static bool parse(const Json& j, ParseContext& ctx, Vec2& out) {
        return j.is_array() && j.size() == 2 && FieldCodec<float>::parse(j[0], ctx, out.x) &&
               FieldCodec<float>::parse(j[1], ctx, out.y);
        return true;
    }
    static void apply(Vec2& d, const Vec2& p, const InstanceContext&) { d = p; }
};

// "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] from 0 to 1.
bool parseColor(const Json& j, Color& out);

template <>
struct FieldCodec<Color> {
    using Parsed = Color;
    static std::string kind() { return "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])"; }
    static bool parse(const Json& j, ParseContext&, Color& out) { return parseColor(j, out); }
    static void apply(Color& d, const Color& p, const InstanceContext&) { d = p; }
};

template <class U>
struct FieldCodec<Ref<U>> {
    using Parsed = int;  // the node, -1 for none
    static std::string kind() {
        if constexpr (std::is_same_v<U, GameObject>)
            return "a path to an object (or null)";
        else
            return "a path to an object with a " + typeName<U>() + " (or null)";
    }
    static bool parse(const Json& j, ParseContext& ctx, int& out) {
        if (j.is_null()) {
            out = -1;
            return true;
        }
        if (!j.is_string()) return false;
        const auto node = ctx.resolvePath(j.get<std::string>());
        if (!node) {
            out = -2;  // reported already
            return true;
        }
        if constexpr (!std::is_same_v<U, GameObject> && !std::is_same_v<U, RectTransform>) {
            if (!ctx.nodeHasComponent(*node, typeid(U))) {
                ctx.error("the object at \"" + j.get<std::string>() + "\" has no " + typeName<U>());
                out = -2;
                return true;
            }
        }
        out = *node;
        return true;
    }
    static void apply(Ref<U>& d, const int& p, const InstanceContext& ic) {
        GameObject* o = ic.object(p);
        if (!o) {
            d.reset();
        } else if constexpr (std::is_same_v<U, GameObject>) {
            d = Ref<U>(o);
        } else {
            d = Ref<U>(o->getComponent<U>());
        }
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    using Parsed = std::vector<typename FieldCodec<V>::Parsed>;
    static std::string kind() { return "a list of " + FieldCodec<V>::kind(); }
    static bool parse(const Json& j, ParseContext& ctx, Parsed& out) {
        if (!j.is_array()) return false;
        const std::string base = ctx.pointer;
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            typename FieldCodec<V>::Parsed item{};
            ctx.pointer = base + "/" + std::to_string(i);
            if (!FieldCodec<V>::parse(j[i], ctx, item)) {
                ctx.error("expected " + FieldCodec<V>::kind());
                ok = false;
            }
            out.push_back(std::move(item));
        }
        ctx.pointer = base;
        (void)ok;  // item errors are reported above, each with its own pointer
        return true;
    }
    static void apply(std::vector<V>& d, const Parsed& p, const InstanceContext& ic) {
        d.clear();
        d.resize(p.size());
        for (size_t i = 0; i < p.size(); ++i) FieldCodec<V>::apply(d[i], p[i], ic);
    }
};

// An observable value starts at the scene's value, written as the plain value.
template <class V>
struct FieldCodec<ReactiveProperty<V>> {
    using Parsed = typename FieldCodec<V>::Parsed;
    static std::string kind() { return FieldCodec<V>::kind(); }
    static bool parse(const Json& j, ParseContext& ctx, Parsed& out) {
        return FieldCodec<V>::parse(j, ctx, out);
    }
    static void apply(ReactiveProperty<V>& d, const Parsed& p, const InstanceContext& ic) {
        V value{};
        FieldCodec<V>::apply(value, p, ic);
        d.setValue(std::move(value));
    }
};

namespace detail {
template <class M>
struct IsReference : std::false_type {};
template <class U>
struct IsReference<Ref<U>> : std::true_type {};
template <class U>
struct IsReference<std::vector<Ref<U>>> : std::true_type {};

template <class A>
constexpr ArgKind argKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else
        static_assert(
            sizeof(A) == 0,
            "an operation called by name takes no argument, or one int, float, bool or string");
}
template <class A>
decltype(auto) argValue(const CallArg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return a.i;
    else if constexpr (std::is_same_v<D, float>)
        return a.kind == ArgKind::Int ? static_cast<float>(a.i) : a.f;
    else if constexpr (std::is_same_v<D, bool>)
        return a.b;
    else
        return (a.s);
}
}  // namespace detail

// The one registration of a type's fields (by their names in content) and of the
// operations that animation events and delayed calls may call by name.
template <class T>
class Reflect {
  public:
    explicit Reflect(TypeInfo& info) : info_(info) {}

    template <class B>
    Reflect& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.bases.emplace_back(typeid(B));
        return *this;
    }

    template <class M, class C>
    Reflect& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        info_.fields.push_back(makeField(std::move(name), member, false));
        return *this;
    }

    // A reference (or list of references) the type cannot work without: a scene that
    // leaves it out, or writes null, is a content error with its file and place, so the
    // code may use it without testing it first.
    template <class M, class C>
    Reflect& required(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        static_assert(detail::IsReference<M>::value,
                      "only references (Ref<T> or lists of them) are required");
        info_.fields.push_back(makeField(std::move(name), member, true));
        return *this;
    }

    // A string field naming a parameter of the animator in `animatorField`, which the
    // type sets (TapTrigger's trigger): content-check holds the animator to it.
    template <class Handle, class C, class A>
    Reflect& parameterField(std::string name, std::string C::*member, Ref<A> C::*animatorField,
                            std::string animatorFieldName) {
        field(name, member);
        ParameterField p;
        p.field = std::move(name);
        p.kind = toString(Handle::type);
        p.animatorField = std::move(animatorFieldName);
        p.name = [member](const Object& o) { return static_cast<const T&>(o).*member; };
        p.animator = [animatorField](const Object& o) -> const Object* {
            return (static_cast<const T&>(o).*animatorField).get();
        };
        info_.parameterFields.push_back(std::move(p));
        return *this;
    }

    // A parameter of fixed name that the type sets on the animator in `animatorField`
    // (the scene picks the animator, the code the parameter): content-check holds that
    // animator to it as it does for parameterField.
    template <class Handle, class C, class A>
    Reflect& setsOn(const Handle& handle, Ref<A> C::*animatorField, std::string animatorFieldName) {
        ParameterField p;
        p.field = animatorFieldName;
        p.kind = toString(Handle::type);
        p.animatorField = std::move(animatorFieldName);
        p.name = [name = std::string(handle.name)](const Object&) { return name; };
        p.animator = [animatorField](const Object& o) -> const Object* {
            return (static_cast<const T&>(o).*animatorField).get();
        };
        info_.parameterFields.push_back(std::move(p));
        return *this;
    }

    template <class R, class C>
    Reflect& call(std::string name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        info_.calls.push_back(
            CallInfo{std::move(name), ArgKind::None,
                     [fn](Object& o, const CallArg&) { (static_cast<T&>(o).*fn)(); }});
        return *this;
    }

    template <class R, class C, class A>
    Reflect& call(std::string name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        info_.calls.push_back(
            CallInfo{std::move(name), detail::argKindOf<A>(), [fn](Object& o, const CallArg& a) {
                         (static_cast<T&>(o).*fn)(detail::argValue<A>(a));
                     }});
        return *this;
    }

    // Animator parameters the type's code sets, by the handles it sets them with
    // (Trigger, Bool, Int, Float; see engine/anim/ParameterHandle.h).
    template <class... Handles>
    Reflect& sets(const Handles&... handles) {
        (info_.parameters.push_back({std::string(handles.name), toString(Handles::type)}), ...);
        return *this;
    }

  private:
    template <class M, class C>
    static FieldInfo makeField(std::string name, M C::*member, bool required) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldCodec<M>::kind();
        f.required = required;
        f.copy = [member](Object& target, const Object& source, const CloneMap& map) {
            FieldCopy<M>::copy(static_cast<T&>(target).*member,
                               static_cast<const T&>(source).*member, map);
        };
        f.prepare = [member, kind = f.kind, required, field = f.name](
                        const Json& j, ParseContext& ctx) -> std::optional<FieldApplier> {
            if (required && (j.is_null() || (j.is_array() && j.empty()))) {
                ctx.error("\"" + field + "\" is required: expected " + kind + ", not " +
                          (j.is_null() ? "null" : "an empty list"));
                return std::nullopt;
            }
            if (required && j.is_array())
                for (size_t i = 0; i < j.size(); ++i)
                    if (j[i].is_null()) {
                        ctx.error("\"" + field + "\" is required: no entry may be null",
                                  "/" + std::to_string(i));
                        return std::nullopt;
                    }
            typename FieldCodec<M>::Parsed parsed{};
            if (!FieldCodec<M>::parse(j, ctx, parsed)) {
                ctx.error("expected " + kind);
                return std::nullopt;
            }
            return FieldApplier(
                [member, parsed = std::move(parsed)](Object& o, const InstanceContext& ic) {
                    FieldCodec<M>::apply(static_cast<T&>(o).*member, parsed, ic);
                });
        };
        return f;
    }
    TypeInfo& info_;
};

template <class T>
concept HasOwnReflect = requires(Reflect<T>& r) {
    T::reflect(r);
};

template <class T>
void buildTypeInfo(TypeInfo& info) {
    static_assert(HasOwnReflect<T>,
                  "a registered type declares `static void reflect(Reflect<T>&)`");
    if constexpr (requires { T::kTypeKind; })
        info.kind = T::kTypeKind;
    else if constexpr (std::is_base_of_v<Component, T>)
        info.kind = TypeKind::Component;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
    Reflect<T> r(info);
    T::reflect(r);
}

template <class T>
bool registerType(const char* name) {
    return TypeRegistry::add(name, typeid(T), &buildTypeInfo<T>);
}

}  // namespace tricklet

// A library's types are made known to content by the one list of their library
// (registerEngineTypes() in engine/core/EngineTypes.cpp, registerGameTypes() in
// game/GameTypes.cpp, registerDesktopTypes() in backends/desktop/DesktopTypes.cpp): the
// libraries are static, and a linker keeps no object file that nothing refers to, so a
// registration left to a static initialiser there would vanish without a word. A test or a
// benchmark program (whose own object files are all linked) may still register a type of its
// own with this line in its .cpp.
#ifdef TRICKLET_LIBRARY_SOURCE
#define TRICKLET_REGISTER(Type)                                                  \
    static_assert(false, "TRICKLET_REGISTER(" #Type                              \
                         "): a library's types are registered in its list; add " \
                         "registerType<" #Type ">(\"" #Type                      \
                         "\") (and its #include) to "                            \
                         "game/GameTypes.cpp (engine: engine/core/EngineTypes.cpp)")
#else
#define TRICKLET_REGISTER(Type)                                     \
    [[maybe_unused]] static const bool tricklet_registered_##Type = \
        ::tricklet::registerType<Type>(#Type)
#endif
