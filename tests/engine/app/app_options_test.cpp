/*
 * Checks how command line arguments become options and how those options reach the render
 * settings. The tests feed argument lists to ParseCommandLine, look at the error text or the
 * parsed options, and in one case pass the options on to ApplyRenderOptions. That last step
 * changes settings shared by the whole process, so the test that uses it resets them before and
 * after.
 */
#include "engine/app/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/frontend.h"
#include "engine/render/render_settings.h"

using namespace engine;

namespace {
// Puts a program name in front, as argv[0], and parses the rest with no extra flags declared. The
// pointers are gathered after the insert, since inserting moves the strings, and they stay valid
// because args lives until the call returns.
ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "blockbrawl");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}
}  // namespace

// Numbers on the command line are read whole and within their range, or the line is refused.
TEST(AppOptions, NumbersOutsideTheirRangeAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* errorMentions;  // empty: understood
    } cases[] = {
        {{"--frame-time", "0.0166"}, ""},
        {{"--frame-time", "0.0001"}, ""},
        {{"--frame-time", "1"}, ""},
        {{"--frame-time", "1e-300"}, "--frame-time"},
        {{"--frame-time", "0"}, "--frame-time"},
        {{"--frame-time", "nan"}, "--frame-time"},
        {{"--frame-time", "2"}, "--frame-time"},
        {{"--frames", "3e9"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "30"}, ""},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--size", "99999x10"}, "--size"},
        {{"--quality", "0"}, ""},
        {{"--quality", "2"}, ""},
        {{"--quality", "3"}, "--quality needs 0, 1 or 2"},
        {{"--quality", "-1"}, "--quality needs 0, 1 or 2"},
        {{"--quality", "1.5"}, "--quality needs 0, 1 or 2"},
        {{"--quality", "high"}, "--quality needs 0, 1 or 2"},
    };
    for (const Case& c : cases) {
        ParseResult r = Parse(c.args);
        const std::string line = c.args[0] + " " + c.args[1];
        // An empty errorMentions means the line must parse, so the error has to be empty exactly
        // when that text is.
        EXPECT_EQ(r.error.empty(), *c.errorMentions == '\0') << line << ": " << r.error;
        // Searching for an empty text succeeds at position 0, so this check passes by itself for
        // the rows that are understood.
        EXPECT_NE(r.error.find(c.errorMentions), std::string::npos) << line << ": " << r.error;
    }
}

// --gles and --quality reach the front end's default and the render settings; a level the
// settings do not know changes nothing.
TEST(AppOptions, GlesAndQualityReachTheRenderSettings) {
    RenderSettings::Reset();
    ParseResult r = Parse({"--gles", "--quality", "0"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    ApplyRenderOptions(r.options);
    // A newly made FrontendOptions shows the flag, so it changed the default that later ones start
    // from.
    EXPECT_EQ(FrontendOptions().glApi, GlApi::Es);
    EXPECT_EQ(RenderSettings::quality, 0);
    EXPECT_FALSE(RenderSettings::postProcessing);
    EXPECT_FALSE(RenderSettings::shadows);
    EXPECT_FLOAT_EQ(RenderSettings::renderScale, 1.0f / 1.5f);

    // Level 0 comes last on purpose: the checks after the loop expect quality 0 and its scale of
    // two thirds to survive the refused levels 3 and -1.
    struct Level {
        int level;
        bool post, shadows;
        float scale;
    } levels[] = {{1, false, true, 1.0f}, {2, true, true, 1.0f}, {0, false, false, 1.0f / 1.5f}};
    for (const Level& l : levels) {
        ASSERT_TRUE(RenderSettings::SetQuality(l.level));
        EXPECT_EQ(RenderSettings::postProcessing, l.post) << l.level;
        EXPECT_EQ(RenderSettings::shadows, l.shadows) << l.level;
        EXPECT_FLOAT_EQ(RenderSettings::renderScale, l.scale) << l.level;
    }
    EXPECT_FALSE(RenderSettings::SetQuality(3));
    EXPECT_FALSE(RenderSettings::SetQuality(-1));
    EXPECT_EQ(RenderSettings::quality, 0);
    EXPECT_FLOAT_EQ(RenderSettings::renderScale, 1.0f / 1.5f);

    // Without --gles or --quality the automatic choice and the settings stay.
    ApplyRenderOptions(Parse({}).options);
    // The two differ here: without --gles the choice goes back to automatic, while without
    // --quality the level set earlier stays at 0.
    EXPECT_EQ(FrontendOptions().glApi, GlApi::Automatic);
    EXPECT_EQ(RenderSettings::quality, 0);
    RenderSettings::Reset();
}

// A later subsystem's flag reaches it as "name=value" whether it was written with "=" or with
// a space; only the names it declares take the next argument.
TEST(AppOptions, DeclaredValueFlagsTakeTheirValueEitherWay) {
    // Names are declared without their dashes.
    constexpr std::string_view declared[] = {"opponents"};
    auto parse = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "blockbrawl");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), declared);
    };
    // The --headless behind the value shows that the flag takes one argument and leaves the next
    // to be parsed as usual.
    ParseResult spaced = parse({"--opponents", "10.0.0.2:7000", "--headless"});
    ASSERT_TRUE(spaced.error.empty()) << spaced.error;
    EXPECT_EQ(spaced.options.extra, std::vector<std::string>{"opponents=10.0.0.2:7000"});
    EXPECT_TRUE(spaced.options.headless);
    EXPECT_EQ(parse({"--opponents=10.0.0.2:7000"}).options.extra,
              std::vector<std::string>{"opponents=10.0.0.2:7000"});
    // As the last argument the flag has nothing to take, which is an error rather than an empty
    // value.
    EXPECT_NE(parse({"--opponents"}).error.find("--opponents needs a value"), std::string::npos);
    EXPECT_NE(parse({"--store-url", "x"}).error.find("unknown argument: --store-url"), std::string::npos);
    // The same flag is unknown when it has not been declared, as Parse passes no list.
    EXPECT_NE(Parse({"--opponents", "10.0.0.2:7000"}).error.find("unknown argument"), std::string::npos);
}
