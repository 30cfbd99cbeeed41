/*
 * Checks the platform layer: data folder, system language, device identifier, application facts
 * and the opening of web addresses. Settings go in through environment variables and
 * Platform::Configure, and results are read back through static getters. Since the environment and
 * the platform settings belong to the whole process, the fixture resets the platform after each
 * test and a guard object restores the variables.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/device_identifier.h"
#include "support/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // Saves the old value on the first call for a name. Later calls for that name must not save
    // again, or the test's own value would be restored at the end. A null value unsets the
    // variable.
    void Set(const char* name, const char* value) {
        if (saved_.end() ==
            std::find_if(saved_.begin(), saved_.end(), [&](auto& s) { return s.first == name; })) {
            const char* old = getenv(name);
            // nullopt records that the variable was unset, which differs from set but empty. The
            // text is copied because a later setenv may invalidate the pointer from getenv.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class PlatformTest : public testing::Test {
protected:
    // Runs before the members are destroyed, so the test's environment values and temporary folder
    // are still in place while the platform is reset.
    void TearDown() override {
        Platform::Configure({});
        Platform::SetUrlHandler({});
        Platform::SetKeepScreenAwake(false);
    }
    // Declared before env, so env is destroyed first and the variables that point into this folder
    // are restored before it goes.
    TempFolder temp;
    EnvGuard env;
};

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST_F(PlatformTest, DataFolderFollowsOverrideThenXdgThenHomeAndIsCreated) {
    env.Set("HOME", (temp.path() / "home").c_str());
    env.Set("XDG_DATA_HOME", (temp.path() / "xdg").c_str());
    Platform::Configure({});
    EXPECT_EQ(Platform::persistentDataPath(), temp.path() / "xdg" / "blockbrawl");
    EXPECT_TRUE(fs::is_directory(temp.path() / "xdg" / "blockbrawl"));

    env.Set("XDG_DATA_HOME", "relative/path");  // not absolute: ignored as the XDG rules say
    Platform::Configure({});
    EXPECT_EQ(Platform::persistentDataPath(), temp.path() / "home" / ".local" / "share" / "blockbrawl");

    PlatformOptions options;
    // An explicit folder is taken as it stands, with no blockbrawl folder appended, and wins
    // although HOME is still set. Both missing levels, given and deep, have to be created.
    options.dataDir = temp.path() / "given" / "deep";
    Platform::Configure(options);
    EXPECT_EQ(Platform::persistentDataPath(), options.dataDir);
    EXPECT_TRUE(fs::is_directory(options.dataDir));
}

TEST_F(PlatformTest, SystemLanguageFromEnvironmentAndOverride) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lang;
        const char* override;
        const char* expected;
    };
    // A null entry unsets that variable, and an empty override means no --lang choice. The rows
    // rank the sources from LANG up through LC_ALL and LANGUAGE to the override.
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "", "Russian"},
        {nullptr, nullptr, "zh_CN.UTF-8", "", "Chinese"},
        {nullptr, nullptr, "ja_JP.UTF-8", "", "Japanese"},
        {nullptr, nullptr, "pt-BR", "", "Portuguese"},
        {nullptr, nullptr, "C.UTF-8", "", "English"},
        {nullptr, nullptr, nullptr, "", "English"},
        {nullptr, nullptr, "xx_YY", "", "Unknown"},
        {nullptr, "de_DE.UTF-8", "ru_RU.UTF-8", "", "German"},     // LC_ALL beats LANG
        {"uk:en", "de_DE.UTF-8", "ru_RU.UTF-8", "", "Ukrainian"},  // LANGUAGE's first entry wins
        {nullptr, nullptr, "ru_RU.UTF-8", "EN", "English"},        // --lang beats the environment
        {nullptr, nullptr, "en_US.UTF-8", "russian", "Russian"},
        {nullptr, nullptr, "en_US.UTF-8", "Chinese", "Chinese"},
    };
    for (const Case& c : cases) {
        env.Set("LANGUAGE", c.language);
        env.Set("LC_ALL", c.lcAll);
        // Not part of the table, so it is cleared to keep the value on the machine running the
        // test from changing the result.
        env.Set("LC_MESSAGES", nullptr);
        env.Set("LANG", c.lang);
        PlatformOptions options;
        options.language = c.override;
        Platform::Configure(options);
        EXPECT_EQ(Platform::systemLanguage(), c.expected)
            << "LANGUAGE=" << (c.language ? c.language : "-") << " LC_ALL=" << (c.lcAll ? c.lcAll : "-")
            << " LANG=" << (c.lang ? c.lang : "-") << " --lang " << c.override;
    }
}

TEST_F(PlatformTest, DeviceIdentifierIsMadeOnceAndKept) {
    PlatformOptions options;
    options.dataDir = temp.path() / "a";
    Platform::Configure(options);
    const std::string id = Platform::deviceUniqueIdentifier();
    EXPECT_TRUE(DeviceIdentifier::IsWellFormed(id)) << id;
    EXPECT_EQ(Platform::deviceUniqueIdentifier(), id);

    Platform::Configure(options);  // a new run in the same folder
    EXPECT_EQ(Platform::deviceUniqueIdentifier(), id);

    options.dataDir = temp.path() / "b";  // another installation
    Platform::Configure(options);
    EXPECT_NE(Platform::deviceUniqueIdentifier(), id);

    std::ofstream(temp.path() / "a" / DeviceIdentifier::kFileName) << "not an id\n";
    // The damaged file yields a new identifier, and the next call must return that same one, which
    // shows that the replacement is kept.
    const std::string replaced = DeviceIdentifier::LoadOrCreate(temp.path() / "a");
    EXPECT_TRUE(DeviceIdentifier::IsWellFormed(replaced));
    EXPECT_EQ(DeviceIdentifier::LoadOrCreate(temp.path() / "a"), replaced);
}

TEST_F(PlatformTest, ApplicationFacts) {
    EXPECT_EQ(Platform::applicationIdentifier(), "com.blockbrawl.game");
    EXPECT_EQ(Platform::version(), "1.7");
    EXPECT_FALSE(Platform::IsMobile());
    PlatformOptions options;
    options.touch = true;
    Platform::Configure(options);
    EXPECT_TRUE(Platform::IsMobile());

    EXPECT_FALSE(Platform::keepScreenAwake());
    Platform::SetKeepScreenAwake(true);
    EXPECT_TRUE(Platform::keepScreenAwake());
}

TEST_F(PlatformTest, OnlyPlainWebAddressesAreOpened) {
    std::vector<std::string> opened;
    // The handler takes the place of a real opener, so no browser starts. It refers to the local
    // vector, and TearDown removes it once the test body is over.
    Platform::SetUrlHandler([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/game?id=com.blockbrawl.game", true},
        {"HTTP://example.com", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com/" + std::string(3000, 'a'), false},
    };
    LogCapture log;
    for (const Case& c : cases) {
        // Cleared per case, so the count tells whether this one address reached the handler: one
        // call if accepted, none if refused.
        opened.clear();
        EXPECT_EQ(Platform::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
    EXPECT_GE(log.Count("refused to open"), 1u);
}

TEST_F(PlatformTest, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in opener records its arguments; shell syntax in the address must stay inert.
    const fs::path script = temp.path() / "opener.sh";
    const fs::path record = temp.path() / "args.txt";
    const fs::path pwned = temp.path() / "pwned";
    // The script writes its argument count and first argument to a .tmp file and then renames it,
    // so the record appears under its final name with its content complete.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record.string()
                          << ".tmp\"\nmv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    PlatformOptions options;
    options.urlOpener = script.string();
    Platform::Configure(options);

    // If a shell parsed this, the semicolon would end the command and touch${IFS} would create the
    // pwned file; $(id), the backticks, the quotes and the pipe would be acted on as well.
    const std::string url = "https://example.com/?q=1;touch${IFS}" + pwned.string() + "&x=$(id)`id`'\"|";
    ASSERT_TRUE(Platform::OpenURL(url));
    // The opener runs as its own process, so wait for its record, at most 500 times 10 ms, about 5
    // seconds.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The leading 1 is the argument count: the address arrived whole, not split at its special
    // characters.
    EXPECT_EQ(ReadFile(record), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(pwned));

    options.urlOpener = (temp.path() / "no-such-opener").string();
    Platform::Configure(options);
    LogCapture log;
    // A program that cannot be started shows in the return value as well as in the log.
    EXPECT_FALSE(Platform::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains("could not start"));
}
