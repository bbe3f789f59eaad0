#include "engine/net/WebRequestSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/net/AnswerChecks.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HostLookup.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebRequest.h"
#include "engine/render/PngHeader.h"

namespace tricklet {

struct WebRequestSystem::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;  // null while it waits for the library to open
    char curlError[CURL_ERROR_SIZE] = {};
    std::string body;
    size_t cap = 0;
    std::string refusal;  // why the body was cut off, when we cut it
    bool headerChecked = false;
    int redirects = 0;
    long remainingMs = 0;  // of the overall timeout, across redirects
    // The host's name looked up before the library is opened for it (plain https only).
    std::shared_ptr<HostLookup> lookup;
    std::chrono::steady_clock::time_point lookupSince;
};

namespace {

CURLM* asMulti(void* m) {
    return static_cast<CURLM*>(m);
}

const CurlLibrary::Api& curl() {
    return *CurlLibrary::api();
}

long toMs(float seconds) {
    // curl reads 0 as "no timeout": the shortest limit is one millisecond.
    return std::max(1L, static_cast<long>(seconds * 1000.f));
}

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<WebRequestSystem::Transfer*>(user);
    const size_t n = size * count;
    if (t.body.size() + n > t.cap) {
        t.refusal = answerTooLarge(t.cap);
        return 0;  // anything but n stops the transfer
    }
    t.body.append(data, n);
    long code = 0;
    curl().easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    const bool success = code >= 200 && code < 300;
    // A picture is judged by its header as soon as that has arrived; a refusal stops the
    // transfer there.
    if (success && t.request->kind() == WebRequest::Kind::Picture && !t.headerChecked &&
        t.body.size() >= kPngHeaderBytes) {
        t.headerChecked = true;
        uint32_t w = 0, h = 0;
        t.refusal = pictureProblem(t.body, w, h);
        if (!t.refusal.empty()) return 0;
    }
    return n;
}

}  // namespace

// The library is opened by the first transfer, not by the engine: a run that fetches nothing
// never loads it.
WebRequestSystem::WebRequestSystem() = default;

WebRequestSystem::~WebRequestSystem() {
    for (auto& t : transfers_) {
        if (t->easy) {
            curl().multiRemove(asMulti(multi_), t->easy);
            curl().easyCleanup(t->easy);
        }
        t->request->cancel();
    }
    transfers_.clear();
    if (multi_) curl().multiCleanup(asMulti(multi_));
}

void WebRequestSystem::add(std::shared_ptr<WebRequest> request) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->cap = WebRequest::capFor(t->request->kind());
    t->remainingMs = toMs(WebRequest::config().timeout);
    // Until the library is open, the transfer waits in the list; tick() starts it.
    if (CurlLibrary::api() && !start(*t)) return;
    transfers_.push_back(std::move(t));
}

bool WebRequestSystem::start(Transfer& t) {
    // Asked for before the address parser was there: judged now, as it would have been then.
    if (!t.request->judged_) {
        t.request->judged_ = true;
        if (std::string refused = t.request->judge(); !refused.empty()) {
            t.request->finish(std::move(refused));
            return false;
        }
    }
    if (!multi_) multi_ = curl().multiInit();
    t.easy = curl().easyInit();
    if (multi_ && t.easy && begin(t, t.request->url())) return true;
    if (t.easy) curl().easyCleanup(t.easy);
    t.easy = nullptr;
    t.request->finish("the network library could not start a transfer");
    return false;
}

bool WebRequestSystem::begin(Transfer& t, const std::string& url) {
    CURL* e = t.easy;
    const auto& c = WebRequest::config();
    static const std::string agent = "Tricklet/" + Application::version();
    t.body.clear();
    t.headerChecked = false;
    t.curlError[0] = '\0';
    const auto setopt = curl().easySetopt;
    setopt(e, CURLOPT_URL, url.c_str());
    setopt(e, CURLOPT_HTTPGET, 1L);
    // Redirects are ours to follow (see finished()); curl itself takes none, and speaks
    // nothing but http and https whatever an address says.
    setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(e, CURLOPT_NOSIGNAL, 1L);
    setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMs(c.connectTimeout));
    setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, t.remainingMs));
    // An announced size over the cap is refused before the body; an unannounced one is
    // cut off in onData.
    setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
    setopt(e, CURLOPT_WRITEFUNCTION, &onData);
    setopt(e, CURLOPT_WRITEDATA, &t);
    setopt(e, CURLOPT_ERRORBUFFER, t.curlError);
    setopt(e, CURLOPT_USERAGENT, agent.c_str());
    // A proxy set for the desktop is for the outside world, not for this machine.
    setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    return curl().multiAdd(asMulti(multi_), e) == CURLM_OK;
}

void WebRequestSystem::tick() {
    if (transfers_.empty()) return;
    // A transfer whose request nobody holds any more (its routine was stopped, its
    // component destroyed) is dropped rather than downloaded for nobody.
    std::erase_if(transfers_, [this](const std::unique_ptr<Transfer>& t) {
        if (t->request.use_count() > 1) return false;
        if (t->easy) {
            curl().multiRemove(asMulti(multi_), t->easy);
            curl().easyCleanup(t->easy);
        }
        return true;
    });
    startWaiting();
    if (!multi_) return;

    int running = 0;
    curl().multiPerform(asMulti(multi_), &running);
    int left = 0;
    std::vector<std::pair<CURL*, CURLcode>> done;
    while (CURLMsg* msg = curl().multiInfoRead(asMulti(multi_), &left))
        if (msg->msg == CURLMSG_DONE) done.emplace_back(msg->easy_handle, msg->data.result);
    for (const auto& item : done) {
        CURL* easy = item.first;
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [easy](const auto& t) { return t->easy == easy; });
        if (it == transfers_.end()) continue;
        curl().multiRemove(asMulti(multi_), easy);
        if (finished(**it, item.second)) continue;
        curl().easyCleanup(easy);
        // Finishing may start new requests (a callback); take ours out first.
        std::unique_ptr<Transfer> t = std::move(*it);
        transfers_.erase(it);
        t->request->finish(t->request->error_);
    }
}

