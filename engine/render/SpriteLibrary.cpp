/*
 * Maps a resource path to an SVG file and makes a sprite from the size declared in the file's
 * opening tag. Load and Problem share the same resolving and reading steps, but only Load caches
 * the outcome and logs a failure. The alias table is read on first need and stays in memory with
 * the cache until Clear.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

struct Library {
    bool aliasesLoaded = false;
    std::vector<std::pair<std::string, std::string>> aliases;  // longest prefix first
    std::map<std::string, SpriteRef> cache;                    // by absolute file; misses too
};

Library& lib() {
    static Library l;
    return l;
}

// resources/sprites.json: {"aliases": {"<path prefix>": "<prefix it stands for>", ...}}. A level's
// background is found only through its alias, so a damaged file stops the game.
void ReadAliases(Library& l) {
    // Filled locally and moved into the library at the end, so the loaded flag is set only once
    // the table is complete and sorted.
    std::vector<std::pair<std::string, std::string>> aliases;
    DataFile::ReadOrDie("sprites.json", [&](JsonReader& root) {
        root.AllowOnly({"aliases"});
        JsonReader map = root.RequiredObject("aliases");
        for (const std::string& from : map.Keys()) aliases.emplace_back(from, map.RequiredText(from));
    });
    // Resolve stops at the first prefix that matches, so the longer one has to come first: with
    // "Images/" and "Images/Levels/" both present, "Images/Levels/a" must use the second.
    std::stable_sort(aliases.begin(), aliases.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    l.aliases = std::move(aliases);
    l.aliasesLoaded = true;
}

/// The value of attribute `name` inside the opening tag text, if present.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // Requiring whitespace before the name keeps a search for "width" from matching the end of
        // "stroke-width".
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char quote = tag[p];
                const std::size_t end = tag.find(quote, p + 1);
                if (end == std::string::npos) return std::nullopt;
                return tag.substr(p + 1, end - p - 1);
            }
        }
        // The search resumes after the rejected name, so each round moves forward and the loop
        // ends.
        at = p;
    }
    return std::nullopt;
}

/// A positive length such as "130", "130px" or "130.5"; units other than px are refused.
std::optional<float> Length(const std::string& text) {
    char* end = nullptr;
    // Parsing stops at the first character that is not part of the number, and the rest is taken
    // as the unit: "130px" gives 130 and "px", while "50%" leaves "%" and is refused.
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    const std::string unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    // Written as a negation so that NaN is refused too; the upper limit also rules out infinity.
    if (!(v > 0) || v > 1e6f) return std::nullopt;
    return v;
}

/// The drawing size of an SVG: its viewBox, else its width and height.
std::optional<Vector2> SvgSize(const std::string& svg, std::string& why) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string::npos) {
        why = "no <svg> element";
        return std::nullopt;
    }
    const std::size_t close = svg.find('>', open);
    if (close == std::string::npos) {
        why = "the <svg> tag is not closed";
        return std::nullopt;
    }
    // Skips the four characters of "<svg" and leaves out the closing '>', so only the attributes
    // remain. The added space guarantees that the first one has whitespace before it, which
    // Attribute requires.
    const std::string tag = " " + svg.substr(open + 4, close - open - 4);
    if (auto box = Attribute(tag, "viewBox")) {
        // A viewBox may separate its numbers with commas or spaces; after this, "0,0,130,90" reads
        // like "0 0 130 90" and gives 130x90.
        std::string cleaned = *box;
        for (char& c : cleaned)
            if (c == ',') c = ' ';
        std::istringstream in(cleaned);
        float x = 0, y = 0, w = 0, h = 0;
        // The origin is read only to reach the size behind it. A viewBox that fails here is not
        // final: width and height are tried next.
        if (in >> x >> y >> w >> h && w > 0 && h > 0 && w <= 1e6f && h <= 1e6f) return Vector2{w, h};
    }
    auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
    if (w && h) {
        auto wl = Length(*w), hl = Length(*h);
        if (wl && hl) return Vector2{*wl, *hl};
    }
    why = "expected a viewBox of four numbers with a positive width and height, or width and height in pixels";
    return std::nullopt;
}

// The sprite in `file`, or nullptr with why it cannot be used.
SpriteRef ReadSpriteQuietly(const std::string& file, std::string& why) {
    // With an error code passed in, a failed lookup returns false instead of throwing, and is
    // reported like a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "sprite file is missing or cannot be read";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "sprite file is missing or cannot be read";
        return nullptr;
    }
    // The root tag comes first; a few kilobytes are plenty even with a long XML prologue.
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer ends the read early; trimming to the count actually read
    // drops the padding zeros, so a 2000-byte file leaves 2000 characters.
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::string svgWhy;
    auto size = SvgSize(head, svgWhy);
    if (!size) {
        why = fmt::format("not a usable SVG ({})", svgWhy);
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::filesystem::path(file).stem().string();
    sprite->file = file;
    sprite->size = *size;
    return sprite;
}

SpriteRef ReadSprite(const std::string& file) {
    std::string why;
    SpriteRef sprite = ReadSpriteQuietly(file, why);
    if (!sprite) Debug::Warning(fmt::format("{}: {}", file, why));
    return sprite;
}

}  // namespace

void SpriteLibrary::LoadAliases() {
    Library& l = lib();
    if (!l.aliasesLoaded) ReadAliases(l);
}

// Applies at most one alias, adds the extension if needed, then places the result under the
// resources folder. With an alias from "A/" to "art/", "A/hen" becomes "art/hen.svg" before
// Resources::Path. A result that starts with '/' is returned without that last step.
std::string SpriteLibrary::Resolve(const std::string& path) {
    Library& l = lib();
    if (!l.aliasesLoaded) ReadAliases(l);
    std::string rel = path;
    for (const auto& [from, to] : l.aliases)
        if (rel.compare(0, from.size(), from) == 0) {
            rel = to + rel.substr(from.size());
            break;
        }
    // The length test must come first: for a shorter path, size() - 4 would wrap to a huge
    // position and compare would throw.
    if (rel.size() < 4 || rel.compare(rel.size() - 4, 4, ".svg") != 0) rel += ".svg";
    if (!rel.empty() && rel.front() == '/') return rel;
    return Resources::Path(rel);
}

// Goes past the cache and reads the file on every call, so it neither reuses nor records what Load
// has found.
std::string SpriteLibrary::Problem(const std::string& path) {
    if (path.empty()) return "an empty path";
    std::string why;
    const std::string file = Resolve(path);
    if (ReadSpriteQuietly(file, why)) return {};
    return fmt::format("{}: {}", file, why);
}

SpriteRef SpriteLibrary::Load(const std::string& path) {
    if (path.empty()) {
        Debug::Warning("SpriteLibrary: asked for a sprite with an empty path");
        return nullptr;
    }
    const std::string file = Resolve(path);
    Library& l = lib();
    // The key is the resolved file, so "hen" and "hen.svg" share one sprite. A stored nullptr is
    // returned here as well, which is what keeps repeated requests for a bad file from reading and
    // warning again.
    if (auto it = l.cache.find(file); it != l.cache.end()) return it->second;
    SpriteRef sprite = ReadSprite(file);
    l.cache.emplace(file, sprite);
    return sprite;
}

// Built on the first call and shared from then on. It lives outside the cache, so Clear does not
// affect it, and its file stays empty.
SpriteRef SpriteLibrary::Blank() {
    static const SpriteRef blank = [] {
        auto s = std::make_shared<Sprite>();
        s->name = "blank";
        s->size = {1, 1};
        return s;
    }();
    return blank;
}

// Sprites still held elsewhere survive through their shared pointers, but a later Load makes a new
// object for the same file. Remembered failures go too, so a bad file is tried and reported
// afresh.
void SpriteLibrary::Clear() {
    Library& l = lib();
    l.cache.clear();
    l.aliases.clear();
    l.aliasesLoaded = false;
}

}  // namespace engine
