/*
 * Checks how language tags and locale variables map to a SystemLanguage, and that random ranges
 * keep to their ends and repeat for a given seed. The locale test changes the process environment
 * as it goes, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Random.h"

using namespace tricklet;

TEST(Application, LanguageTagsAndLocales) {
    struct Case {
        const char* tag;
        SystemLanguage want;
    };
    // For Chinese the region or script decides: CN, SG and Hans give Simplified, TW, HK and Hant
    // give Traditional, and a bare "zh" stays undecided. Encoding and modifier suffixes such as
    // ".UTF-8" and "@euro" make no difference.
    const Case cases[] = {
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ja", SystemLanguage::Japanese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Other},
        {"", SystemLanguage::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::parseLanguage(c.tag), c.want) << c.tag;
}

TEST(Application, LocaleEnvironmentPrefersLcAllAndSkipsC) {
    setenv("LANG", "ja_JP.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // Cleared so that a value from the shell running the tests cannot decide the result.
    unsetenv("LC_MESSAGES");
    // LC_ALL normally outranks LANG, but a C locale names no language, so the search moves on to
    // LANG.
    EXPECT_EQ(Application::languageFromEnvironment(), SystemLanguage::Japanese);
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(Application::languageFromEnvironment(), SystemLanguage::ChineseTraditional);
    unsetenv("LC_ALL");
    unsetenv("LANG");
    // With none of the variables set the answer is English, whereas parsing an empty tag gives
    // Other.
    EXPECT_EQ(Application::languageFromEnvironment(), SystemLanguage::English);
}

TEST(Random, RangesHonourTheirEndsAndSeedsRepeat) {
    // A fixed seed makes the 2000 draws the same on each run, so finding all three values below
    // does not depend on luck.
    Random::seed(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the upper end of a whole-number range is excluded";
        seen.insert(v);
        const float f = Random::range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random::range(5, 5), 5) << "an empty range gives its lower end";
    Random::seed(7);
    // The wide range makes it very unlikely that two unrelated draws would agree.
    const int a = Random::range(0, 1000000);
    Random::seed(7);
    EXPECT_EQ(Random::range(0, 1000000), a);
}
