/*
 * Turns raw form values into checked ones. Text is the base: Integer, Day and InstallId read their
 * value through it, so its rules on repeats, length and control characters hold for them too, and
 * each then adds its own format check. A refused field comes back as nullopt, while an empty value
 * is a valid result of Text.
 */
#include "servers/web_service/form_fields.h"

#include <charconv>

namespace servers {

std::optional<std::string> FormFields::Text(const WebRequest& request, const std::string& name,
                                            size_t maxBytes) {
    if (request.form.count(name) != 1) return std::nullopt;
    const std::string& value = request.form.find(name)->second;
    if (value.size() > maxBytes) return std::nullopt;
    // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and refuse them
    // as control characters.
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7f) return std::nullopt;
    return value;
}

std::optional<int64_t> FormFields::Integer(const WebRequest& request, const std::string& name, int64_t min,
                                           int64_t max) {
    // At most 12 digits, leading zeros included, so the value cannot overflow int64_t.
    auto text = Text(request, name, 12);
    if (!text || text->empty()) return std::nullopt;
    for (char c : *text)
        if (c < '0' || c > '9') return std::nullopt;
    int64_t value = 0;
    auto r = std::from_chars(text->data(), text->data() + text->size(), value);
    if (r.ec != std::errc() || value < min || value > max) return std::nullopt;
    return value;
}

std::optional<std::string> FormFields::Day(const WebRequest& request, const std::string& name) {
    auto text = Text(request, name, 8);
    if (!text || text->size() != 8 || (*text)[2] != '.' || (*text)[5] != '.') return std::nullopt;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if ((*text)[i] < '0' || (*text)[i] > '9') return std::nullopt;
    const int day = std::stoi(text->substr(0, 2)), month = std::stoi(text->substr(3, 2));
    if (day < 1 || day > 31 || month < 1 || month > 12) return std::nullopt;
    // "05.03.24" becomes "2024-03-05", so comparing as text orders by date.
    return "20" + text->substr(6, 2) + "-" + text->substr(3, 2) + "-" + text->substr(0, 2);
}

std::optional<std::string> FormFields::InstallId(const WebRequest& request) {
    // Only a missing field gives ""; a repeated one goes on to Text and is refused.
    if (request.form.count("installId") == 0) return std::string();
    auto id = Text(request, "installId", 64);
    if (!id || id->size() < 8) return std::nullopt;
    for (char c : *id) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return std::nullopt;
    }
    return id;
}

}  // namespace servers
