#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tricklet {

// Pictures that arrive while the game runs (a downloaded banner), by the name a RawImage
// shows them under, kept for the run (the current Runtime). The bytes are an encoded picture
// (PNG); the renderer decodes them when first drawn and again after a `put` replaces them.
class TextureStore {
  public:
    struct Entry {
        std::vector<uint8_t> bytes;
        uint64_t version = 0;
    };
    static void put(const std::string& name, std::vector<uint8_t> bytes);
    static void remove(const std::string& name);
    static const Entry* find(const std::string& name);
    static void clear();

  private:
    static std::map<std::string, Entry>& entries();
};

}  // namespace tricklet
