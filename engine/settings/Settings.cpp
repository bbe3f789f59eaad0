/*
 * Builds the game's settings from TOML files laid over one another and keeps the set in force in
 * the current Runtime. load() passes the result of each parse() on as the base of the next, so a
 * later file overrides only what it names; check() then judges the final set once. parse() finds
 * each dotted name in entries(), whose assigners write the typed member. Making loaded settings
 * current is a separate step, setCurrent().
 */
#include "engine/settings/Settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Runtime.h"

// Must stand before the include: it makes toml::parse return a result to be tested instead of
// throwing.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

namespace tricklet {

namespace {

Settings& live() {
    return Runtime::current().state<Settings>();
}

// One setting: its dotted name in the file and where it lands. Nested members are reached
// through small accessors, since a pointer-to-member cannot reach into a sub-struct.
struct Entry {
    const char* name;
    std::function<void(Settings&, const toml::node&, bool& ok)> assign;
};

// Builds an assigner for the member that `get` reaches; V comes from the accessor's return type
// and picks the conversion. A value of the wrong type clears `ok` and leaves the member as it was.
template <class V>
std::function<void(Settings&, const toml::node&, bool&)> to(V& (*get)(Settings&)) {
    return [get](Settings& s, const toml::node& n, bool& ok) {
        if constexpr (std::is_same_v<V, std::string>) {
            if (auto v = n.value_exact<std::string>())
                get(s) = *v;
            else
                ok = false;
        } else if constexpr (std::is_same_v<V, bool>) {
            if (auto v = n.value_exact<bool>())
                get(s) = *v;
            else
                ok = false;
        } else if constexpr (std::is_same_v<V, float>) {
            // value<double> also accepts a TOML integer, so both 10 and 10.0 will do for a float
            // setting.
            if (auto v = n.value<double>())
                get(s) = static_cast<float>(*v);
            else
                ok = false;
        } else {
            // Whole numbers must be written as TOML integers: 5.0 is refused here rather than
            // converted.
            if (auto v = n.value_exact<int64_t>())
                get(s) = *v;
            else
                ok = false;
        }
    };
}

// The unary plus turns the lambda into a plain function pointer, from which to() can deduce V; it
// could not do so from a closure.
#define TRICKLET_SETTING(path, member)                                         \
    Entry {                                                                    \
        path, to(+[](Settings& s) -> decltype(s.member)& { return s.member; }) \
    }

const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = {
        TRICKLET_SETTING("ads.sdk_key", ads.sdkKey),
        TRICKLET_SETTING("ads.banner_unit_id", ads.bannerAdUnitId),
        TRICKLET_SETTING("ads.mrec_unit_id", ads.mrecAdUnitId),
        TRICKLET_SETTING("ads.mrec_bottom_unit_id", ads.mrecBottomAdUnitId),
        TRICKLET_SETTING("ads.interstitial_unit_id", ads.interstitialAdUnitId),
        TRICKLET_SETTING("ads.rewarded_unit_id", ads.rewardedAdUnitId),
        TRICKLET_SETTING("attribution.api_key", attribution.apiKey),
        TRICKLET_SETTING("servers.promo_base_url", servers.promoBaseUrl),
        TRICKLET_SETTING("servers.remote_config_url", servers.remoteConfigUrl),
        TRICKLET_SETTING("net.connect_timeout", net.connectTimeout),
        TRICKLET_SETTING("net.timeout", net.timeout),
        TRICKLET_SETTING("net.max_document_bytes", net.maxDocumentBytes),
        TRICKLET_SETTING("net.max_picture_bytes", net.maxPictureBytes),
        TRICKLET_SETTING("net.max_redirects", net.maxRedirects),
        TRICKLET_SETTING("house_ads.init_delay", houseAds.initDelay),
        TRICKLET_SETTING("house_ads.load_latency", houseAds.loadLatency),
        TRICKLET_SETTING("house_ads.fill_rate", houseAds.fillRate),
        TRICKLET_SETTING("house_ads.load_failure_rate", houseAds.loadFailureRate),
        TRICKLET_SETTING("house_ads.display_failure_rate", houseAds.displayFailureRate),
        TRICKLET_SETTING("house_ads.consent", houseAds.consent),
        TRICKLET_SETTING("house_ads.interstitial_close_delay", houseAds.interstitialCloseDelay),
        TRICKLET_SETTING("house_ads.rewarded_length", houseAds.rewardedLength),
        TRICKLET_SETTING("house_ads.seed", houseAds.seed),
    };
    return list;
}
#undef TRICKLET_SETTING

// The wording for a type mismatch, chosen by prefix, so the narrower prefixes must come first:
// "net.max_redirects" gives a whole number, while "net.timeout" falls through to a number. A new
// setting whose type differs from the rest of its section needs a case here, or the message will
// mislead.
const char* kindOf(std::string_view name) {
    if (name.starts_with("house_ads.consent")) return "true or false";
    if (name.starts_with("house_ads.seed") || name.starts_with("net.max_")) return "a whole number";
    if (name.starts_with("net.")) return "a number";
    if (name.starts_with("house_ads.")) return "a number";
    return "a string";
}

bool allOf(std::string_view s, bool (*ok)(char)) {
    for (char c : s)
        if (!ok(c)) return false;
    return true;
}
bool keyChar(char c) {
    // std::isalnum is undefined for most negative values, which a plain char can hold; hence the
    // cast.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}
bool upperAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool lowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// A test of form only: a lower-case scheme, at least one character after it, and no blanks, line
// breaks, double quotes, angle brackets or backslashes.
bool isAddress(std::string_view url) {
    for (std::string_view scheme : {"https://", "http://"}) {
        if (url.starts_with(scheme) && url.size() > scheme.size() &&
            url.find_first_of(" \t\r\n\"<>\\") == std::string_view::npos)
            return true;
    }
    return false;
}

// The first line holding a non-ASCII character outside a comment, or 0. Every setting is
// ASCII; and the TOML library this was written against runs into undefined behaviour when
// it classifies some non-ASCII characters (Latin letters with marks, kana) in keys and
// values. Comments may be in any language.
int nonAsciiLine(std::string_view text) {
    int line = 1;
    // The quote character that opened the current string, or 0 outside one. It keeps a '#' inside
    // a string from starting a comment.
    char quote = 0;
    bool comment = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            comment = false;
            if (quote) quote = 0;  // settings hold no multi-line strings
            continue;
        }
        if (comment) continue;
        // Tested after the comment skip and before the quote handling, so strings are covered and
        // comments are not.
        if (static_cast<unsigned char>(c) >= 0x80) return line;
        if (quote) {
            // In double quotes a backslash escapes the next character, so an escaped quote does
            // not close the string; in single quotes it is an ordinary character.
            if (c == '\\' && quote == '"')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '#') {
            comment = true;
        }
    }
    return 0;
}

}  // namespace

