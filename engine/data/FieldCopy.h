#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reactive/ReactiveProperty.h"

namespace tricklet {

// While an object tree is copied: each original object and component of the tree, and its
// copy. A reference into the copied tree points at the copy's counterpart; a reference to
// anything outside it keeps its target.
class CloneMap {
  public:
    void add(const Object& original, Object& copy) { map_[&original] = &copy; }
    template <class T>
    T* remap(T* original) const {
        if (!original) return nullptr;
        const auto it = map_.find(static_cast<const Object*>(original));
        return it == map_.end() ? original : dynamic_cast<T*>(it->second);
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

// How a registered field's live value is carried over to a copy. Plain values are assigned;
// specialise it for a field type that holds references.
template <class V, class = void>
struct FieldCopy {
    static void copy(V& d, const V& s, const CloneMap&) { d = s; }
};

template <class U>
struct FieldCopy<Ref<U>> {
    static void copy(Ref<U>& d, const Ref<U>& s, const CloneMap& map) {
        d = Ref<U>(map.remap(s.get()));
    }
};

template <class V>
struct FieldCopy<std::vector<V>> {
    static void copy(std::vector<V>& d, const std::vector<V>& s, const CloneMap& map) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCopy<V>::copy(d[i], s[i], map);
    }
};

template <class V>
struct FieldCopy<ReactiveProperty<V>> {
    static void copy(ReactiveProperty<V>& d, const ReactiveProperty<V>& s, const CloneMap& map) {
        V value{};
        FieldCopy<V>::copy(value, s.value(), map);
        d.setValue(std::move(value));
    }
};

}  // namespace tricklet
