#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/settings/Settings.h"

namespace tricklet {

// One GET of a document or a picture, run in the background and polled once a frame, so
// no frame ever waits for the network. A routine waits for it with
//
//   auto request = WebRequest::get(url);
//   co_await request;
//   if (!request->error().empty()) ...
//
// Only https is fetched (plain http only from this machine), with connect and overall
// timeouts, a cap on the size that is enforced while the body arrives, and a bounded
// number of redirects, each hop checked like the first address. Offline, every request
// fails at once.
class WebRequest : public AsyncOperation {
  public:
    struct Config {
        bool offline = false;  // the player asked to play without a network: nothing is fetched
        float connectTimeout = 10;  // seconds to reach the server
        float timeout = 30;         // seconds for the whole transfer, redirects included
        size_t maxDocumentBytes = size_t{1} << 20;
        size_t maxPictureBytes = size_t{8} << 20;
        uint32_t maxPictureSide = 4096;  // pixels, width and height
        int maxRedirects = 5;
    };
    // The limits every later request uses (the build settings put them in place).
    static void configure(const Config& config);
    static Config configFrom(const Settings::Net& net, bool offline);
    static const Config& config();

    enum class Kind { Document, Picture };
    // The most bytes an answer of this kind may have under the present limits.
    static size_t capFor(Kind kind);

    // A text or byte document, at most Config::maxDocumentBytes.
    static std::shared_ptr<WebRequest> get(std::string url);
    // A PNG picture: anything else, or one larger than Config::maxPictureSide on a side
    // (read from its header as soon as that arrives), fails.
    static std::shared_ptr<WebRequest> getPicture(std::string url);

    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }
    // Empty once the request has succeeded; otherwise what went wrong, in a line.
    const std::string& error() const { return error_; }
    bool succeeded() const { return isDone() && error_.empty(); }
    // The HTTP status of the last answer (0 when none came).
    long responseCode() const { return responseCode_; }
    const std::string& text() const { return body_; }
    std::vector<uint8_t> bytes() const { return {body_.begin(), body_.end()}; }
    uint32_t pictureWidth() const { return width_; }
    uint32_t pictureHeight() const { return height_; }

    // Runs `fn` once the request is done, in the frame it finishes (at once if it already
    // has). For services, which have no routine to wait in.
    void onDone(std::function<void(const WebRequest&)> fn);

    WebRequest(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}

  private:
    friend class WebRequestSystem;
    static std::shared_ptr<WebRequest> start(std::string url, Kind kind);
    // Why the address may not be fetched now (the address policy, no network for it), or
    // empty; it asks the fetcher's own address parser.
    std::string judge() const;
    // Why nothing can be fetched now for want of a network, or empty: the game was started
    // offline (said first), or no network is up and the address is not this machine's.
    // `isLoopback` is asked only in the second case, since it may need the fetcher's own
    // parser; without one the address is taken for another machine's.
    static std::string offlineReason(const std::function<bool()>& isLoopback = {});
    void finish(std::string error);
    // Ends the request without calling anyone back: the engine that carried it is being
    // taken apart, and what was waiting for it with it.
    void cancel();

    std::string url_;
    Kind kind_;
    std::string error_;
    long responseCode_ = 0;
    std::string body_;
    uint32_t width_ = 0, height_ = 0;
    std::function<void(const WebRequest&)> onDone_;
    bool judged_ = false;  // judge() was asked when the request was made
};

}  // namespace tricklet
