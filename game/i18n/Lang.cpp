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

// All text inside an element, markup removed.
std::string InnerText(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            text += n.value();
        else if (n.type() == pugi::node_element)
            text += InnerText(n);
    }
    return text;
}

// The file is the game's own data: anything malformed in it is a broken build, found at start-up.
void ValidateOrDie(const pugi::xml_node& root, const std::string& path) {
    for (pugi::xml_node language = root.first_child(); language; language = language.next_sibling()) {
        if (language.type() != pugi::node_element) {
            engine::Debug::Fatal(fmt::format("{}: unexpected text under <{}>; expected only language elements", path,
                                             root.name()));
        }
        std::unordered_set<std::string> keys;
        for (pugi::xml_node s = language.first_child(); s; s = s.next_sibling()) {
            if (s.type() != pugi::node_element)
                engine::Debug::Fatal(fmt::format("{}: <{}> (line offset {}): every child must be a string element",
                                                 path, language.name(), s.offset_debug()));
            const pugi::xml_attribute name = s.attribute("name");
            if (!name || !*name.value())
                engine::Debug::Fatal(fmt::format("{}: <{}>: a string element without a \"name\" key", path,
                                                 language.name()));
            if (!keys.insert(name.value()).second)
                engine::Debug::Fatal(fmt::format("{}: <{}>: the key \"{}\" appears twice", path, language.name(),
                                                 name.value()));
        }
    }
}

}  // namespace

Lang::Lang(const std::string& filename, const std::string& language) { setLanguage(filename, language); }

bool Lang::setLanguage(const std::string& filename, const std::string& language) {
    const std::string relative = filename + ".xml";
    const std::string path = engine::Resources::Path(relative);
    std::string error;
    const auto text = engine::Resources::LoadText(relative, &error);
    if (!text) engine::Debug::Fatal(error);
    pugi::xml_document doc;
    // Comments and whitespace between elements are not kept; any other text is an error.
    const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    if (!parsed)
        engine::Debug::Fatal(fmt::format("{}: not valid XML ({} at offset {})", path, parsed.description(),
                                         parsed.offset));
    const pugi::xml_node root = doc.document_element();
    if (!root) engine::Debug::Fatal(fmt::format("{}: no root element", path));
    ValidateOrDie(root, path);

    Strings = {};
    const pugi::xml_node node = root.child(language.c_str());
    if (!node) {
        engine::Debug::DevLog("The specified language does not exist: " + language);
        return false;
    }
    for (pugi::xml_node s = node.first_child(); s; s = s.next_sibling())
        Strings.emplace(s.attribute("name").value(), InnerText(s));
    return true;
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
