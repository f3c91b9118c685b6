/*
 * Works out anchors and positions for a group's children from their sizeDelta, which it reads but
 * leaves unchanged. One pass sums the lengths along the axis to find where the stack starts, and a
 * second walks a cursor from child to child. Enabling the component runs this at once and
 * LateUpdate runs it again, so a changed size is picked up without anyone asking for it.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Rests on TextAnchor listing its values row by row, three to a row: value 5 gives column 2 and
// row 1, so right and middle.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

void LayoutGroup::OnEnable() { SetLayout(); }
void LayoutGroup::LateUpdate() { SetLayout(); }

void LayoutGroup::SetLayout() {
    auto* own = gameObject().GetComponent<RectTransform>();
    const Rect area = own ? own->rect() : Rect{};
    std::vector<RectTransform*> kids;
    for (Transform* c : transform().children())
        if (c->gameObject().activeSelf())
            if (auto* rt = c->gameObject().GetComponent<RectTransform>()) kids.push_back(rt);
    // Leaving here also keeps size() - 1 below from wrapping round to a huge unsigned number.
    if (kids.empty()) return;

    const bool vertical = axis == Axis::Vertical;
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (auto* k : kids) total += vertical ? k->sizeDelta.y : k->sizeDelta.x;

    // Positions are relative to the element's centre; children are anchored there.
    const float halfW = area.width / 2, halfH = area.height / 2;
    const int col = Column(childAlignment), row = Row(childAlignment);
    // The leading edge of the next child: its top in a column, its left side in a row. Two
    // children 50 high with spacing 10 make a total of 110; centred without padding, the cursor
    // starts at 55 and children with middle pivots land at 30 and -30.
    float cursor;
    if (vertical) {
        const float top = halfH - paddingTop, bottom = -halfH + paddingBottom;
        cursor = row == 0 ? top : row == 2 ? bottom + total : (top + bottom) / 2 + total / 2;
    } else {
        const float left = -halfW + paddingLeft, right = halfW - paddingRight;
        cursor = col == 0 ? left : col == 2 ? right - total : (left + right) / 2 - total / 2;
    }
    for (auto* k : kids) {
        k->anchorMin = k->anchorMax = {0.5f, 0.5f};
        const Vector2 size = k->sizeDelta;
        if (vertical) {
            const float left = -halfW + paddingLeft, right = halfW - paddingRight;
            const float x = col == 0   ? left + size.x * k->pivot.x
                            : col == 2 ? right - size.x * (1 - k->pivot.x)
                                       : (left + right) / 2 + size.x * (k->pivot.x - 0.5f);
            k->anchoredPosition = {x, cursor - size.y * (1 - k->pivot.y)};
            cursor -= size.y + spacing;
        } else {
            const float top = halfH - paddingTop, bottom = -halfH + paddingBottom;
            const float y = row == 0   ? top - size.y * (1 - k->pivot.y)
                            : row == 2 ? bottom + size.y * k->pivot.y
                                       : (top + bottom) / 2 + size.y * (k->pivot.y - 0.5f);
            k->anchoredPosition = {cursor + size.x * k->pivot.x, y};
            cursor += size.x + spacing;
        }
    }
}

}  // namespace engine
