/*
 * Turns the JSON hint catalogue into one flat list, in file order. Reading goes on past a bad
 * entry: the entry is left out, an error with its place in the file is collected, and the good
 * ones are kept. loadHintCatalogue() hands the errors to its caller, while makeHintCatalogue()
 * takes the content root from the running engine and logs them.
 */
#include "game/hints/HintCatalogue.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/data/ContentList.h"

namespace tricklet {

namespace {

constexpr const char* kFile = "hints/catalogue.json";

// Missing, not a string and empty all count as absent; `out` is written only on success.
bool text(const Json& j, const char* key, std::string& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) return false;
    out = it->get<std::string>();
    return true;
}

void readStage(const Json& s, const std::string& at, std::vector<HintData>& out,
               std::vector<ContentError>& errors) {
    auto error = [&](const std::string& where, const std::string& message) {
        errors.push_back({kFile, where, message});
    };
    const auto stage = s.find("stage");
    const auto hints = s.find("hints");
    if (!s.is_object() || stage == s.end() || !stage->is_number_integer() || hints == s.end() ||
        !hints->is_array()) {
        // A stage with a wrong shape loses all its hints; a wrong hint further down loses only
        // itself.
        error(at, "a stage's entry is {\"stage\": N, \"title\": ..., \"hints\": [...]}");
        return;
    }
    for (size_t i = 0; i < hints->size(); ++i) {
        const Json& h = (*hints)[i];
        // For example "/stages/2/hints/0" is the third stage's first hint, counted by place in the
        // file and not by the numbers in it.
        const std::string where = at + "/hints/" + std::to_string(i);
        std::string ja, en, zh;
        const auto hint = h.is_object() ? h.find("hint") : h.end();
        if (!h.is_object() || hint == h.end() || !hint->is_number_integer()) {
            error(where, "a hint is {\"hint\": N, \"ja\": ..., \"en\": ..., \"zh\": ...}");
            continue;
        }
        if (!text(h, "ja", ja) || !text(h, "en", en) || !text(h, "zh", zh)) {
            error(where, "a hint has its text in ja, en and zh");
            continue;
        }
        // Repeated stage and hint numbers are not looked for: both entries are added.
        out.emplace_back(stage->get<int>(), hint->get<int>(), std::move(ja), std::move(en),
                         std::move(zh));
    }
}

}  // namespace

std::vector<HintData> loadHintCatalogue(const std::filesystem::path& contentRoot,
                                        std::vector<ContentError>& errors) {
    std::vector<HintData> list;
    const auto stages = readContentList(contentRoot, kFile, "stages",
                                        "the catalogue is {\"stages\": [...]}", errors);
    if (!stages) return list;
    // A starting capacity, not a limit.
    list.reserve(59);
    for (size_t i = 0; i < stages->size(); ++i)
        readStage((*stages)[i], "/stages/" + std::to_string(i), list, errors);
    return list;
}

std::vector<HintData> makeHintCatalogue() {
    const Engine* engine = Engine::tryCurrent();
    if (!engine) {
        Debug::logError("the hint catalogue is read from an engine's content; none is running");
        return {};
    }
    std::vector<ContentError> errors;
    auto list = loadHintCatalogue(engine->contentRoot(), errors);
    for (const auto& e : errors) Debug::logError(e.text());
    return list;
}

}  // namespace tricklet
