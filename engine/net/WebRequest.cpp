#include "engine/net/WebRequest.h"

#include "engine/core/Runtime.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/UrlSplit.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/services/Reachability.h"

namespace tricklet {

namespace {
struct LiveConfig {
    WebRequest::Config config;
};
WebRequest::Config& liveConfig() {
    return Runtime::current().state<LiveConfig>().config;
}
}  // namespace

void WebRequest::configure(const Config& config) {
    liveConfig() = config;
}

WebRequest::Config WebRequest::configFrom(const Settings::Net& net, bool offline) {
    Config c;
    c.offline = offline;
    c.connectTimeout = net.connectTimeout;
    c.timeout = net.timeout;
    c.maxDocumentBytes = static_cast<size_t>(net.maxDocumentBytes);
    c.maxPictureBytes = static_cast<size_t>(net.maxPictureBytes);
    c.maxRedirects = static_cast<int>(net.maxRedirects);
    return c;
}

const WebRequest::Config& WebRequest::config() {
    return liveConfig();
}

size_t WebRequest::capFor(Kind kind) {
    const Config& c = config();
    return kind == Kind::Picture ? c.maxPictureBytes : c.maxDocumentBytes;
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url) {
    return start(std::move(url), Kind::Document);
}

std::shared_ptr<WebRequest> WebRequest::getPicture(std::string url) {
    return start(std::move(url), Kind::Picture);
}

std::shared_ptr<WebRequest> WebRequest::start(std::string url, Kind kind) {
    auto request = std::make_shared<WebRequest>(std::move(url), kind);
    // Everything that can be known without the network fails here, at once, so a caller
    // offline never waits even one frame for its answer. The address is judged by the
    // fetcher's own parser; in the first moments of a run, before that has opened, the
    // transfers judge it as soon as it has, unless no network is up: then whether the
    // address names this machine decides at once (waiting for the parser).
    if (config().offline && !urlSplitReady()) {
        request->finish(offlineReason());
        return request;
    }
    if (urlSplitReady() ||
        Reachability::current().internetReachability() == NetworkReachability::NotReachable) {
        request->judged_ = true;
        if (std::string refused = request->judge(); !refused.empty()) {
            request->finish(std::move(refused));
            return request;
        }
    }
    Engine* engine = Engine::tryCurrent();
    if (!engine) {
        request->finish("no engine is running to carry the request");
        return request;
    }
    engine->system<WebRequestSystem>().add(request);
    return request;
}

std::string WebRequest::judge() const {
    if (std::string refused = UrlPolicy::refusal(url_); !refused.empty()) return refused;
    return offlineReason([this] { return UrlPolicy::isLoopback(url_); });
}

std::string WebRequest::offlineReason(const std::function<bool()>& isLoopback) {
    if (config().offline) return "offline: the game was started without the network";
    // A development server on this machine answers even when no network is up.
    if (Reachability::current().internetReachability() == NetworkReachability::NotReachable &&
        !(isLoopback && isLoopback()))
        return "offline: no network is reachable";
    return {};
}

void WebRequest::finish(std::string error) {
    error_ = std::move(error);
    complete();
    if (auto fn = std::move(onDone_)) {
        onDone_ = nullptr;
        fn(*this);
    }
}

void WebRequest::cancel() {
    onDone_ = nullptr;
    finish("cancelled: the game stopped before the answer came");
}

void WebRequest::onDone(std::function<void(const WebRequest&)> fn) {
    if (isDone()) {
        if (fn) fn(*this);
        return;
    }
    onDone_ = std::move(fn);
}

}  // namespace tricklet
