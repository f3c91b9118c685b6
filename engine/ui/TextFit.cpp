/*
 * Fits a text into a box by trying gentler changes before harsher ones: the lines as written at
 * falling sizes, then wrapped at falling sizes, then cut at the smallest size. Shrinking therefore
 * comes before wrapping, and a text that fits on one line at the smallest size is not wrapped even
 * if it could wrap at full size. Fitter does the measuring and line work for one request, and its
 * Done turns the chosen lines into the result. FitCached puts a shared cache in front of Fit.
 */
#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// Half a pixel of rounding either way.
constexpr float kSlack = 0.5f;

// Borrows the measurer and the request by reference, so it must not outlive the call that made it.
struct Fitter {
    TextMeasurer& m;
    const TextFitRequest& r;

    int Width(std::string_view s, int size) const {
        if (s.empty()) return 0;
        int w = 0, h = 0;
        // A failed measurement counts as width 0, so such a text is taken to fit.
        return m.Measure(s, size, r.bold, w, h) ? w : 0;
    }
    bool FitsAcross(std::string_view s, int size) const {
        return static_cast<float>(Width(s, size)) <= r.boxWidth + kSlack;
    }
    // A line's ink is about its em size; the font's own line height adds the leading between lines.
    int BlockHeight(int lines, int size) const {
        // Leading is added only between lines: three lines at size 20 with a line skip of 24 take
        // 2 * 24 + 20 = 68. The minimum skip of 1 makes the height grow with each line, which the
        // loop that counts room in Fit needs in order to end.
        return lines <= 0 ? 0 : (lines - 1) * std::max(1, m.LineSkip(size, r.bold)) + size;
    }
    bool FitsDown(int lines, int size) const {
        return static_cast<float>(BlockHeight(lines, size)) <= r.boxHeight + kSlack;
    }

    // Greedy wrapping at spaces; a word wider than the box gets a line of its own.
    std::vector<std::string> Wrap(std::string_view paragraph, int size) const {
        std::vector<std::string> lines;
        std::string line;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            std::size_t end = paragraph.find(' ', at);
            if (end == std::string_view::npos) end = paragraph.size();
            const std::string_view word = paragraph.substr(at, end - at);
            at = end + 1;
            // Empty words come from leading, trailing or repeated spaces, so wrapping reduces each
            // run of spaces to one or none.
            if (word.empty()) continue;
            if (line.empty()) {
                line.assign(word);
                continue;
            }
            std::string longer = line + ' ';
            longer.append(word);
            if (FitsAcross(longer, size)) {
                line = std::move(longer);
            } else {
                lines.push_back(std::move(line));
                line.assign(word);
            }
        }
        // An empty paragraph still yields one empty line, which keeps blank lines in the text.
        if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
        return lines;
    }

    // The longest start of `line` that fits with the ellipsis after it.
    std::string Cut(std::string_view line, int size) const {
        std::vector<std::size_t> ends;  // character boundaries
        // UTF-8 continuation bytes have the form 10xxxxxx, so a cut is allowed only before a byte
        // that is not one, or at the end. This keeps a multi-byte character whole.
        for (std::size_t i = 1; i <= line.size(); ++i)
            if (i == line.size() || (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ends.push_back(i);
        auto with = [&](std::size_t n) {
            std::string s(line.substr(0, n));
            while (!s.empty() && s.back() == ' ') s.pop_back();
            s.append(TextFit::kEllipsis);
            return s;
        };
        // Width grows with the length: the largest prefix that fits, by halving.
        std::size_t lo = 0, hi = ends.size();  // ends[lo - 1] fits (lo == 0: none tried yet)
        while (lo < hi) {
            // Rounds up so that mid is always above lo. With lo = 3 and hi = 4, rounding down
            // would give 3 again, and lo = mid would loop for ever.
            const std::size_t mid = (lo + hi + 1) / 2;
            if (FitsAcross(with(ends[mid - 1]), size))
                lo = mid;
            else
                hi = mid - 1;
        }
        if (lo > 0) return with(ends[lo - 1]);
        // Not even one character fits beside the ellipsis: it stands alone if it can, otherwise
        // the line becomes empty.
        return FitsAcross(TextFit::kEllipsis, size) ? std::string(TextFit::kEllipsis) : std::string();
    }

    TextFitResult Done(std::vector<std::string> lines, int size) const {
        TextFitResult out;
        out.fontSize = size;
        out.shrunk = size < r.fontSize;
        for (const std::string& l : lines) out.width = std::max(out.width, Width(l, size));
        out.lineCount = static_cast<int>(lines.size());
        out.height = BlockHeight(out.lineCount, size);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i) out.text += '\n';
            out.text += lines[i];
        }
        return out;
    }
};

// Empty pieces are kept, so "a\n\nb" gives three and a trailing newline adds an empty last one.
// The views point into the given text, which has to stay alive while they are used.
std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', at);
        out.push_back(text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at));
        if (nl == std::string_view::npos) return out;
        at = nl + 1;
    }
}

}  // namespace

