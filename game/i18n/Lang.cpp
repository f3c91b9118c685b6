#include "game/i18n/Lang.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_set>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace game {

namespace {

// All text inside an element, markup removed. Walks the tree through parent and sibling links
// rather than by recursion, so no depth of nesting can exhaust the stack.
std::string InnerText(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
        if (n.type() == pugi::node_element && n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (!n.next_sibling()) {
            n = n.parent();
            if (n == node) return text;
        }
        n = n.next_sibling();
    }
    return text;
}

// The first thing malformed in the file, or empty when it is whole.
std::string Validate(const pugi::xml_node& root, const std::string& path) {
    for (pugi::xml_node language = root.first_child(); language; language = language.next_sibling()) {
        if (language.type() != pugi::node_element)
            return fmt::format("{}: unexpected text under <{}>; expected only language elements", path, root.name());
        std::unordered_set<std::string> keys;
        for (pugi::xml_node s = language.first_child(); s; s = s.next_sibling()) {
            if (s.type() != pugi::node_element)
                return fmt::format("{}: <{}> (line offset {}): every child must be a string element", path,
                                   language.name(), s.offset_debug());
            const pugi::xml_attribute name = s.attribute("name");
            if (!name || !*name.value())
                return fmt::format("{}: <{}>: a string element without a \"name\" key", path, language.name());
            if (!keys.insert(name.value()).second)
                return fmt::format("{}: <{}>: the key \"{}\" appears twice", path, language.name(), name.value());
        }
    }
    return {};
}

}  // namespace

Lang::Lang(const std::string& filename, const std::string& language) { setLanguage(filename, language); }

bool Lang::setLanguage(const std::string& filename, const std::string& language) {
    const std::string relative = filename + ".xml";
    std::string error;
    const auto text = engine::Resources::LoadText(relative, &error);
    if (!text) engine::Debug::Fatal(error);
    // The file is the game's own data: anything malformed in it is a broken build, found at start-up.
    const ParseResult parsed = Parse(*text, engine::Resources::Path(relative), language, Strings);
    if (!parsed.error.empty()) engine::Debug::Fatal(parsed.error);
    if (!parsed.found) engine::Debug::DevLog("The specified language does not exist: " + language);
    return parsed.found;
}

Lang::ParseResult Lang::Parse(std::string_view xml, const std::string& source, const std::string& language,
                              std::unordered_map<std::string, std::string>& out) {
    // Emptied first, so a failed or fruitless call leaves nothing behind.
    out = {};
    ParseResult result;
    pugi::xml_document doc;
    // Comments and whitespace between elements are not kept; any other text is an error.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        result.error = fmt::format("{}: not valid XML ({} at offset {})", source, parsed.description(), parsed.offset);
        return result;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        result.error = fmt::format("{}: no root element", source);
        return result;
    }
    result.error = Validate(root, source);
    if (!result.error.empty()) return result;
    const pugi::xml_node node = root.child(language.c_str());
    if (!node) return result;
    for (pugi::xml_node s = node.first_child(); s; s = s.next_sibling())
        out.emplace(s.attribute("name").value(), InnerText(s));
    result.found = true;
    return result;
}

std::string Lang::getString(const std::string& name) const {
    auto it = Strings.find(name);
    if (it == Strings.end()) {
        engine::Debug::DevLog("The specified string does not exist: " + name);
        return kMissing;
    }
    return it->second;
}

std::string Lang::LanguageForLocale(const std::string& locale, const std::string& fallback) {
    // "it_IT.UTF-8", "de", "pt-BR", "nl_BE@euro": the language is the part before the region.
    const auto end = locale.find_first_of("_.@-");
    std::string code = locale.substr(0, end);
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    if (code == "nl") return "Dutch";
    if (code == "fr") return "French";
    if (code == "de") return "German";
    if (code == "it") return "Italian";
    if (code == "pt") return "Portuguese";
    if (code == "es") return "Spanish";
    return fallback;
}

std::string Lang::DeviceLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return {};
}

}  // namespace game
