/*
 * Converts vehicle records to and from one line of text. Write prints each entry's name and seven
 * numbers through FormatNumber; Read splits the text into pieces and fields, passes the numbers to
 * ParseNumber and gives back either a whole record or the reason for refusing it. ReadOrLog turns
 * that reason into a log line. The numbers are formatted and parsed by hand around to_chars and
 * from_chars, which ignore the locale.
 */
#include "game/core/vehicle_string.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace {
constexpr std::string_view kNbsp = "\xC2\xA0";  // U+00A0 in UTF-8

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns views into text, empty pieces included, so the result has at least one element: "a|"
// gives "a" and "".
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
}  // namespace

std::string VehicleString::FormatNumber(float value) {
    if (!std::isfinite(value)) return "0,00";
    // A float times 100 is exact in double, so this is the half-even rounding of the value.
    double hundredths = engine::math::RoundHalfEven(static_cast<double>(value) * 100.0);
    // Tested after rounding: -0.001 rounds to -0, which is not below zero, and prints as 0,00.
    bool negative = hundredths < 0;
    // The largest float times 100 has 41 digits, so 64 bytes are enough.
    char digits[64];
    auto res =
        std::to_chars(digits, digits + sizeof digits, std::fabs(hundredths), std::chars_format::fixed, 0);
    // Three digits at least leave one before the comma: 5 hundredths become 005 and print as 0,05.
    std::string all(digits, res.ptr);
    while (all.size() < 3) all.insert(all.begin(), '0');
    std::string intPart = all.substr(0, all.size() - 2);
    std::string out;
    if (negative) out += '-';
    for (size_t i = 0; i < intPart.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 is split
        // before 2 and before 5.
        if (i > 0 && (intPart.size() - i) % 3 == 0) out += kNbsp;
        out += intPart[i];
    }
    out += ',';
    out += all.substr(all.size() - 2);
    return out;
}

// Rebuilds the field in the form from_chars reads, checking the syntax on the way, then converts
// it: "-12,5" becomes "-12.5".
std::optional<float> VehicleString::ParseNumber(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n && IsWhite(s[i])) ++i;
    while (n > i && IsWhite(s[n - 1])) --n;
    std::string clean;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        // A plus is dropped, because from_chars does not accept one.
        if (s[i] == '-') clean += '-';
        ++i;
    }
    size_t intDigits = 0, fracDigits = 0;
    while (i < n) {
        if (IsDigit(s[i])) {
            clean += s[i++];
            ++intDigits;
        } else if (intDigits > 0 && s.substr(i, 2) == kNbsp && i + 2 < n && IsDigit(s[i + 2])) {
            i += 2;  // group separator between digits
        } else {
            break;
        }
    }
    // Zeros fill an empty side: ",5" becomes "0.5" and "5" becomes "5.0". A field with no digit on
    // either side is refused below.
    if (intDigits == 0) clean += '0';
    clean += '.';
    if (i < n && s[i] == ',') {
        ++i;
        while (i < n && IsDigit(s[i])) {
            clean += s[i++];
            ++fracDigits;
        }
    }
    if (fracDigits == 0) clean += '0';
    if (intDigits == 0 && fracDigits == 0) return std::nullopt;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < n && (s[i] == '-' || s[i] == '+')) clean += s[i++];
        size_t expDigits = 0;
        while (i < n && IsDigit(s[i])) {
            clean += s[i++];
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
    }
    // Anything left over, such as a point or letters after the number, refuses the field.
    if (i != n) return std::nullopt;

    float value = 0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (res.ptr != clean.data() + clean.size()) return std::nullopt;
    if (res.ec == std::errc::result_out_of_range) {
        // Too small for a float reads as zero; too large is refused.
        double wide = 0;
        // from_chars gives the same error for too small and too large, so a double reading tells
        // them apart: 1e-50 is below 1, 1e50 is not. Where a double cannot hold the value either,
        // as with 1e-400, a negative exponent marks it as tiny.
        auto wres = std::from_chars(clean.data(), clean.data() + clean.size(), wide);
        bool tiny = (wres.ec == std::errc() && std::fabs(wide) < 1.0) ||
                    (wres.ec == std::errc::result_out_of_range && clean.find("e-") != std::string::npos);
        if (!tiny) return std::nullopt;
        return clean.front() == '-' ? -0.0f : 0.0f;
    }
    if (res.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Two decimals are all that is kept: a rotation component of 0.7071 goes out as 0,71.
std::string VehicleString::Write(const SaveArrVehicle& record, bool fromString) {
    std::string out;
    size_t count = record.EntriesToCreate(fromString);
    for (size_t i = 0; i < count; ++i) {
        out += record.nameBlock[i];
        for (float v : {record.posX[i], record.posY[i], record.posZ[i], record.rotX[i], record.rotY[i],
                        record.rotZ[i], record.rotW[i]}) {
            out += ':';
            out += FormatNumber(v);
        }
        out += '|';
    }
    return out;
}

ReadResult<SaveArrVehicle> VehicleString::Read(std::string_view text) {
    using Result = ReadResult<SaveArrVehicle>;
    if (text.size() > kMaxTextBytes)
        return Result::Fail("text of " + std::to_string(text.size()) + " bytes, above the limit");
    SaveArrVehicle r;
    std::vector<std::string_view> pieces = Split(text, '|');
    for (size_t p = 0; p < pieces.size(); ++p) {
        std::vector<std::string_view> fields = Split(pieces[p], ':');
        // The final "|" leaves an empty last piece. A piece with an empty name is skipped without
        // a look at its numbers.
        if (fields[0].empty()) continue;
        std::string where = "piece " + std::to_string(p);
        // Fields past the eighth are ignored.
        if (fields.size() < 8)
            return Result::Fail(where + ": " + std::to_string(fields.size()) + " fields, 8 needed");
        if (r.EntryCount() >= SaveArrVehicle::kMaxEntries)
            return Result::Fail("more than " + std::to_string(SaveArrVehicle::kMaxEntries) + " entries");
        float v[7];
        // All seven numbers are parsed before anything is appended, so the name, position and
        // rotation arrays stay equally long.
        for (int k = 0; k < 7; ++k) {
            auto parsed = ParseNumber(fields[1 + k]);
            if (!parsed) return Result::Fail(where + ": field " + std::to_string(1 + k) + " is not a number");
            v[k] = *parsed;
        }
        r.nameBlock.emplace_back(fields[0]);
        r.posX.push_back(v[0]);
        r.posY.push_back(v[1]);
        r.posZ.push_back(v[2]);
        r.rotX.push_back(v[3]);
        r.rotY.push_back(v[4]);
        r.rotZ.push_back(v[5]);
        r.rotW.push_back(v[6]);
    }
    if (auto problem = r.PlacementProblem()) return Result::Fail(*problem);
    r.totalBlock = static_cast<int32_t>(r.EntryCount());
    return Result::Ok(std::move(r));
}

std::optional<SaveArrVehicle> VehicleString::ReadOrLog(std::string_view text) {
    auto r = Read(text);
    if (!r) {
        engine::Log::Warning("Строка машины не прочитана: " + r.error());
        return std::nullopt;
    }
    return std::move(r).TakeOptional();
}
