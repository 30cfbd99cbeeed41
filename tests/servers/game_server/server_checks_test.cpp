// The game server's own bounds: the most one hit can deal, its command line, and which texts
// pass as names and chat lines.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "game/core/block_catalog.h"
#include "servers/game_server/hit_damage_bound.h"
#include "servers/game_server/server_options.h"
#include "servers/game_server/vehicle_command_rules.h"

using namespace game;

namespace {

TEST(HitBound, TheStrongestHitOfTheCatalogue) {
    engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
    // Drops blocks cached by an earlier test in the same process, so the bound comes from the
    // assets root set just above.
    BlockCatalog::ClearCache();
    const HitDamageBound b = HitDamageBound::FromCatalog();
    // Rocket 90 on the first block; sniper 70 x 1.2 = 84; drill 22 + 120 / 2 = 82.
    EXPECT_EQ(b.damage, 90);
    EXPECT_EQ(b.weapon, "Turret_rocket");
}

TEST(ServerCommandLine, ValuesAreCheckedAndDefaultsKept) {
    // Takes the list by value so the program name can go in front as argv[0], where a real command
    // line has it.
    auto parse = [](std::vector<const char*> args) {
        args.insert(args.begin(), "blockbrawl-server");
        return ParseServerOptions(static_cast<int>(args.size()), args.data());
    };
    const auto defaults = parse({});
    EXPECT_TRUE(defaults.error.empty());
    EXPECT_EQ(defaults.options.maxPlayers, 16);
    EXPECT_EQ(defaults.options.gameVersion, BB_VERSION);
    const auto set =
        parse({"--port", "0", "--max-players", "3", "--seconds", "2.5", "--game-version", "1.8"});
    EXPECT_TRUE(set.error.empty()) << set.error;
    EXPECT_EQ(set.options.maxPlayers, 3);
    // 2.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(*set.options.seconds, 2.5);
    // 70000 does not fit a 16-bit port. "nan" needs its own case because it compares false with
    // every number, so a check for "less than zero" alone would let it through.
    for (auto bad : std::vector<std::vector<const char*>>{{"--port", "70000"},
                                                          {"--max-players", "0"},
                                                          {"--max-players", "5000"},
                                                          {"--seconds", "nan"},
                                                          {"--seconds", "-1"},
                                                          {"--game-version", "new"},
                                                          {"--report"},
                                                          {"--what"}})
        EXPECT_FALSE(parse(bad).error.empty()) << bad[0];
}

TEST(ServerTexts, NamesAndChatAreCountedInCharactersOfPrintableText) {
    EXPECT_EQ(VehicleCommandRules::PrintableChars("Bot1"), 4u);
    EXPECT_EQ(VehicleCommandRules::PrintableChars("Игрок"), 5u);  // two bytes each
    // Empty text is readable and counts 0, which differs from the missing result that unprintable
    // text gives below.
    EXPECT_EQ(VehicleCommandRules::PrintableChars(""), 0u);
    // A line break, the DEL control, a byte UTF-8 never uses, a two-byte lead without its second
    // byte, and an embedded NUL. The NUL case needs the explicit length 3: built from the literal
    // alone the string would stop at "a" and pass.
    for (std::string bad : {std::string("a\nb"), std::string("\x7f"), std::string("\xff"),
                            std::string("\xd0"), std::string("a\0b", 3)})
        EXPECT_FALSE(VehicleCommandRules::PrintableChars(bad)) << bad;
}

}  // namespace
