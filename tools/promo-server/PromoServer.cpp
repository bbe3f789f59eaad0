/*
 * Serves the promo files over HTTP on the loopback address. The constructor installs the routes,
 * bind() then claims a port and records it in port_, and run() blocks while serving. Handlers read
 * their file anew per request and answer 404 when it cannot be opened. The list handler and
 * settingsToml() build addresses from port_, so they need a successful bind() first.
 */
#include "tools/promo-server/PromoServer.h"

#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tricklet {

namespace fs = std::filesystem;

namespace {

// False only when the file cannot be opened, with `out` left untouched; an empty file gives true
// and an empty string.
bool readFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// The search resumes after the inserted text, so a `to` that contains `from` is not expanded
// again. `from` must not be empty, or the loop would never end.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

void notFound(httplib::Response& res, const std::string& what) {
    res.status = 404;
    res.set_content(what + " not found\n", "text/plain");
}

}  // namespace

PromoServer::PromoServer(Options options)
    : options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
    routes();
}

// stop() does not wait for run() to return, so a thread inside run() must be joined before
// destruction.
PromoServer::~PromoServer() {
    stop();
}

std::string PromoServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string PromoServer::settingsToml() const {
    return "# Written by promo-server: the game's servers are this machine's development server.\n"
           "[servers]\n"
           "promo_base_url = \"" +
           baseUrl() + "\"\nremote_config_url = \"" + baseUrl() + "/remote-settings.json\"\n";
}

Status PromoServer::bind() {
    // bind_to_any_port gives the chosen port, bind_to_port only a bool, mapped here to the same
    // form: a taken port 8080 becomes -1 and fails below.
    port_ = options_.port == 0
                ? http_->bind_to_any_port("127.0.0.1")
                : (http_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
    if (port_ <= 0) return fail("cannot listen on 127.0.0.1 port " + std::to_string(options_.port));
    return {};
}

void PromoServer::run() {
    http_->listen_after_bind();
}

bool PromoServer::isRunning() const {
    return http_ && http_->is_running();
}

void PromoServer::stop() {
    if (http_) http_->stop();
}

void PromoServer::routes() {
    const fs::path promo = options_.content / "promo";
    http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (!options_.quiet) std::printf("promo-server: %d %s\n", res.status, req.target.c_str());
        std::fflush(stdout);
    });
    http_->Get("/myAppAd/installedAppCheckerAd", [this, promo](const httplib::Request& req,
                                                               httplib::Response& res) {
        std::string list;
        const bool ja = req.get_param_value("lang") == "ja";
        // For lang=ja a missing list.ja.json falls back to list.json; other requests go straight
        // to list.json.
        if (!(ja && readFile(promo / "list.ja.json", list)) && !readFile(promo / "list.json", list))
            return notFound(res, "promo/list.json");
        replaceAll(list, "{server}", baseUrl());
        res.set_content(list, "application/json");
    });
    // Names only: nothing outside the pictures folder can be asked for.
    http_->Get(R"(/myAppAd/pictures/([A-Za-z0-9_-]+)\.png)",
               [promo](const httplib::Request& req, httplib::Response& res) {
                   std::string bytes;
                   const std::string name = req.matches[1];
                   if (!readFile(promo / "pictures" / (name + ".png"), bytes))
                       return notFound(res, "picture " + name);
                   res.set_content(bytes, "image/png");
               });
    http_->Get("/remote-settings.json",
               [this, promo](const httplib::Request&, httplib::Response& res) {
                   std::string doc;
                   if (!readFile(promo / "remote-settings.json", doc))
                       return notFound(res, "promo/remote-settings.json");
                   if (!options_.rsVersion.empty()) {
                       // With exceptions off, malformed JSON yields a discarded value, which is no
                       // object, so the file's text is served unchanged.
                       auto parsed = nlohmann::json::parse(doc, nullptr, false);
                       if (parsed.is_object()) {
                           parsed["RSVer_And"] = options_.rsVersion;
                           doc = parsed.dump(1);
                       }
                   }
                   res.set_content(doc, "application/json");
               });
}

}  // namespace tricklet
