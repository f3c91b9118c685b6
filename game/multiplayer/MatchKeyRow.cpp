#include "game/multiplayer/MatchKeyRow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/Translate.h"
#include "game/multiplayer/MatchText.h"

namespace game {

namespace {
/// Characters, not bytes: arrows and accented letters take one place each.
std::size_t Glyphs(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
}  // namespace

float MatchKeyRow::CapWidth(const std::string& text) {
    // About 15 pixels a letter at the caps' size, and a margin each side.
    return std::max(52.0f, 15.0f * static_cast<float>(Glyphs(text)) + 30.0f);
}

void MatchKeyRow::Start() { Layout(); }

void MatchKeyRow::Layout() {
    float x = 0;
    for (Cap& cap : caps) {
        if (!cap.element) continue;
        auto* rt = cap.element->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        float width = rt->sizeDelta.x;
        if (cap.label) {
            const std::string words = cap.translated ? Translate(cap.text) : cap.text;
            cap.label->SetText(words);
            width = CapWidth(words);
            rt->sizeDelta = {width, height};
        }
        rt->anchoredPosition.x = x + width / 2;
        x += width + gap;
    }
}

}  // namespace game
