#pragma once
// A real HTTP server on 127.0.0.1 and a free port, run on its own threads for the length
// of a test. Include it only from test programs that link cpp-httplib.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"

namespace tricklet {

class LoopbackServer {
  public:
    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Handlers are added before start().
    httplib::Server& http() { return server_; }

    void start() {
        // Stalling handlers hold a thread each, and so does every kept-alive connection.
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        server_.set_keep_alive_timeout(1);
        server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++received_;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket already listens: early requests wait in its queue.
    }
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int port() const { return port_; }
    // Requests that reached a handler so far.
    int received() const { return received_; }
    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // For handlers that stall: waits `d`, or less if the server is stopping (then true).
    bool pause(std::chrono::milliseconds d) {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, d, [this] { return stopping_; });
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<int> received_{0};
};

// A valid 1x1 PNG.
inline std::string tinyPng() {
    static const unsigned char b[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

// A PNG whose header claims `w` x `h` pixels, followed by a little filler.
inline std::string pngClaiming(uint32_t w, uint32_t h) {
    std::string png = tinyPng();
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xff);
        png[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xff);
    }
    return png + std::string(4096, '\0');
}

// The ways a server can misbehave, each under its own path (and every path below it, so
// a base address can point at one):
//   /never        accepts the request and never answers
//   /drip         answers one byte a second
//   /huge         sends 100 MB without announcing a size
//   /huge-sized   announces 100 MB
//   /loop         redirects to itself
//   /to-file      redirects to file:///etc/passwd
//   /to-ftp       redirects to another scheme
//   /deep         a JSON document nested 100,000 deep
//   /huge.png     a PNG claiming 100,000 x 100,000 pixels
//   /cut          announces 1000 bytes, sends 100 and closes
inline void addHostileRoutes(LoopbackServer& server) {
    using namespace std::chrono_literals;
    auto& h = server.http();
    LoopbackServer* s = &server;
    h.Get(R"(/never(/.*)?)", [s](const httplib::Request&, httplib::Response& res) {
        s->pause(60s);
        res.set_content("too late", "text/plain");
    });
    h.Get(R"(/drip(/.*)?)", [s](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json",
                                         [s](size_t offset, httplib::DataSink& sink) {
                                             if (offset > 0 && s->pause(1s)) return false;
                                             return sink.write("[", 1);
                                         });
    });
    static constexpr size_t hundredMB = size_t{100} << 20;
    h.Get(R"(/huge(/.*)?)", [](const httplib::Request&, httplib::Response& res) {
        auto sent = std::make_shared<size_t>(0);
        res.set_chunked_content_provider("application/json",
                                         [sent](size_t, httplib::DataSink& sink) {
                                             static const std::string block(64 * 1024, ' ');
                                             if (*sent >= hundredMB) {
                                                 sink.done();
                                                 return true;
                                             }
                                             *sent += block.size();
                                             return sink.write(block.data(), block.size());
                                         });
    });
    h.Get(R"(/huge-sized(/.*)?)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(
            hundredMB, "application/json", [](size_t, size_t length, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, ' ');
                return sink.write(block.data(), std::min(length, block.size()));
            });
    });
    h.Get(R"(/loop(/.*)?)",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    h.Get(R"(/to-file(/.*)?)", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    h.Get(R"(/to-ftp(/.*)?)", [s](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1:" + std::to_string(s->port()) + "/list.json");
    });
    h.Get(R"(/deep(/.*)?)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(100000, '[') + std::string(100000, ']'), "application/json");
    });
    h.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(pngClaiming(100000, 100000), "image/png");
    });
    h.Get(R"(/cut(/.*)?)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "application/json",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0) return false;  // hangs up mid-body
                                     return sink.write(std::string(100, ' ').data(), 100);
                                 });
    });
}

// Runs frames (sleeping a millisecond between them, so the network has real time to act)
// until `done` holds or `realSeconds` of wall time have passed; reports the longest frame
// so a test can show that no frame waited for the network.
struct FramePump {
    double longestFrame = 0;
    int frames = 0;

    template <class Clock, class Done>
    bool run(Clock& clock, Done done, double realSeconds) {
        using namespace std::chrono;
        const auto until = steady_clock::now() + duration<double>(realSeconds);
        while (!done()) {
            if (steady_clock::now() > until) return false;
            const auto before = steady_clock::now();
            clock.frames(1);
            ++frames;
            longestFrame =
                std::max(longestFrame, duration<double>(steady_clock::now() - before).count());
            std::this_thread::sleep_for(milliseconds(1));
        }
        return true;
    }
};

// Web requests on loopback with short limits, for the length of a test.
inline WebRequest::Config quickNet(float timeout = 0.6f) {
    WebRequest::Config c;
    c.connectTimeout = timeout;
    c.timeout = timeout;
    c.maxDocumentBytes = 64 * 1024;
    c.maxPictureBytes = 256 * 1024;
    return c;
}

}  // namespace tricklet
