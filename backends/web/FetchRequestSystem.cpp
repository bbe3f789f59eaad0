// The engine's transfers in the browser: each request is one of the browser's own
// fetches (emscripten_fetch), so the page's network rules apply to it. Its answer arrives
// between frames and is handed to the request in the next tick, as on the desktop. The
// browser follows redirects itself and shows none of the hops, so the address the answer
// finally came from is checked like the first one (checked before anything is sent), and
// an answer from a refused address is not used. The size cap is enforced while the body
// arrives.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/net/AnswerChecks.h"
#include "engine/net/UrlPolicy.h"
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

// The browser's own request behind a fetch (emscripten keeps it by the fetch's id).
// clang-format off
EM_JS(char*, browserAnswerUrl, (unsigned id), {
    const xhr = Fetch.xhrs[id - 1];
    const url = xhr && xhr.responseURL;
    if (!url) return 0;
    const size = lengthBytesUTF8(url) + 1;
    const out = _malloc(size);
    stringToUTF8(url, out, size);
    return out;
});
// Stops the browser's request at once. This emscripten's fetch_close only forgets the
// request, which then goes on writing its progress and answer into the fetch record
// freed under it and calls back with it; aborted, it fires nothing more.
EM_JS(void, browserAbort, (unsigned id), {
    const xhr = Fetch.xhrs[id - 1];
    if (xhr && xhr.readyState !== 4) xhr.abort();
});
// clang-format on

// Where the answer came from after the browser's redirects (empty when it cannot say).
std::string answerUrl(const emscripten_fetch_t* fetch) {
    char* text = browserAnswerUrl(fetch->id);
    if (!text) return {};
    std::string url = text;
    std::free(text);
    return url;
}

void onSuccess(emscripten_fetch_t* fetch) {
    auto& t = *static_cast<Transfer*>(fetch->userData);
    t.code = fetch->status;
    const std::string last = answerUrl(fetch);
    if (!last.empty() && last != t.request->url()) {
        if (std::string refused = UrlPolicy::refusal(last); !refused.empty()) {
            t.error = "the answer came by a redirect to " + last + ": " + refused;
            t.done = true;
            return;
        }
    }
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
    if (!t.fetch) return;
    browserAbort(t.fetch->id);
    emscripten_fetch_close(t.fetch);
    t.fetch = nullptr;
}

}  // namespace

WebRequestSystem::WebRequestSystem() = default;

WebRequestSystem::~WebRequestSystem() {
    for (auto& t : transfers_) {
        close(*t);
        t->request->cancel();
    }
    transfers_.clear();
}

void WebRequestSystem::add(std::shared_ptr<WebRequest> request) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->cap = WebRequest::capFor(t->request->kind());
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Straight to the network: without REPLACE emscripten first looks the address up in an
    // IndexedDB cache of its own (which nothing here fills), and the request waits there
    // for a later turn of the browser's loop, where nothing can stop it any more.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    // The whole transfer, redirects included, as on the desktop.
    attr.timeoutMSecs =
        static_cast<unsigned long>(std::max(0.001f, WebRequest::config().timeout) * 1000.f);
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
