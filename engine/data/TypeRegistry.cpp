/*
 * Keeps one process-wide table of types, reachable by name and by C++ type, and answers questions
 * about their fields, calls and bases. Adding a type stores just its builder; the first lookup
 * that reaches the entry runs it and keeps the resulting TypeInfo, so later lookups return the
 * same pointer. The TypeInfo queries look at their own data first, then go back through the
 * registry for their bases, which may build those in turn. A base without an entry is passed over.
 */
#include "engine/data/TypeRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/core/EngineTypes.h"

namespace tricklet {

const char* toString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
        case ArgKind::Bool:
            return "a bool";
    }
    return "?";
}

namespace {
struct Entry {
    std::string name;
    std::type_index type;
    TypeRegistry::Builder build;
    std::unique_ptr<TypeInfo> info;
    bool building = false;
};
// entries owns the objects and the maps hold plain pointers to them; each Entry sits behind its
// own unique_ptr, so its address stays the same when the vector grows. The transparent std::less<>
// lets byName be searched with a string_view without making a string.
struct Registry {
    std::vector<std::unique_ptr<Entry>> entries;
    std::map<std::string, Entry*, std::less<>> byName;
    std::unordered_map<std::type_index, Entry*> byType;
};
Registry& registry() {
    static Registry r;
    return r;
}
// The engine's own types come first, before anything else is added or looked up.
Registry& registryWithEngineTypes() {
    static bool started = false;
    if (!started) {
        started = true;  // first: the engine's list adds through here
        registerEngineTypes();
    }
    return registry();
}
// Runs the builder on first need. The building flag breaks a cycle: if a builder looks up its own
// type, the inner call finds the flag set and info still empty, and returns null instead of
// running the builder again.
const TypeInfo* built(Entry* e) {
    if (!e) return nullptr;
    if (!e->info && !e->building) {
        e->building = true;
        auto info = std::make_unique<TypeInfo>();
        info->name = e->name;
        info->type = e->type;
        e->build(*info);
        e->info = std::move(info);
        e->building = false;
    }
    return e->info.get();
}
}  // namespace

bool TypeRegistry::add(std::string name, std::type_index type, Builder build) {
    auto& r = registryWithEngineTypes();
    // A list run twice (two hosts in one process) adds nothing new.
    if (auto it = r.byName.find(name); it != r.byName.end() && it->second->type == type)
        return false;
    auto entry = std::make_unique<Entry>(Entry{name, type, build, nullptr});
    r.byName[name] = entry.get();
    r.byType[type] = entry.get();
    r.entries.push_back(std::move(entry));
    return true;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto& r = registryWithEngineTypes();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : built(it->second);
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
    auto& r = registryWithEngineTypes();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : built(it->second);
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (auto& e : registryWithEngineTypes().entries) out.push_back(built(e.get()));
    return out;
}

// Goes depth first through the bases in their listed order, so a field declared here hides one of
// the same name further up.
const FieldInfo* TypeInfo::findField(std::string_view field) const {
    for (auto& f : fields)
        if (f.name == field) return &f;
    for (auto& b : bases)
        if (const TypeInfo* base = TypeRegistry::find(b))
            if (const FieldInfo* f = base->findField(field)) return f;
    return nullptr;
}

const CallInfo* TypeInfo::findCall(std::string_view call) const {
    for (auto& c : calls)
        if (c.name == call) return &c;
    for (auto& b : bases)
        if (const TypeInfo* base = TypeRegistry::find(b))
            if (const CallInfo* c = base->findCall(call)) return c;
    return nullptr;
}

bool TypeInfo::isA(std::type_index other) const {
    if (type == other) return true;
    for (auto& b : bases) {
        // Compared before the lookup, so that a base with no entry of its own still counts.
        if (b == other) return true;
        if (const TypeInfo* base = TypeRegistry::find(b))
            if (base->isA(other)) return true;
    }
    return false;
}

// Unlike findCall this hides nothing: a name declared both here and in a base reaches fn twice,
// this type's own first.
void TypeInfo::forEachCall(const std::function<void(const CallInfo&)>& fn) const {
    for (auto& c : calls) fn(c);
    for (auto& b : bases)
        if (const TypeInfo* base = TypeRegistry::find(b)) base->forEachCall(fn);
}

std::vector<ParameterUse> TypeInfo::allParameters() const {
    std::vector<ParameterUse> out = parameters;
    for (auto& b : bases)
        if (const TypeInfo* base = TypeRegistry::find(b))
            for (auto& p : base->allParameters()) out.push_back(p);
    return out;
}

// The pointers lead into the parameterFields of this object and of its registered bases, so they
// hold only while those vectors stay unchanged.
std::vector<const ParameterField*> TypeInfo::allParameterFields() const {
    std::vector<const ParameterField*> out;
    for (auto& f : parameterFields) out.push_back(&f);
    for (auto& b : bases)
        if (const TypeInfo* base = TypeRegistry::find(b))
            for (auto* f : base->allParameterFields()) out.push_back(f);
    return out;
}

void TypeInfo::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
    for (auto& f : fields) fn(f);
    for (auto& b : bases)
        if (const TypeInfo* base = TypeRegistry::find(b)) base->forEachField(fn);
}

}  // namespace tricklet
