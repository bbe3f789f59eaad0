#include "engine/render/TextureStore.h"

#include <atomic>

#include "engine/core/Runtime.h"

namespace tricklet {
namespace {
// The pictures of this run: a picture one run was sent is not there in the next.
struct Pictures {
    std::map<std::string, TextureStore::Entry> byName;
};
// Counted for the whole process, so that a renderer that outlives a run never takes a
// picture of the next one for one it has decoded already.
std::atomic<uint64_t> g_nextVersion{1};
}  // namespace

std::map<std::string, TextureStore::Entry>& TextureStore::entries() {
    return Runtime::current().state<Pictures>().byName;
}

void TextureStore::put(const std::string& name, std::vector<uint8_t> bytes) {
    entries()[name] = Entry{std::move(bytes), g_nextVersion++};
}

void TextureStore::remove(const std::string& name) {
    entries().erase(name);
}

const TextureStore::Entry* TextureStore::find(const std::string& name) {
    auto& all = entries();
    auto it = all.find(name);
    return it == all.end() ? nullptr : &it->second;
}

void TextureStore::clear() {
    entries().clear();
}

}  // namespace tricklet
