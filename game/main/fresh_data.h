#pragma once
// --fresh-data: empties the data folder, but only one that holds nothing except what the game
// itself writes there, so a mistyped folder is refused instead of wiped.
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// Empties dir (a missing one is fine). The report file this run writes counts as the game's
// when it lies in dir. A refusal removes nothing; the text says why (and whether anything was).
std::optional<std::string> EmptyGameDataFolder(const std::filesystem::path& dir,
                                               const std::filesystem::path& reportFile);

}  // namespace game