const Settings& Settings::current() {
    return live();
}
void Settings::setCurrent(Settings settings) {
    // Takes the values as given; check() is not run here.
    live() = std::move(settings);
}

// Returns `base` with the settings named in `text` written over it. An unknown name or a value of
// the wrong type fails the whole parse; since `base` is taken by value, no half-applied set
// reaches the caller.
Result<Settings> Settings::parse(std::string_view text, const std::string& label, Settings base) {
    // Has to run before toml::parse, which must not see such characters.
    if (const int line = nonAsciiLine(text))
        return fail("settings: " + label + " line " + std::to_string(line) +
                    ": only plain ASCII may stand outside comments");
    toml::parse_result parsed = toml::parse(text, label);
    if (!parsed) {
        const auto& e = parsed.error();
        std::ostringstream out;
        out << "settings: " << label << " line " << e.source().begin.line << ": "
            << e.description();
        return fail(out.str());
    }
    const toml::table& root = parsed.table();
    std::string unknown;
    for (const auto& [section, value] : root) {
        const toml::table* t = value.as_table();
        if (!t) {
            unknown = std::string(section.str());
            break;
        }
        for (const auto& [key, node] : *t) {
            // The seed key of [house_ads] becomes "house_ads.seed", the form used in entries(). A
            // nested table gets a name too, matches no entry and counts as unknown.
            const std::string name = std::string(section.str()) + "." + std::string(key.str());
            const Entry* entry = nullptr;
            for (const Entry& e : entries())
                if (name == e.name) entry = &e;
            if (!entry) {
                unknown = name;
                break;
            }
            bool ok = true;
            entry->assign(base, node, ok);
            if (!ok)
                return fail("settings: \"" + name + "\" in " + label + " must be " + kindOf(name));
        }
        if (!unknown.empty()) break;
    }
    if (!unknown.empty())
        return fail("settings: " + label + " names an unknown setting \"" + unknown + "\"");
    return base;
}