TextFitResult TextFit::Fit(TextMeasurer& measurer, const TextFitRequest& request) {
    const Fitter f{measurer, request};
    if (request.text.empty() || request.fontSize <= 0) {
        TextFitResult empty;
        empty.fontSize = std::max(0, request.fontSize);
        return empty;
    }
    const int top = request.fontSize;
    // Rounded up and held between 1 and top, so a minScale above 1 simply means no shrinking. Size
    // 40 with minScale 0.5 gives a floor of 20.
    const int floor = std::clamp(static_cast<int>(std::ceil(static_cast<float>(top) * request.minScale)), 1, top);
    const int step = std::max(1, static_cast<int>(std::lround(static_cast<float>(top - floor) / kSteps)));
    std::vector<int> sizes;
    for (int s = top; s > floor; s -= step) sizes.push_back(s);
    // Added separately because the steps may miss it: from 40 to 20 by 6 the loop gives 40, 34, 28
    // and 22, and the floor follows as the last try.
    sizes.push_back(floor);
    const std::vector<std::string_view> paragraphs = Paragraphs(request.text);
    const int given = static_cast<int>(paragraphs.size());

    // As written, at the largest size it fits at.
    for (int size : sizes) {
        if (!f.FitsDown(given, size)) continue;
        if (std::all_of(paragraphs.begin(), paragraphs.end(),
                        [&](std::string_view p) { return f.FitsAcross(p, size); }))
            return f.Done({paragraphs.begin(), paragraphs.end()}, size);
    }
    // Wrapped at spaces, at the largest size whose lines all fit.
    for (int size : sizes) {
        std::vector<std::string> lines;
        for (std::string_view p : paragraphs) {
            auto wrapped = f.Wrap(p, size);
            lines.insert(lines.end(), std::make_move_iterator(wrapped.begin()), std::make_move_iterator(wrapped.end()));
        }
        if (!f.FitsDown(static_cast<int>(lines.size()), size)) continue;
        // Wrap gives an overlong word its own line without shortening it, so widths are checked
        // again here and a smaller size is tried.
        if (!std::all_of(lines.begin(), lines.end(), [&](const std::string& l) { return f.FitsAcross(l, size); }))
            continue;
        TextFitResult out = f.Done(std::move(lines), size);
        // Each paragraph gives at least one line, so a higher count means a real break. The count
        // can stay equal when dropping extra spaces was enough to make the text fit.
        out.wrapped = out.lineCount > given;
        return out;
    }
    // At the floor: as many lines as the box holds, the rest run into the last, each cut to fit.
    int room = 0;
    while (f.FitsDown(room + 1, floor)) ++room;
    std::vector<std::string> lines;
    for (std::string_view p : paragraphs) {
        auto wrapped = f.Wrap(p, floor);
        lines.insert(lines.end(), std::make_move_iterator(wrapped.begin()), std::make_move_iterator(wrapped.end()));
    }
    const bool wrapped = lines.size() > paragraphs.size();
    // The box is too low for even one line at the floor, so the result has no text but is marked
    // as cut.
    if (room == 0) {
        TextFitResult out = f.Done({}, floor);
        out.cut = true;
        return out;
    }
    bool cut = false;
    if (static_cast<int>(lines.size()) > room) {
        std::string rest;
        for (std::size_t i = static_cast<std::size_t>(room) - 1; i < lines.size(); ++i) {
            if (!rest.empty()) rest += ' ';
            rest += lines[i];
        }
        lines.resize(static_cast<std::size_t>(room));
        lines.back() = rest;
        cut = true;  // a line ran over, so its end cannot show
        lines.back() = f.Cut(lines.back(), floor);
    }
    // Catches the other lines, where a single word may still be wider than the box.
    for (std::string& l : lines)
        if (!f.FitsAcross(l, floor)) {
            l = f.Cut(l, floor);
            cut = true;
        }
    TextFitResult out = f.Done(std::move(lines), floor);
    // With room for one line everything was joined again, so the result does not count as wrapped.
    out.wrapped = wrapped && out.lineCount > 1;
    out.cut = cut;
    return out;
}

// The returned reference lasts only until a later call clears the cache, so copy the result to
// keep it. The cache and key are shared without a lock, so calls must not overlap between threads.
// The measurer is not part of the key: results are renewed only when TextMeasurer::generation()
// changes or the cache passes 4096 entries.
const TextFitResult& TextFit::FitCached(TextMeasurer& measurer, const TextFitRequest& request) {
    static std::unordered_map<std::string, TextFitResult> cache;
    static unsigned generation = 0;
    static std::string key;
    if (generation != TextMeasurer::generation() || cache.size() > 4096) {
        cache.clear();
        generation = TextMeasurer::generation();
    }
    key.clear();
    // Box sides are keyed in quarter units and minScale in thousandths, so widths 100 and 100.1
    // both give 400 and share a result. The text goes last, so a '|' inside it cannot be mistaken
    // for a separator.
    fmt::format_to(std::back_inserter(key), "{}|{}|{}|{}|{}|", request.fontSize, request.bold ? 1 : 0,
                   std::lround(request.boxWidth * 4), std::lround(request.boxHeight * 4),
                   std::lround(request.minScale * 1000));
    key.append(request.text);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    return cache.emplace(key, Fit(measurer, request)).first->second;
}

}  // namespace engine
