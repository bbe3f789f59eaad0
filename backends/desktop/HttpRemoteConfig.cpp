#include "backends/desktop/HttpRemoteConfig.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/data/JsonDocument.h"
#include "engine/net/WebRequest.h"

namespace tricklet {

namespace fs = std::filesystem;

namespace {

// Settings documents are a flat object; anything deeper is not one of ours.
constexpr int kMaxDepth = 4;

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return text.str();
}

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(std::string url, fs::path cacheFile, Values defaults)
    : url_(std::move(url)),
      cacheFile_(std::move(cacheFile)),
      defaults_(std::move(defaults)),
      values_(defaults_) {}

HttpRemoteConfig::~HttpRemoteConfig() {
    // An answer arriving after this service is gone must not reach it.
    if (pending_) pending_->onDone(nullptr);
}

fs::path HttpRemoteConfig::cacheFileIn(const fs::path& dataDir) {
    return dataDir / "remote-settings.json";
}

Result<HttpRemoteConfig::Values> HttpRemoteConfig::readDocument(std::string_view text) {
    const auto doc = JsonDocument::parse(text, kMaxDepth);
    if (!doc) return fail(doc.error());
    if (!doc.value().is_object()) return fail(std::string("the document is not a JSON object"));
    Values values;
    for (const auto& [key, value] : doc.value().items())
        if (value.is_string()) values[key] = value.get<std::string>();
    return values;
}

void HttpRemoteConfig::FetchConfigs(const UserAttributes&, const AppAttributes&) {
    // One answer serves every fetch asked for while it is on its way.
    if (pending_) return;
    // Held here too: a request that fails at once answers inside onDone.
    auto request = WebRequest::get(url_);
    pending_ = request;
    request->onDone([this](const WebRequest& r) { answered(r); });
}

void HttpRemoteConfig::answered(const WebRequest& request) {
    std::string error = request.error();
    if (error.empty()) {
        Result<Values> fresh = readDocument(request.text());
        if (fresh) {
            values_ = std::move(fresh).value();
            store(request.text());
            pending_.reset();
            complete({ConfigOrigin::Remote, ConfigRequestStatus::Success});
            return;
        }
        error = fresh.error();
    }
    pending_.reset();
    const std::optional<std::string> stored = readFile(cacheFile_);
    if (Result<Values> cached = stored ? readDocument(*stored) : fail(std::string()); cached) {
        Debug::log("RemoteConfig: " + error + "; using the settings stored from the last fetch");
        values_ = std::move(cached).value();
        complete({ConfigOrigin::Cached, ConfigRequestStatus::Failed});
        return;
    }
    Debug::log("RemoteConfig: " + error + "; no stored settings, using the built-in ones");
    values_ = defaults_;
    complete({ConfigOrigin::Default, ConfigRequestStatus::Failed});
}

// Written beside its place and renamed over it, so a crash mid-write leaves the old copy.
void HttpRemoteConfig::store(const std::string& text) const {
    std::error_code ec;
    fs::create_directories(cacheFile_.parent_path(), ec);
    const fs::path temp = cacheFile_.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            Debug::log("RemoteConfig: could not store the settings in " + temp.string());
            fs::remove(temp, ec);
            return;
        }
    }
    fs::rename(temp, cacheFile_, ec);
    if (ec) Debug::log("RemoteConfig: could not store the settings: " + ec.message());
}

std::string HttpRemoteConfig::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

}  // namespace tricklet
