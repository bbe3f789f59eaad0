/*
 * Downloads a list of apps, finds the first whose ID is not among the installed packages and
 * offers it to the player. Control runs as a chain from start: OpenMyAppAdIfNotInstalled reads the
 * list into appInfos, CheckAppIsInstalled picks an entry, and ShowMyAppAd passes on its store
 * address and loads its picture. currentAppIndex links that chain to the buttons: it starts at -1,
 * is set when an app is chosen, and tells PushMyAppAd whose store page to open. A failed request
 * or a malformed list ends the chain with a log line.
 */
#include "game/promo/InstalledAppChecker.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextureStore.h"
#include "engine/services/PackageQuery.h"
#include "engine/services/UrlOpener.h"
#include "engine/settings/Settings.h"
#include "game/ads/AdManager.h"
#include "game/core/ProgressKeys.h"
#include "game/fx/AudioManager.h"
#include "game/promo/PromoList.h"

namespace tricklet {

void InstalledAppChecker::reflect(Reflect<InstalledAppChecker>& r) {
    r.field("ModalPanel", &InstalledAppChecker::ModalPanel)
        .field("rawImage", &InstalledAppChecker::rawImage)
        .field("currentAppIndex", &InstalledAppChecker::currentAppIndex);
    r.call("PushMyAppAd", &InstalledAppChecker::PushMyAppAd)
        .call("PushCloseBtn", &InstalledAppChecker::PushCloseBtn)
        .call("CheckAppIsInstalled", &InstalledAppChecker::CheckAppIsInstalled);
}

namespace {
void playButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->playSE("btn");
}
}  // namespace

std::string InstalledAppChecker::RequestURL() {
    std::string base = Settings::current().servers.promoBaseUrl;
    // The path below brings its own slash, so a base address written with or without a closing one
    // gives the same result.
    if (base.ends_with('/')) base.pop_back();
    // The id is the app's identifier and version run together (a.b.c1.2); every value is
    // encoded so an identifier or version can never add to the query.
    const std::string id = encodeQueryValue(Application::identifier() + Application::version());
    const bool japanese = Application::systemLanguage() == SystemLanguage::Japanese;
    return base + "/myAppAd/installedAppCheckerAd" + (japanese ? "?lang=ja&id=" : "?id=") + id;
}

void InstalledAppChecker::start() {
    Debug::log("InstalledAppChecker Start");
    startRoutine(OpenMyAppAdIfNotInstalled());
}

void InstalledAppChecker::onDestroy() {
    // An index from 0 up means an app was chosen, not that its picture arrived: ShowMyAppAd can
    // stop before storing it, so there may be nothing under this name.
    if (currentAppIndex >= 0) TextureStore::remove(kPictureName);
}

Routine InstalledAppChecker::OpenMyAppAdIfNotInstalled() {
    Debug::log("OpenMyAppAdIfNotInstalled called.");
    auto request = WebRequest::get(RequestURL());
    co_await request;
    Debug::log("Download JSON done.");
    if (!request->error().empty()) {
        Debug::logError("www error : " + request->error());
        co_return;
    }
    // A list that is not what it should be ends the promotion here, showing nothing.
    const auto doc = PromoList::parse(request->text());
    if (!doc) {
        Debug::log("InstalledAppChecker: " + doc.error());
        co_return;
    }
    Debug::log("JSON Parse done.");
    const auto listNum = PromoList::readHeader(doc.value());
    if (!listNum) {
        Debug::log("InstalledAppChecker: " + listNum.error());
        co_return;
    }
    Debug::log("listNum:" + std::to_string(listNum.value()));
    // A bad entry ends the promotion even though the good ones before it are already in appInfos,
    // because CheckAppIsInstalled is not reached from here.
    if (const Status read = PromoList::readEntries(doc.value(), listNum.value(), appInfos); !read) {
        Debug::log("InstalledAppChecker: " + read.error());
        co_return;
    }
    // No sorting is needed: an entry's priority is its place in the list, and entries are appended
    // in that order.
    std::string order = "appInfos(order by priority)\n";
    for (const AppInfo& app : appInfos) order += app.bundleId + "\n";
    Debug::log(order);
    CheckAppIsInstalled();
}

std::vector<std::string> InstalledAppChecker::GetAllPackageName() {
    PackageQuery::Result result = PackageQuery::current().installedPackages();
    // A failing query keeps what it collected: with nothing, every app counts as not
    // installed.
    if (!result.error.empty()) Debug::log(result.error);
    return std::move(result.packageNames);
}

// Starts the promotion for the first entry that is not installed and stops there, so one call
// promotes one app at most. With entries A, B and C and only A installed, B is chosen at index 1
// and C is not looked at. If the list is empty or every app is installed, currentAppIndex keeps
// its value and no panel opens.
void InstalledAppChecker::CheckAppIsInstalled() {
    const std::vector<std::string> installed = GetAllPackageName();
    for (size_t i = 0; i < appInfos.size(); ++i) {
        const std::string& id = appInfos[i].bundleId;
        if (std::find(installed.begin(), installed.end(), id) != installed.end()) {
            Debug::log(id + " is installed!");
            continue;
        }
        startRoutine(ShowMyAppAd(static_cast<int>(i)));
        return;
    }
}

Routine InstalledAppChecker::ShowMyAppAd(int index) {
    currentAppIndex = index;
    // A copy, so that it stays valid across the co_await below whatever happens to appInfos
    // meanwhile.
    const AppInfo app = appInfos[static_cast<size_t>(index)];
    Debug::log(app.bundleId + " is not installed.");
    // Handed over before the stage check and the download, so the store address is set even when
    // no picture gets shown.
    if (AdManager::HasInstance()) AdManager::Instance()->storeURL = app.androidUrl;
    if (PlayerPrefs::getInt(ProgressKeys::kPlayOkStage, 0) == 0) co_return;
    auto request = WebRequest::getPicture(app.imgUrl);
    co_await request;
    if (!request->error().empty()) {
        Debug::log("InstalledAppChecker: no picture for " + app.bundleId + ": " + request->error());
        co_return;
    }
    // The bytes are stored before the image is given their name, and the panel opens last, so it
    // comes up with its picture in place.
    TextureStore::put(kPictureName, request->bytes());
    if (rawImage) rawImage->texture = kPictureName;
    if (ModalPanel) ModalPanel->setActive(true);
}

void InstalledAppChecker::PushMyAppAd() {
    // With no app chosen the index is -1 and the press does nothing, not even close the panel.
    if (currentAppIndex < 0 || static_cast<size_t>(currentAppIndex) >= appInfos.size()) return;
    UrlOpener::current().openURL(appInfos[static_cast<size_t>(currentAppIndex)].androidUrl);
    playButtonSound();
    PushCloseBtn();
}

void InstalledAppChecker::PushCloseBtn() {
    playButtonSound();
    if (ModalPanel) ModalPanel->setActive(false);
}

}  // namespace tricklet
