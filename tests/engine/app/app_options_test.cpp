#include "engine/app/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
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
    };
    for (const Case& c : cases) {
        ParseResult r = Parse(c.args);
        const std::string line = c.args[0] + " " + c.args[1];
        EXPECT_EQ(r.error.empty(), *c.errorMentions == '\0') << line << ": " << r.error;
        EXPECT_NE(r.error.find(c.errorMentions), std::string::npos) << line << ": " << r.error;
    }
}
