/*
 * Holds one language's texts in memory and answers lookups by key. SetLanguage reloads the table
 * when the code changes, and GetContent loads it on first use. Reload fetches the asset and hands
 * it to Parse, which works on its arguments alone and returns an empty table when it fails.
 */
#include "game/menu/localization_text.h"

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {

std::string& Language() {
    static std::string language = "English";  // matches no table language until one is set
    return language;
}

LocalizationText::Table& Content() {
    static LocalizationText::Table content;
    return content;
}

// All character data below node, as an XML reader's inner text; stops at the bound.
void AppendInnerText(const pugi::xml_node& node, std::string& out) {
    // The bound is tested between children, so one long piece can still overshoot it; Parse does
    // the exact cut.
    for (pugi::xml_node child : node.children()) {
        if (out.size() > LocalizationText::kMaxTextBytes) return;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            AppendInnerText(child, out);
    }
}

// Skips declarations and comments. A null parent has no children and gives a null node, so calls
// can be nested without a test between them.
pugi::xml_node FirstElement(const pugi::xml_node& parent) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

}  // namespace

void LocalizationText::SetLanguage(std::string_view code) {
    if (code == Language()) return;
    Language() = std::string(code);
    Reload();
}

const std::string& LocalizationText::GetLanguage() {
    return Language();
}

const LocalizationText::Table& LocalizationText::GetContent() {
    // An empty table counts as not loaded, so after a failed load each lookup tries again.
    if (Content().empty()) Reload();
    return Content();
}

std::string LocalizationText::GetText(std::string_view key) {
    const Table& table = GetContent();
    // An empty or missing text yields a visible marker, such as "play[EN] No Text defined" for the
    // key "play".
    if (auto it = table.find(key); it != table.end() && !it->second.empty()) return it->second;
    return std::string(key) + "[" + Language() + "] No Text defined";
}

// Loads nothing itself; the cleared table makes the next GetContent do it.
void LocalizationText::Reset() {
    Language() = "English";
    Content().clear();
}

LocalizationText::Table LocalizationText::Parse(std::string_view xml, std::string_view language,
                                                std::string* error) {
    Table table;
    // Gives up the entire table, including texts already read; error may be null when the caller
    // does not want the reason.
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return Table{};
    };
    if (xml.size() > kMaxFileBytes)
        return fail("the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    pugi::xml_document doc;
    // No entity expansion beyond the predefined ones: pugixml never loads outside files.
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!parsed) return fail(std::string("not XML: ") + parsed.description());
    // The document's element (after the declaration), then its first element: the key list.
    pugi::xml_node list = FirstElement(FirstElement(doc));
    if (!list) return fail("no list of texts");
    size_t keys = 0;
    for (pugi::xml_node entry : list.children("TextKey")) {
        // Entries skipped below for an empty or overlong name still count towards the limit.
        if (++keys > kMaxKeys) return fail("more than " + std::to_string(kMaxKeys) + " keys");
        std::string key = entry.attribute("name").value();
        if (key.empty() || key.size() > kMaxKeyBytes) continue;
        for (pugi::xml_node text : entry.children()) {
            if (text.type() != pugi::node_element || language != text.name()) continue;
            // A repeated key loses its first text to the message, so the mistake shows on screen.
            if (auto it = table.find(key); it != table.end()) {
                it->second = key + " has been found multiple times in the XML allowed only once!";
                continue;
            }
            std::string inner;
            AppendInnerText(text, inner);
            if (inner.size() > kMaxTextBytes) {
                size_t cut = kMaxTextBytes;
                // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character
                // began one byte before the limit, the cut would step back by one and drop it
                // whole.
                while (cut > 0 && (static_cast<unsigned char>(inner[cut]) & 0xC0) == 0x80)
                    --cut;  // whole characters
                inner.resize(cut);
            }
            // The placeholder is not empty, so GetText returns it in place of its own marker.
            table.emplace(key, inner.empty() ? "No Text for " + key + " found" : std::move(inner));
        }
    }
    return table;
}

void LocalizationText::Reload() {
    // Cleared before loading, so a failure leaves no texts of the previous language behind.
    Content().clear();
    auto text = engine::Resources::LoadText(kAssetPath);
    if (!text) {
        engine::Log::Warning(std::string("Нет таблицы текстов: ") + kAssetPath);
        return;
    }
    std::string error;
    Content() = Parse(*text, Language(), &error);
    if (!error.empty()) engine::Log::Warning(std::string("Таблица текстов не прочитана: ") + error);
}
