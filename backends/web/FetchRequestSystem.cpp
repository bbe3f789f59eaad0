// The engine's transfers in the browser: each request is one of the browser's own
// fetches (emscripten_fetch), so the page's network rules apply to it. Its answer arrives
// between frames and is handed to the request in the next tick, as on the desktop. The
// browser follows redirects itself (the mixed-content rules keep an https page from
// fetching plain http elsewhere); the first address is checked before anything is sent,
// and the size cap is enforced while the body arrives.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/net/AnswerChecks.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"

namespace tricklet {

struct WebRequestSystem::Transfer {
    std::shared_ptr<WebRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    size_t cap = 0;
    bool done = false;  // the browser has answered (or failed); `error` says which
    std::string error;
    std::string body;
    long code = 0;
};

namespace {

using Transfer = WebRequestSystem::Transfer;

void onSuccess(emscripten_fetch_t* fetch) {
    auto& t = *static_cast<Transfer*>(fetch->userData);
    t.code = fetch->status;
    if (fetch->numBytes > t.cap) {
        t.error = answerTooLarge(t.cap);
    } else {
        t.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        if (t.code < 200 || t.code >= 300) t.error = "HTTP " + std::to_string(t.code);
    }
    t.done = true;
}

void onError(emscripten_fetch_t* fetch) {
    auto& t = *static_cast<Transfer*>(fetch->userData);
    t.code = fetch->status;
    // Without a status the browser tells no more than that it failed: no server, no
    // network, or a server that does not let this page read its answers.
    if (t.error.empty())
        t.error = fetch->status ? "HTTP " + std::to_string(fetch->status)
                                : std::string("the browser could not fetch it");
    t.done = true;
}

// An announced or arrived size over the cap ends the transfer at the next tick.
void onProgress(emscripten_fetch_t* fetch) {
    auto& t = *static_cast<Transfer*>(fetch->userData);
    if (t.done) return;
    if (fetch->totalBytes > t.cap || fetch->dataOffset + fetch->numBytes > t.cap) {
        t.error = answerTooLarge(t.cap);
        t.done = true;
    }
}

void close(Transfer& t) {
    if (t.fetch) emscripten_fetch_close(t.fetch);
    t.fetch = nullptr;
}

}  // namespace

WebRequestSystem::WebRequestSystem() = default;

WebRequestSystem::~WebRequestSystem() {
    for (auto& t : transfers_) {
        close(*t);
        t->request->onDone_ = nullptr;
        t->request->finish("cancelled: the game stopped before the answer came");
    }
    transfers_.clear();
}

void WebRequestSystem::add(std::shared_ptr<WebRequest> request) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    const auto& c = WebRequest::config();
    t->cap =
        t->request->kind() == WebRequest::Kind::Picture ? c.maxPictureBytes : c.maxDocumentBytes;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0.001f, c.timeout) * 1000.f);
    attr.onsuccess = &onSuccess;
    attr.onerror = &onError;
    attr.onprogress = &onProgress;
    attr.userData = t.get();
    t->fetch = emscripten_fetch(&attr, t->request->url().c_str());
    if (!t->fetch) {
        t->request->finish("the browser could not start a transfer");
        return;
    }
    transfers_.push_back(std::move(t));
}

void WebRequestSystem::tick() {
    if (transfers_.empty()) return;
    // A transfer whose request nobody holds any more is dropped, not downloaded for nobody.
    for (auto& t : transfers_)
        if (t->request.use_count() <= 1) close(*t);
    std::erase_if(transfers_, [](const auto& t) { return t->fetch == nullptr; });

    for (size_t i = 0; i < transfers_.size();) {
        if (!transfers_[i]->done) {
            ++i;
            continue;
        }
        // Finishing may start new requests (a callback); take ours out first.
        std::unique_ptr<Transfer> t = std::move(transfers_[i]);
        transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
        close(*t);
        WebRequest& r = *t->request;
        r.responseCode_ = t->code;
        std::string error = std::move(t->error);
        if (error.empty() && r.kind_ == WebRequest::Kind::Picture)
            error = pictureProblem(t->body, r.width_, r.height_);
        if (error.empty()) r.body_ = std::move(t->body);
        r.finish(std::move(error));
    }
}

}  // namespace tricklet
