#pragma once
// The text table of the current language, read from the XML asset
// "Language/LocalizationText": <Root><Texts><TextKey name="btn_play"><EN>Play</EN>...
// The file is outside input: its size, how deep its elements nest, the number of keys and
// the length of every key and text are bounded, and a damaged file leaves an empty table
// (every lookup then shows its visible fallback) instead of failing.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace game {

class LocalizationText {
public:
    static constexpr const char* kAssetPath = "Language/LocalizationText";
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr size_t kMaxKeys = 10000;
    static constexpr size_t kMaxKeyBytes = 256;
    static constexpr size_t kMaxTextBytes = 16384;
    // Levels of elements, the root element being 1 (root, list, key, language, then markup).
    static constexpr size_t kMaxDepth = 32;

    using Table = std::map<std::string, std::string, std::less<>>;

    // Reloads the table when the code differs from the current one.
    static void SetLanguage(std::string_view code);
    static const std::string& GetLanguage();
    // The text of key, or key + "[" + language + "] No Text defined".
    static std::string GetText(std::string_view key);
    // Reloads first when the table is empty, once per language: a table that cannot be read
    // stays empty (with one log line) until the language changes.
    static const Table& GetContent();

    // The texts of one language in an XML text; an unreadable document gives an empty table
    // and, when given, the reason in `error`.
    static Table Parse(std::string_view xml, std::string_view language, std::string* error = nullptr);

    // Back to the state of a fresh start (language "English", empty table); tests.
    static void Reset();

private:
    static void Reload();
};

}  // namespace game
