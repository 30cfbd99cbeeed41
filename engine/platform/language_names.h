#pragma once
// English names of languages ("English", "Russian", "Chinese", ...), the form the game
// compares against, from locale codes such as "ru_RU.UTF-8", "pt-BR" or "EN".
#include <string>
#include <string_view>

namespace engine {

// "Unknown" when the code names no language on the list; "C"/"POSIX" read as English.
// A language name itself ("Russian", any case) is accepted and returned in its own spelling.
std::string LanguageNameFromLocale(std::string_view locale);

// Two-letter code of a language name ("Russian" -> "ru"); empty for "Unknown".
std::string LanguageCodeFromName(std::string_view name);

}  // namespace engine
