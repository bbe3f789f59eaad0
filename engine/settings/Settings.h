#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace tricklet {

// The build settings: service keys, ad unit identifiers, server addresses and the knobs
// of the desktop house-ad SDK. They come from content/settings/default.toml, then the
// player's $XDG_CONFIG_HOME/tricklet/settings.toml, then `--settings FILE`, each file
// overriding only the values it names. Keys are checked against their formats when the
// settings are loaded and are never written to the log.
struct Settings {
    struct Ads {
        std::string sdkKey;
        std::string bannerAdUnitId;
        std::string mrecAdUnitId;
        std::string mrecBottomAdUnitId;
        std::string interstitialAdUnitId;
        std::string rewardedAdUnitId;
    };
    struct Attribution {
        std::string apiKey;
    };
    struct Servers {
        std::string promoBaseUrl;     // the cross-promotion server
        std::string remoteConfigUrl;  // the remote settings document
    };
    // How the desktop's own ad SDK behaves, so every path (no fill, failures, slow loads)
    // can be reached by hand.
    struct HouseAds {
        float initDelay = 1.0f;           // seconds until the SDK reports ready
        float loadLatency = 0.8f;         // seconds a load takes
        float fillRate = 1.0f;            // share of loads that find an ad
        float loadFailureRate = 0.0f;     // share of loads that fail outright (a network error)
        float displayFailureRate = 0.0f;  // share of shows that fail to display
        bool consent = true;              // first-party ads: granted unless set otherwise
        float interstitialCloseDelay = 2.0f;
        float rewardedLength = 5.0f;
        int64_t seed = 1;
    };

    // Web requests: how long to wait and how much to take. Short values suit tests that
    // play against a misbehaving server.
    struct Net {
        float connectTimeout = 10.0f;  // seconds to reach a server
        float timeout = 30.0f;         // seconds for a whole request
        int64_t maxDocumentBytes = 1048576;
        int64_t maxPictureBytes = 8388608;
        int64_t maxRedirects = 5;
    };

    Ads ads;
    Attribution attribution;
    Servers servers;
    Net net;
    HouseAds houseAds;

    // The settings in force (all empty until some are set).
    static const Settings& current();
    static void setCurrent(Settings settings);

    // Reads `files` in order, each overriding the ones before, and checks the result.
    // A failure names the file and the setting (never its value).
    static Result<Settings> load(const std::vector<std::filesystem::path>& files);
    // Overrides `base` with the values of one TOML document.
    static Result<Settings> parse(std::string_view toml, const std::string& label, Settings base);
    // Every value against its format; fails with the first problem.
    static Status check(const Settings& s);

    // The files the game reads: the shipped defaults, the player's own file if there is
    // one, and the one given on the command line.
    static std::vector<std::filesystem::path> standardFiles(
        const std::filesystem::path& contentRoot, const std::filesystem::path& commandLineFile);
    // The shipped defaults alone (none when the content has none): what a run that is not
    // the player's (a test, a benchmark, the content check) reads.
    static std::vector<std::filesystem::path> shippedFiles(
        const std::filesystem::path& contentRoot);
};

}  // namespace tricklet