void WebRequestSystem::startWaiting() {
    // The library is opened for the first transfer, but not in the first frames: while it
    // opens (a few milliseconds) no thread can start in the process, and the start-up
    // starts several before the title is up. Nor for transfers whose servers' names do not
    // resolve: those fail without it.
    if (CurlLibrary::state() == CurlLibrary::State::Closed) {
        if (Time::frameCount() < kOpenFrame) return;
        const bool needed = needsLibrary();
        failUnresolved();
        if (!needed) return;
        CurlLibrary::open();
    }
    const auto state = CurlLibrary::state();
    if (state == CurlLibrary::State::Opening || state == CurlLibrary::State::Closed) return;
    if (std::none_of(transfers_.begin(), transfers_.end(), [](const auto& t) { return !t->easy; }))
        return;
    // Finishing may start new requests (a callback): the waiting ones are taken out first.
    std::vector<std::unique_ptr<Transfer>> waiting;
    for (auto& t : transfers_)
        if (!t->easy) waiting.push_back(std::move(t));
    std::erase(transfers_, nullptr);
    for (auto& t : waiting) {
        if (state == CurlLibrary::State::Failed)
            t->request->finish(CurlLibrary::error());
        else if (start(*t))
            transfers_.push_back(std::move(t));
    }
}

bool WebRequestSystem::needsLibrary() {
    // A name service that is slow to answer is left to the library's own lookup, which the
    // transfer's timeout bounds.
    constexpr auto kPatience = std::chrono::seconds(1);
    const auto now = std::chrono::steady_clock::now();
    bool needed = false;
    for (auto& t : transfers_) {
        if (!t->lookup) {
            const std::string host = HostLookup::plainHost(t->request->url());
            if (host.empty()) {
                needed = true;
                continue;
            }
            // One lookup for every transfer to the same server.
            auto same = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& o) {
                return o->lookup && o->lookup->host() == host;
            });
            t->lookup =
                same != transfers_.end() ? (*same)->lookup : std::make_shared<HostLookup>(host);
            t->lookupSince = now;
        }
        const auto answer = t->lookup->answer();
        if (answer == HostLookup::Answer::Found ||
            (answer == HostLookup::Answer::Waiting && now - t->lookupSince > kPatience))
            needed = true;
    }
    return needed;
}

void WebRequestSystem::failUnresolved() {
    std::vector<std::unique_ptr<Transfer>> unresolved;
    for (auto& t : transfers_)
        if (t->lookup && t->lookup->answer() == HostLookup::Answer::NotFound)
            unresolved.push_back(std::move(t));
    if (unresolved.empty()) return;
    std::erase(transfers_, nullptr);
    // Finishing may start new requests (a callback): these are out of the list already.
    for (auto& t : unresolved) {
        WebRequest& r = *t->request;
        r.judged_ = true;
        // The same answers the library would have given: being offline is said first. A
        // name that was looked up is never this machine's (the lookup leaves localhost out).
        if (std::string offline = WebRequest::offlineReason(); !offline.empty())
            r.finish(std::move(offline));
        else
            r.finish("Couldn't resolve host name (Could not resolve host: " + t->lookup->host() +
                     ")");
    }
}

bool WebRequestSystem::finished(Transfer& t, int curlResult) {
    WebRequest& r = *t.request;
    const auto& c = WebRequest::config();
    long code = 0;
    curl().easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    r.responseCode_ = code;
    const auto rc = static_cast<CURLcode>(curlResult);
    if (!t.refusal.empty()) {
        r.error_ = t.refusal;
        return false;
    }
    if (rc == CURLE_FILESIZE_EXCEEDED) {
        r.error_ = answerTooLarge(t.cap);
        return false;
    }
    if (rc != CURLE_OK) {
        r.error_ = curl().easyStrerror(rc);
        if (t.curlError[0]) r.error_ += std::string(" (") + t.curlError + ")";
        return false;
    }
    if (code >= 300 && code < 400) {
        char* next = nullptr;
        curl().easyGetinfo(t.easy, CURLINFO_REDIRECT_URL, &next);
        if (next) {
            curl_off_t spentUs = 0;
            curl().easyGetinfo(t.easy, CURLINFO_TOTAL_TIME_T, &spentUs);
            t.remainingMs -= static_cast<long>(spentUs / 1000);
            const std::string target = next;
            if (++t.redirects > c.maxRedirects) {
                r.error_ = "more than " + std::to_string(c.maxRedirects) + " redirects";
                return false;
            }
            if (std::string refused = UrlPolicy::refusal(target); !refused.empty()) {
                r.error_ = "a redirect to " + target + " was not followed: " + refused;
                return false;
            }
            if (t.remainingMs <= 0) {
                r.error_ = "Timeout was reached (while following redirects)";
                return false;
            }
            if (begin(t, target)) return true;
            r.error_ = "the network library could not start a transfer";
            return false;
        }
    }
    if (code < 200 || code >= 300) {
        r.error_ = "HTTP " + std::to_string(code);
        return false;
    }
    if (r.kind_ == WebRequest::Kind::Picture) {
        r.error_ = pictureProblem(t.body, r.width_, r.height_);
        if (!r.error_.empty()) return false;
    }
    r.body_ = std::move(t.body);
    return false;
}

}  // namespace tricklet
