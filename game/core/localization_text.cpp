#include "game/core/localization_text.h"

#include <optional>
#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace game {

namespace {

std::string& Language() {
    static std::string language = "English";  // matches no table language until one is set
    return language;
}

LocalizationText::Table& Content() {
    static LocalizationText::Table content;
    return content;
}

// The language the table was last read for: an unreadable table is read (and logged) once
// per language, not again on every lookup.
std::optional<std::string>& ReadFor() {
    static std::optional<std::string> language;
    return language;
}

// The next node of a depth-first walk below `top`, tracking the depth: no recursion, so
// the stack stays the same however deep the document.
pugi::xml_node NextInWalk(pugi::xml_node node, const pugi::xml_node& top, size_t& depth) {
    if (pugi::xml_node child = node.first_child()) {
        ++depth;
        return child;
    }
    while (node != top) {
        if (pugi::xml_node sibling = node.next_sibling()) return sibling;
        node = node.parent();
        --depth;
    }
    return {};
}

bool NestsDeeperThan(const pugi::xml_document& doc, size_t limit) {
    size_t depth = 0;
    for (pugi::xml_node n = NextInWalk(doc, doc, depth); n; n = NextInWalk(n, doc, depth))
        if (n.type() == pugi::node_element && depth > limit) return true;
    return false;
}

// All character data below node, as an XML reader's inner text; stops at the bound.
void AppendInnerText(const pugi::xml_node& node, std::string& out) {
    size_t depth = 0;
    for (pugi::xml_node n = NextInWalk(node, node, depth); n && out.size() <= LocalizationText::kMaxTextBytes;
         n = NextInWalk(n, node, depth))
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
}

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
    if (Content().empty() && ReadFor() != Language()) Reload();
    return Content();
}

std::string LocalizationText::GetText(std::string_view key) {
    const Table& table = GetContent();
    if (auto it = table.find(key); it != table.end() && !it->second.empty()) return it->second;
    return std::string(key) + "[" + Language() + "] No Text defined";
}

void LocalizationText::Reset() {
    Language() = "English";
    Content().clear();
    ReadFor().reset();
}

LocalizationText::Table LocalizationText::Parse(std::string_view xml, std::string_view language,
                                                std::string* error) {
    Table table;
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
    if (NestsDeeperThan(doc, kMaxDepth))
        return fail("elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // The document's element (after the declaration), then its first element: the key list.
    pugi::xml_node list = FirstElement(FirstElement(doc));
    if (!list) return fail("no list of texts");
    size_t keys = 0;
    for (pugi::xml_node entry : list.children("TextKey")) {
        if (++keys > kMaxKeys) return fail("more than " + std::to_string(kMaxKeys) + " keys");
        std::string key = entry.attribute("name").value();
        if (key.empty() || key.size() > kMaxKeyBytes) continue;
        for (pugi::xml_node text : entry.children()) {
            if (text.type() != pugi::node_element || language != text.name()) continue;
            if (auto it = table.find(key); it != table.end()) {
                it->second = key + " has been found multiple times in the XML allowed only once!";
                continue;
            }
            std::string inner;
            AppendInnerText(text, inner);
            if (inner.size() > kMaxTextBytes) {
                size_t cut = kMaxTextBytes;
                while (cut > 0 && (static_cast<unsigned char>(inner[cut]) & 0xC0) == 0x80)
                    --cut;  // whole characters
                inner.resize(cut);
            }
            table.emplace(key, inner.empty() ? "No Text for " + key + " found" : std::move(inner));
        }
    }
    return table;
}

void LocalizationText::Reload() {
    Content().clear();
    ReadFor() = Language();
    auto text = engine::Resources::LoadText(kAssetPath);
    if (!text) {
        engine::Log::Warning(std::string("Нет таблицы текстов: ") + kAssetPath);
        return;
    }
    std::string error;
    Content() = Parse(*text, Language(), &error);
    if (!error.empty()) engine::Log::Warning(std::string("Таблица текстов не прочитана: ") + error);
}

}  // namespace game
