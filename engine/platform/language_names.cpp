/*
 * Translates between locale codes and English language names through one table. Both directions
 * scan it from the top and take the first match, ignoring ASCII case, so the order of the rows
 * matters where a name appears twice.
 */
#include "engine/platform/language_names.h"

#include <array>

namespace engine {
namespace {
struct Entry {
    const char* code;
    const char* name;
};

// Norwegian and SerboCroatian each have two codes. Both codes lead to the name, but the name leads
// back to the earlier row: "nb" rather than "no", "hr" rather than "sr". Moving these rows changes
// what LanguageCodeFromName returns.
constexpr std::array<Entry, 43> kLanguages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},       {"cs", "Czech"},
    {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},      {"ko", "Korean"},
    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},       {"hr", "SerboCroatian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
    {"hi", "Hindi"},      {"no", "Norwegian"},  {"sr", "SerboCroatian"},
}};

// Handles ASCII letters only, so the result does not depend on the process locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}
}  // namespace

std::string LanguageNameFromLocale(std::string_view locale) {
    // Full names are tried on the whole text, before anything is cut off.
    for (const Entry& e : kLanguages) {
        if (EqualsIgnoreCase(locale, e.name)) return e.name;
    }
    // Language part of "ll_CC.codeset@modifier" or "ll-CC".
    const size_t end = locale.find_first_of("_-.@");
    // Without a separator end is npos and the whole text is kept: "pt-BR" gives "pt", "EN" stays
    // "EN".
    const std::string_view lang = locale.substr(0, end);
    // These locale names are not in the table, so they are handled before the code search.
    if (EqualsIgnoreCase(lang, "C") || EqualsIgnoreCase(lang, "POSIX")) return "English";
    for (const Entry& e : kLanguages) {
        if (EqualsIgnoreCase(lang, e.code)) return e.name;
    }
    return "Unknown";
}

std::string LanguageCodeFromName(std::string_view name) {
    for (const Entry& e : kLanguages) {
        if (EqualsIgnoreCase(name, e.name)) return e.code;
    }
    return {};
}

}  // namespace engine
