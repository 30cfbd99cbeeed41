#pragma once
// The device's default number format: numbers shown on screen follow the system language
// (a comma before the decimals on a Russian or German device, a point on an English one).
#include <string>
#include <string_view>

namespace engine {

class Culture {
public:
    std::string language = "English";  // English name of the language
    std::string decimalSeparator = ".";

    static Culture ForLanguage(std::string_view languageName);

    // The system language's culture unless one was set.
    static Culture Current();
    static void SetCurrent(const Culture& culture);
    static void ResetCurrent();

    // General format: shortest of fixed and scientific with at most 7 (float) or 15 (double)
    // significant digits, e.g. 0.5 -> "0,5" in Russian, 1e7 -> "1E+07".
    std::string Format(float value) const;
    std::string Format(double value) const;
};

}  // namespace engine
