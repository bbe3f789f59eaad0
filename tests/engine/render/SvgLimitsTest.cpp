// Pictures whose size hides deep in the file, or that would take gigabytes or minutes to
// parse and draw, are refused with a message before the rasteriser ever sees them.
#include <gtest/gtest.h>

#include "backends/sdl/SpriteCache.h"
#include "engine/render/SpriteSource.h"
#include "tests/support/TempDir.h"

using namespace tricklet;

namespace {

// Reserving the full length up front lets the 120000-fold repeats below append without
// reallocating. n must not be negative, since the cast to size_t would turn it into a huge length.
std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The start tag is left open on purpose, so each case adds its own attributes and its own closing
// bracket.
const std::string kOpen = R"(<svg xmlns="http://www.w3.org/2000/svg")";

struct SvgCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string svg;
    // Otherwise a fragment looked for anywhere in the message, not its whole text.
    std::string problem;  // empty: may be drawn
};

class SvgLimitsTest : public ::testing::TestWithParam<SvgCase> {};

}  // namespace

TEST_P(SvgLimitsTest, RefusedWithAMessageBeforeDrawing) {
    const SvgCase& c = GetParam();
    const std::string problem = SpriteSource::svgProblem(c.svg);
    if (c.problem.empty()) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    // The start-up check names the file and says the same.
    TempDir content;
    // The path must match the id "art:case" checked next.
    content.write("art/case.svg", c.svg);
    const std::string check = SpriteCache::check("art:case", content.path());
    if (c.problem.empty()) {
        EXPECT_EQ(check, "");
    } else {
        // Searching for the problem found above, not the case's fragment, ties both checks to the
        // same wording.
        EXPECT_NE(check.find("art/case.svg " + problem), std::string::npos) << check;
    }
}

// Each refused picture is built to break one limit while staying under the others. 120000 repeats
// of " L1 2" give 240000 numbers in about 600 kB, well below 2 MiB, while 99000 repeats give
// 198000 and pass. The 5000-character note pushes the size past the first 4096 bytes yet keeps the
// tag under 16 KiB, and the quoted "a>b" must not end the tag early.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SvgLimitsTest,
    ::testing::Values(
        SvgCase{"Ordinary",
                kOpen + R"( viewBox="0 0 32 32"><path d="M0 0h32v32z" fill="#f00"/></svg>)", ""},
        SvgCase{"HugeSizeDeclaredAfterTheFirstFourKiB",
                kOpen + R"( data-note=")" + std::string(5000, 'x') + R"(" class="a>b")" +
                    R"( width="60000" height="60000"><path d="M0 0h9v9z"/></svg>)",
                "declares a size of 60000x60000"},
        SvgCase{"AStartTagOfTwentyKiB",
                kOpen + R"( data-note=")" + std::string(20000, 'x') +
                    R"(" viewBox="0 0 9 9"><g/></svg>)",
                "start tag longer than 16 KiB"},
        SvgCase{"NoSize", kOpen + R"(><path d="M0 0h9v9z"/></svg>)", "declares no size"},
        SvgCase{"AMillionPoints",
                kOpen + R"( viewBox="0 0 9 9"><path d="M0 0)" + repeat(" L1 2", 120000) +
                    R"(z"/></svg>)",
                "numbers"},
        SvgCase{"JustUnderTheLimit",
                kOpen + R"( viewBox="0 0 9 9"><path d="M0 0)" + repeat(" L1 2", 99000) +
                    R"(z"/></svg>)",
                ""},
        SvgCase{"TwentyThousandElements",
                kOpen + R"( viewBox="0 0 9 9">)" + repeat("<g/>", 20000) + "</svg>", "elements"},
        SvgCase{"ThreeMebibytes",
                kOpen + R"( viewBox="0 0 9 9"><!--)" + std::string(3u << 20, ' ') + "--></svg>",
                "larger than 2 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgSize, IsReadFromTheWholeRootElement) {
    // The root starts only after 6000 characters of comment, and a single-quoted bracket, a px
    // unit and a line break stand in its tag.
    const std::string late = "<?xml version=\"1.0\"?>\n<!--" + std::string(6000, '-') + "-->" +
                             kOpen + " data-x='>' width=\"120px\"\n height=\"80\"><g/></svg>";
    const auto size = SpriteSource::declaredSize(late);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->x, 120);
    EXPECT_EQ(size->y, 80);
    // Both sizes are present here, but the tag has no closing bracket.
    EXPECT_FALSE(SpriteSource::declaredSize(kOpen + " width=\"1\" height=\"1\"").has_value())
        << "an element never closed declares nothing";
}
