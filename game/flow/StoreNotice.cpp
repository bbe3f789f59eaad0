/*
 * Turns the result of opening the preference store into one localized message, or an empty string
 * that the caller takes as nothing to show. The outcome decides first, and only a store that
 * opened normally goes on to the skipped-row check, so a single message comes out at most.
 */
#include "game/flow/StoreNotice.h"

#include <cstdlib>

#include "game/core/LanguageRule.h"

namespace tricklet {

namespace {
// The old file's place, shortened to "~/..." below the home folder so it fits the card.
std::string shownPath(const std::filesystem::path& path) {
    std::string text = path.string();
    const char* home = std::getenv("HOME");
    if (home && *home) {
        // The trailing slash makes only whole folder names match: with HOME as /home/me,
        // /home/me/save becomes ~/save, while /home/me2/save stays as it is. An unset or empty
        // HOME leaves the path in full.
        const std::string prefix = std::string(home) + "/";
        if (text.rfind(prefix, 0) == 0) text = "~/" + text.substr(prefix.size());
    }
    return text;
}
}  // namespace

std::string storeNoticeText(const PrefsOpenReport& report) {
    switch (report.outcome) {
        case PrefsOpenOutcome::MovedAside:
            return localText(
                       "保存されていた進行データを読み込めなかったため、新しいデータで始めます。"
                       "\n元のファイルはここに残してあります：\n",
                       "无法读取已保存的进度，已重新开始新的存档。\n原来的文件保留在：\n",
                       "Your saved progress could not be read, so a fresh save was "
                       "started.\nThe old file was kept as:\n") +
                   shownPath(report.movedTo);
        case PrefsOpenOutcome::ReadOnly:
            return localText(
                "進行データは読み込めましたが、いまは保存できません。\n今回のプレイ内容は残りません"
                "。",
                "已读取保存的进度，但目前无法保存。\n本次游戏的进度不会被保留。",
                "Your saved progress was read, but it cannot be saved right "
                "now.\nWhat you do in this session will not be kept.");
        case PrefsOpenOutcome::MemoryOnly:
            return localText(
                "いまはこの端末に進行データを保存できません。\n今回のプレイ内容は残りません。",
                "目前无法在此设备上保存进度。\n本次游戏的进度不会被保留。",
                "Progress cannot be saved on this device right now.\nWhat you do "
                "in this session will not be kept.");
        case PrefsOpenOutcome::Opened:
            break;
    }
    // Reached only after Opened: a read-only store with 3 skipped rows has already returned its
    // own message above.
    if (report.skippedRows > 0)
        return localText("進行データの一部を読み込めなかったため、その部分を除いて始めます。",
                         "部分已保存的进度无法读取，已将其略过。",
                         "Part of your saved progress could not be read and was left out.");
    return "";
}

}  // namespace tricklet
