#include "engine/render/TextureStore.h"

namespace tricklet {
namespace {
uint64_t g_nextVersion = 1;
}

std::map<std::string, TextureStore::Entry>& TextureStore::entries() {
    static std::map<std::string, Entry> all;
    return all;
}

void TextureStore::put(const std::string& name, std::vector<uint8_t> bytes) {
    entries()[name] = Entry{std::move(bytes), g_nextVersion++};
}

void TextureStore::remove(const std::string& name) {
    entries().erase(name);
}

const TextureStore::Entry* TextureStore::find(const std::string& name) {
    auto it = entries().find(name);
    return it == entries().end() ? nullptr : &it->second;
}

void TextureStore::clear() {
    entries().clear();
}

}  // namespace tricklet