Status Settings::check(const Settings& s) {
    auto bad = [](const char* name, const char* what) {
        return fail(std::string("settings: \"") + name + "\" must be " + what);
    };
    if (s.ads.sdkKey.size() != 86 || !allOf(s.ads.sdkKey, keyChar))
        return bad("ads.sdk_key", "86 characters of letters, digits, '-' and '_'");
    const std::pair<const char*, const std::string*> units[] = {
        {"ads.banner_unit_id", &s.ads.bannerAdUnitId},
        {"ads.mrec_unit_id", &s.ads.mrecAdUnitId},
        {"ads.mrec_bottom_unit_id", &s.ads.mrecBottomAdUnitId},
        {"ads.interstitial_unit_id", &s.ads.interstitialAdUnitId},
        {"ads.rewarded_unit_id", &s.ads.rewardedAdUnitId},
    };
    for (auto& [name, id] : units)
        if (id->size() != 16 || !allOf(*id, lowerHex))
            return bad(name, "16 lower-case hexadecimal digits");
    if (s.attribution.apiKey.size() != 32 || !allOf(s.attribution.apiKey, upperAlnum))
        return bad("attribution.api_key", "32 upper-case letters and digits");
    if (!isAddress(s.servers.promoBaseUrl))
        return bad("servers.promo_base_url", "an http:// or https:// address");
    if (!isAddress(s.servers.remoteConfigUrl))
        return bad("servers.remote_config_url", "an http:// or https:// address");
    const auto& h = s.houseAds;
    const std::pair<const char*, float> rates[] = {
        {"house_ads.fill_rate", h.fillRate},
        {"house_ads.load_failure_rate", h.loadFailureRate},
        {"house_ads.display_failure_rate", h.displayFailureRate},
    };
    // Written as a negated range so that NaN, which TOML can express, fails too; v < 0 || v > 1
    // would let it pass.
    for (auto& [name, v] : rates)
        if (!(v >= 0 && v <= 1)) return bad(name, "a number from 0 to 1");
    const std::pair<const char*, float> delays[] = {
        {"house_ads.init_delay", h.initDelay},
        {"house_ads.load_latency", h.loadLatency},
        {"house_ads.interstitial_close_delay", h.interstitialCloseDelay},
        {"house_ads.rewarded_length", h.rewardedLength},
    };
    for (auto& [name, v] : delays)
        if (!(v >= 0 && v <= 3600)) return bad(name, "a number of seconds from 0 to 3600");
    const auto& n = s.net;
    if (!(n.connectTimeout > 0 && n.connectTimeout <= 600))
        return bad("net.connect_timeout", "a number of seconds above 0, at most 600");
    if (!(n.timeout > 0 && n.timeout <= 600))
        return bad("net.timeout", "a number of seconds above 0, at most 600");
    const std::pair<const char*, int64_t> sizes[] = {
        {"net.max_document_bytes", n.maxDocumentBytes},
        {"net.max_picture_bytes", n.maxPictureBytes},
    };
    // 256 << 20 is 268435456, the figure in the message; change the two together.
    for (auto& [name, v] : sizes)
        if (v < 1024 || v > (int64_t{256} << 20))
            return bad(name, "a number of bytes from 1024 to 268435456");
    if (n.maxRedirects < 0 || n.maxRedirects > 20)
        return bad("net.max_redirects", "a whole number from 0 to 20");
    return {};
}

// Files are applied in order, the last one winning. The check waits until the end, so one file may
// leave a setting empty or out of range for a later one to supply.
Result<Settings> Settings::load(const std::vector<std::filesystem::path>& files) {
    Settings s;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return fail("settings: cannot read " + file.string());
        std::ostringstream text;
        text << in.rdbuf();
        // `s` is moved out here and refilled after the test; the return on failure keeps the
        // moved-from value from being read.
        auto next = parse(text.str(), file.string(), std::move(s));
        if (!next) return next;
        s = std::move(next).value();
    }
    if (Status checked = check(s); !checked) return fail(checked.error());
    return s;
}

std::vector<std::filesystem::path> Settings::shippedFiles(
    const std::filesystem::path& contentRoot) {
    const auto defaults = contentRoot / "settings" / "default.toml";
    std::error_code ec;
    // A missing default file gives an empty list here, whereas standardFiles() names it regardless
    // and load() then fails.
    if (!std::filesystem::is_regular_file(defaults, ec)) return {};
    return {defaults};
}

std::vector<std::filesystem::path> Settings::standardFiles(
    const std::filesystem::path& contentRoot, const std::filesystem::path& commandLineFile) {
    std::vector<std::filesystem::path> files{contentRoot / "settings" / "default.toml"};
    std::filesystem::path config;
    // A variable that is set but empty counts as unset. XDG_CONFIG_HOME wins; otherwise a HOME of
    // /home/u gives /home/u/.config; with neither, the user's file is skipped.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::filesystem::path(home) / ".config";
    std::error_code ec;
    // Only the user's file is optional. The default and command-line files are listed without a
    // look at the disk, so load() reports them if they cannot be read.
    if (!config.empty() &&
        std::filesystem::is_regular_file(config / "tricklet" / "settings.toml", ec))
        files.push_back(config / "tricklet" / "settings.toml");
    if (!commandLineFile.empty()) files.push_back(commandLineFile);
    return files;
}

}  // namespace tricklet
