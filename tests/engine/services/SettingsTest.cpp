/*
 * Loads settings from TOML files and checks that later files override earlier ones and that bad
 * values are refused with a useful error. The tests put a small temporary file on top of the
 * shipped defaults, so a failure comes from that file alone. Errors must name the setting or the
 * file, but never repeat a secret value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/settings/Settings.h"
#include "tests/support/TempDir.h"

namespace tricklet {
namespace {

const std::filesystem::path kDefaults =
    std::filesystem::path(TRICKLET_CONTENT_DIR) / "settings" / "default.toml";

TEST(Settings, TheShippedDefaultsAreWellFormed) {
    auto s = Settings::load({kDefaults});
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s.value().ads.sdkKey.size(), 86u);
    EXPECT_EQ(s.value().attribution.apiKey.size(), 32u);
    EXPECT_TRUE(s.value().houseAds.consent);
}

TEST(Settings, ALaterFileOverridesOnlyWhatItNames) {
    TempDir dir;
    const auto extra = dir.write("mine.toml", "[house_ads]\nfill_rate = 0.25\nconsent = false\n");
    // Loaded without the extra file, to show that the keys it does not name come through
    // unchanged.
    auto base = Settings::load({kDefaults});
    auto s = Settings::load({kDefaults, extra});
    ASSERT_TRUE(base && s) << base.error() << s.error();
    EXPECT_FLOAT_EQ(s.value().houseAds.fillRate, 0.25f);
    EXPECT_FALSE(s.value().houseAds.consent);
    EXPECT_EQ(s.value().ads.sdkKey, base.value().ads.sdkKey);
    EXPECT_EQ(s.value().ads.rewardedAdUnitId, base.value().ads.rewardedAdUnitId);
}

// One file that must be refused. When the TOML itself cannot be read, setting holds the file name,
// with the line where it is known, since no setting has been reached.
struct Bad {
    const char* name;
    const char* toml;
    const char* setting;  // the error names it
    const char* secret;   // and never repeats the value
};

class BadSettings : public ::testing::TestWithParam<Bad> {};

TEST_P(BadSettings, AreRefusedWithTheSettingNamedAndTheValueKeptOut) {
    const Bad& b = GetParam();
    TempDir dir;
    const auto file = dir.write("bad.toml", b.toml);
    auto loaded = Settings::load({kDefaults, file});
    EXPECT_FALSE(loaded);
    const std::string& error = loaded.error();
    EXPECT_NE(error.find(b.setting), std::string::npos) << error;
    // An empty secret has to be skipped: find("") matches at position 0 of any string, so the
    // check would fail every time.
    if (*b.secret) {
        EXPECT_EQ(error.find(b.secret), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSettings,
    ::testing::Values(
        Bad{"short_sdk_key", "[ads]\nsdk_key = \"Secret-Key_123\"\n", "ads.sdk_key",
            "Secret-Key_123"},
        Bad{"sdk_key_with_a_dot",
            "[ads]\nsdk_key = "
            "\"PtYgjmUhBel31iEl2hpChYgCfrL1spNxnyVmihA_2O76UMFxFkM_R5Kjp1vRt-1fjORS_"
            "6ilI8ihN5KXSc7T.o\"\n",
            "ads.sdk_key", "PtYgjmUhBel31"},
        Bad{"upper_case_unit", "[ads]\nbanner_unit_id = \"8904DBA41ECCCC3F\"\n",
            "ads.banner_unit_id", "8904DBA41ECCCC3F"},
        Bad{"short_unit", "[ads]\nrewarded_unit_id = \"b7a767c76fb008f\"\n", "ads.rewarded_unit_id",
            "b7a767c76fb008f"},
        Bad{"lower_case_api_key", "[attribution]\napi_key = \"5dazytpb5av5m0ob37l0ikomqttysc8r\"\n",
            "attribution.api_key", "5dazytpb5av5m0ob37l0ikomqttysc8r"},
        Bad{"not_an_address", "[servers]\npromo_base_url = \"ftp://promo\"\n",
            "servers.promo_base_url", ""},
        Bad{"rate_above_one", "[house_ads]\nfill_rate = 1.5\n", "house_ads.fill_rate", ""},
        Bad{"number_as_string", "[house_ads]\ninit_delay = \"soon\"\n", "house_ads.init_delay", ""},
        Bad{"key_as_number", "[ads]\nsdk_key = 12\n", "ads.sdk_key", ""},
        Bad{"unknown_setting", "[ads]\nsdk_kee = \"x\"\n", "ads.sdk_kee", ""},
        Bad{"broken_toml", "[ads\nsdk_key = \"x\"\n", "bad.toml", ""},
        // A key and a value the TOML library cannot classify safely.
        Bad{"accented_key", "ft99\xc7\x9bt 999\n", "bad.toml line 1: only plain ASCII", ""},
        Bad{"kana_value",
            "# \xe8\xa8\xad\xe5\xae\x9a\n[servers]\npromo_base_url = \"\xe3\x81\x82\"\n",
            "bad.toml line 3: only plain ASCII", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Settings, AMissingFileIsAClearError) {
    // The good defaults do not make up for the missing file: the whole load fails.
    auto loaded = Settings::load({kDefaults, "/nonexistent/tricklet.toml"});
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("/nonexistent/tricklet.toml"), std::string::npos)
        << loaded.error();
}

}  // namespace
}  // namespace tricklet
