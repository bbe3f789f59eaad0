#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tricklet {

class Animator;
class Component;
class GameObject;
class PlayDriver;
class StageBase;
class StageManager;
struct SceneAsset;
struct TypeInfo;

// One problem found in the content, with the file and the JSON location it comes from.
struct Finding {
    std::string file;
    std::string pointer;
    std::string message;
    // Worth knowing, but nothing a player would meet as a fault (a stage not built yet).
    bool warning = false;
    std::string text() const;
};
size_t errorCount(const std::vector<Finding>& findings);

// Loads every scene (content/scenes/*.json) and every stage file (content/stages/*.json)
// and reports what would go wrong in play: what the scene loader rejects (references,
// fields, types, controllers, animation events, state behaviours), the animator
// parameters a script sets that its animator lacks, sprites that are neither an extracted
// icon nor an art file, and endings whose game-over ID lies outside their stage's count.
class ContentCheck {
  public:
    ContentCheck(std::filesystem::path contentRoot, std::filesystem::path iconDir);

    std::vector<Finding> run();
    int scenesChecked() const { return scenes_; }
    int stageFilesChecked() const { return stageFiles_; }

  private:
    void checkSceneFile(PlayDriver& player, const std::filesystem::path& file);
    void checkStandaloneStage(const std::string& label);
    void checkLoaded(PlayDriver& player, const std::string& sceneName, const SceneAsset& asset);
    void checkParameters(GameObject& root, const SceneAsset& asset);
    // What sets each animator's parameters: "kind name" per animator.
    using ParametersSet = std::map<const Animator*, std::set<std::string>>;
    void checkFieldParameters(Component& component, const TypeInfo& type, const std::string& file,
                              const std::string& pointer, ParametersSet& setOn);
    void checkScriptParameters(GameObject& object, const TypeInfo& type, const std::string& file,
                               const std::string& pointer, ParametersSet& setOn);
    void checkParametersRead(GameObject& object, ParametersSet& setOn);
    void checkEndings(GameObject& root, const SceneAsset& asset, bool catalogue);
    void checkStageList(StageManager& manager, const std::string& file, const std::string& pointer,
                        bool catalogue);
    void checkStageEndings(StageBase& stage, int id, const std::string& file,
                           const std::string& entry, bool catalogue);
    void checkHints();
    void checkItemTable();
    void checkSprites();
    void checkLayout();
    void add(std::string file, std::string pointer, std::string message);
    void warn(std::string file, std::string pointer, std::string message);

    std::filesystem::path root_;
    std::filesystem::path iconDir_;
    std::vector<Finding> findings_;
    std::set<std::string> includedFiles_;
    int scenes_ = 0;
    int stageFiles_ = 0;
};

}  // namespace tricklet
