/*
 * Turns the live canvas tree into a flat list of draw items and answers pointer queries from such
 * a list. Build picks the root canvases, sorts them and walks each hierarchy depth first, passing
 * frame, alpha and raycast blocking down to the items it emits. Items later in the list lie on
 * top, so hit testing reads it backwards. Publish hands a drawn list to HitTest through one shared
 * record, and HitTest builds its own list when that record is stale. TextRect and ImageRect then
 * place the content inside an item's rectangle.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"

namespace engine {
namespace {

// State shared by one whole Build. Build sets canvasOrder before walking each canvas, and stateOf
// maps a control's target graphic to the control, so Emit finds its state with one lookup.
struct Walk {
    std::vector<UiDrawItem>& out;
    bool includeInvisible;
    bool includeInactive;
    int canvasOrder = 0;
    std::unordered_map<const Graphic*, const Selectable*> stateOf;
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A canvas below another canvas is walked as part of the outer one's tree. Starting from it as
// well would list its elements twice.
bool IsRootCanvas(const GameObject& go) {
    if (!go.GetComponent<Canvas>()) return false;
    for (Transform* t = go.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Orientation(const GameObject& go, UiDrawItem& item) {
    const Vector3 e = go.transform().eulerAngles();
    // Two mirrorings cancel out: a y turn of 180 with scale x 1 gives true != false and flips,
    // while the same turn with scale x -1 gives true != true and does not.
    const Vector3 s = go.transform().lossyScale();
    // A half turn about x or y shows the element mirrored, as a flat card turned over.
    item.flipX = (std::cos(e.y * Mathf::Deg2Rad) < 0) != (s.x < 0);
    item.flipY = (std::cos(e.x * Mathf::Deg2Rad) < 0) != (s.y < 0);
    item.rotation = e.z;
}

/// The graphic a component is, if any. The UI's classes are final, so an exact type test
/// finds them far faster than a cast search through every component's hierarchy.
const Graphic* AsGraphic(const Component& c) {
    const std::type_info& t = typeid(c);
    if (t == typeid(Image)) return static_cast<const Image*>(&c);
    if (t == typeid(Text)) return static_cast<const Text*>(&c);
    // Another graphic class needs a branch here and one in Emit, which treats whatever is not an
    // Image as a Text.
    return nullptr;
}

// Every label is fitted to its box the same way, with the real font, when a device measures.
void Fit(UiDrawItem& item, const Text& text) {
    TextMeasurer* measurer = TextMeasurer::current();
    if (!measurer || item.text.empty() || item.requestedFontSize <= 0) {
        // `fitted` stays false here, which makes TextRect return the whole box.
        item.lines = item.text;
        return;
    }
    TextFitRequest request;
    request.text = item.text;
    request.fontSize = item.requestedFontSize;
    request.bold = item.bold;
    request.boxWidth = item.screenRect.width;
    request.boxHeight = item.screenRect.height;
    request.minScale = text.minSizeScale;
    // The result is copied into the item, so the item does not depend on the cache entry.
    // item.text keeps the original wording, and item.lines holds what is drawn.
    const TextFitResult& fit = TextFit::FitCached(*measurer, request);
    item.fitted = true;
    item.fontSize = fit.fontSize;
    item.lines = fit.text;
    item.textCut = fit.cut;
    item.textWidth = fit.width;
    item.textHeight = fit.height;
}

void Emit(Walk& w, GameObject& go, const UiFrame& frame, float alpha, bool blocks) {
    for (auto& c : go.components()) {
        const Graphic* g = AsGraphic(*c);
        // Destroyed graphics are skipped even with includeInactive, which lets through disabled
        // ones only.
        if (!g || (!g->enabled() && !w.includeInactive) || g->isDestroyed()) continue;
        UiDrawItem item;
        item.object = &go;
        item.graphic = g;
        item.screenRect = frame.world();
        item.canvasOrder = w.canvasOrder;
        item.raycastTarget = g->raycastTarget && blocks;
        Color color = g->color;
        if (typeid(*g) == typeid(Image)) {
            auto* image = static_cast<const Image*>(g);
            item.kind = UiDrawItem::Kind::Image;
            item.sprite = image->sprite;
            item.preserveAspect = image->preserveAspect;
            // A control's state can replace both sprite and tint. This comes before the group
            // alpha is applied, so a tint alpha of 0.5 in a group of 0.5 leaves a quarter of the
            // image's own alpha.
            if (auto it = w.stateOf.find(g); it != w.stateOf.end()) {
                const auto state = it->second->currentSelectionState();
                item.sprite = it->second->SpriteFor(state, image->sprite);
                color = Multiply(color, it->second->TintFor(state));
            }
        } else {
            auto* text = static_cast<const Text*>(g);
            item.kind = UiDrawItem::Kind::Text;
            item.text = text->text;
            // The absolute scale keeps the size positive for a mirrored label: size 20, canvas
            // scale 1.5 and y scale -1 give 30. The mirroring itself is carried by flipY.
            item.requestedFontSize = static_cast<int>(
                std::lround(static_cast<float>(text->fontSize) * frame.canvasScale * std::fabs(frame.scale.y)));
            item.fontSize = item.requestedFontSize;
            item.alignment = text->alignment;
            item.bold = text->bold;
            item.outline = text->outline;
            item.shadow = text->shadow;
            item.effectColor = text->effectColor;
            // The effect colour is separate from the main colour, so it needs the group alpha too,
            // or outlines and shadows would stay solid while the text fades.
            item.effectColor.a *= alpha;
            Fit(item, *text);
        }
        color.a *= alpha;
        item.color = color;
        Orientation(go, item);
        // Tested last because visibility depends on the final alpha and the fitted font size.
        if (!w.includeInvisible && !UiDrawList::IsVisible(item)) continue;
        w.out.push_back(std::move(item));
    }
}

// Gathers the object's own frame and group settings before emitting, so the order of its
// components does not matter. Its graphics come before its children's, which puts children on top.
// The root keeps the frame Build made from the canvas's pixel rectangle.
void Visit(Walk& w, GameObject& go, const UiFrame& parent, float alpha, bool blocks, bool isRoot) {
    UiFrame frame = parent;
    for (auto& c : go.components()) {
        if (c->isDestroyed()) continue;
        const Component& component = *c;
        const std::type_info& t = typeid(component);
        if (t == typeid(RectTransform) && !isRoot) {
            frame = static_cast<const RectTransform&>(*c).ChildFrame(parent);
        } else if (t == typeid(CanvasGroup) && c->enabled()) {
            const auto& group = static_cast<const CanvasGroup&>(*c);
            alpha *= group.groupAlpha;
            // Once a group stops blocking, everything below it stays unblocked, whatever deeper
            // groups say.
            blocks = blocks && group.blocksRaycasts;
        }
    }
    Emit(w, go, frame, alpha, blocks);
    for (Transform* child : go.transform().children()) {
        GameObject& c = child->gameObject();
        // An inactive child is skipped with its whole subtree.
        if ((c.activeSelf() || w.includeInactive) && !c.isDestroyed()) Visit(w, c, frame, alpha, blocks, false);
    }
}

}  // namespace

std::vector<UiDrawItem> UiDrawList::Build() {
    std::vector<UiDrawItem> out;
    Build(out);
    return out;
}

bool UiDrawList::IsVisible(const UiDrawItem& item) {
    const bool empty = item.screenRect.width <= 0 || item.screenRect.height <= 0 ||
                       (item.kind == UiDrawItem::Kind::Text && (item.text.empty() || item.fontSize <= 0));
    return item.color.a > 0 && !empty;
}

void UiDrawList::Build(std::vector<UiDrawItem>& out, bool includeInvisible, bool includeInactive) {
    out.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::allCanvases())
        if (!c->isDestroyed() && (includeInactive || c->isActiveAndEnabled()) && IsRootCanvas(c->gameObject()))
            canvases.push_back(c);
    // Stable, so canvases with equal sorting order keep their order from allCanvases.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Walk w{out, includeInvisible, includeInactive};
    // If two controls share a target graphic, the later one in the list decides its look.
    for (const Selectable* s : Selectable::allSelectables())
        if (const Image* target = s->targetGraphic.get()) w.stateOf[target] = s;
    for (Canvas* c : canvases) {
        w.canvasOrder = c->sortingOrder;
        UiFrame root;
        root.layout = c->pixelRect();
        root.canvasScale = c->ScaleFactor();
        Visit(w, c->gameObject(), root, 1.0f, true, true);
    }
}

namespace {
struct Published {
    std::vector<UiDrawItem> items;
    int frame = -1;
    std::uint64_t hierarchy = 0;
    bool valid = false;
};
Published& published() {
    static Published p;
    return p;
}
}  // namespace

void UiDrawList::Publish(std::vector<UiDrawItem>& items) {
    Published& p = published();
    // Swapping gives the caller the previous items' storage. Their contents are leftovers, which
    // Build clears before refilling.
    p.items.swap(items);
    p.frame = Time::frameCount();
    p.hierarchy = GameObject::hierarchyVersion();
    p.valid = true;
}

const UiDrawItem* UiDrawList::HitTest(Vector2 screen) {
    Published& p = published();
    // The last drawn list holds while nothing was switched on or off, moved in the hierarchy
    // or destroyed since (its object pointers are safe exactly as long as that).
    const int frame = Time::frameCount();
    // A list published in frame 10 serves hit tests in frames 10 and 11, so input handled before
    // frame 11 is drawn can still use it.
    const bool fresh =
        p.valid && (frame == p.frame || frame == p.frame + 1) && p.hierarchy == GameObject::hierarchyVersion();
    if (!fresh) {
        Build(p.items, true);
        // A list built here does not count as published, so the next hit test builds again unless
        // Publish comes first.
        p.valid = false;
    }
    const std::vector<UiDrawItem>& items = p.items;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->raycastTarget && it->screenRect.Contains(screen)) return &*it;
    return nullptr;
}

Rect UiDrawList::ImageRect(const UiDrawItem& item) {
    Rect r = item.screenRect;
    // These checks also keep the two divisions below from dividing by zero.
    if (!item.preserveAspect || !item.sprite || item.sprite->size.x <= 0 || item.sprite->size.y <= 0 || r.height <= 0)
        return r;
    const float aspect = item.sprite->size.x / item.sprite->size.y;
    // A 200x100 sprite has aspect 2. In a 300x100 box (ratio 3) the width becomes 200 and x moves
    // by 50; in a 100x100 box the height becomes 50 and y moves by 25.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) / 2;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) / 2;
        r.height = h;
    }
    return r;
}

Rect UiDrawList::TextRect(const UiDrawItem& item) {
    const Rect& box = item.screenRect;
    if (!item.fitted) return box;
    const int align = static_cast<int>(item.alignment);
    // Value 5 gives column 2 and row 1, which is middle right. This relies on TextAnchor listing
    // its values row by row.
    const int col = align % 3, row = align / 3;  // upper/middle/lower x left/centre/right
    const float w = static_cast<float>(item.textWidth), h = static_cast<float>(item.textHeight);
    const float x = col == 0 ? box.x : col == 1 ? box.x + (box.width - w) / 2 : box.xMax() - w;
    // Screen rectangles grow upwards: the upper row hangs from the box's top.
    const float y = row == 0 ? box.yMax() - h : row == 1 ? box.y + (box.height - h) / 2 : box.y;
    return {x, y, w, h};
}

}  // namespace engine
