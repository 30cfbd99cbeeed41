/*
 * Chooses a decimal separator from a language name and formats numbers with it. Current returns
 * the culture set by SetCurrent or, if there is none, builds one from the system language on each
 * call. Both Format overloads share FormatGeneral and differ only in their number of significant
 * digits.
 */
#include "engine/platform/culture.h"

#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>

#include "engine/platform/platform.h"

namespace engine {
namespace {
struct CurrentState {
    std::mutex mutex;
    // Empty means that the system language decides.
    std::optional<Culture> chosen;
};
CurrentState& State() {
    static CurrentState state;
    return state;
}

// Languages whose usual decimal separator is a comma.
constexpr std::string_view kCommaLanguages[] = {
    "Afrikaans", "Basque",     "Belarusian", "Bulgarian", "Catalan",       "Czech",      "Danish",
    "Dutch",     "Estonian",   "Faroese",    "Finnish",   "French",        "German",     "Greek",
    "Hungarian", "Icelandic",  "Indonesian", "Italian",   "Latvian",       "Lithuanian", "Norwegian",
    "Polish",    "Portuguese", "Romanian",   "Russian",   "SerboCroatian", "Slovak",     "Slovenian",
    "Spanish",   "Swedish",    "Turkish",    "Ukrainian", "Vietnamese",
};

std::string FormatGeneral(double value, int digits, const std::string& separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0) return "0";  // also for -0: a minus before zero only confuses players
    char buf[64];
    // to_chars ignores the C locale and writes a point and a lower-case e, so the loop below can
    // rely on finding exactly those.
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    std::string out;
    for (const char* p = buf; p != result.ptr; ++p) {
        if (*p == '.')
            out += separator;
        else if (*p == 'e')
            out += 'E';
        else
            out += *p;
    }
    return out;
}
}  // namespace

Culture Culture::ForLanguage(std::string_view languageName) {
    bool comma = false;
    // The match is exact, including case; a name not on the list, such as "Unknown", gets a point.
    for (std::string_view name : kCommaLanguages) comma = comma || name == languageName;
    Culture c;
    c.language = std::string(languageName);
    c.decimalSeparator.assign(1, comma ? ',' : '.');
    return c;
}

Culture Culture::Current() {
    {
        CurrentState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.chosen) return *s.chosen;
    }
    // Reached with the lock released, so the platform's own lock is never taken inside this one.
    return ForLanguage(Platform::systemLanguage());
}

void Culture::SetCurrent(const Culture& culture) {
    CurrentState& s = State();
    std::lock_guard lock(s.mutex);
    s.chosen = culture;
}

void Culture::ResetCurrent() {
    CurrentState& s = State();
    std::lock_guard lock(s.mutex);
    s.chosen.reset();
}

std::string Culture::Format(float value) const {
    // Seven digits hide the noise of widening to double: 0.1f is about 0.100000001 and prints as
    // 0.1.
    return FormatGeneral(value, 7, decimalSeparator);
}
std::string Culture::Format(double value) const {
    return FormatGeneral(value, 15, decimalSeparator);
}

}  // namespace engine
