/*
 * Turns the keyboard bindings of one input player into three rows of key caps. AddPlayer2Keys
 * builds the node and its strips, and Refresh later fills them, from Start as well as from
 * OnEnable. KeysOf picks an action's keys out of the bindings, MoveKeys cuts that down to one key
 * per direction, and ShowCentred fits each strip to what it shows.
 */
#include "game/multiplayer/Player2Keys.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Player.h"
#include "engine/ui/RectTransform.h"
#include "game/input/KeyLabels.h"
#include "game/uikit/KeyCapStrip.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

/// Input player 1 is the match's player 2.
constexpr int kPlayer2Input = 1;
// MoveKeys gives at most one key for each of four directions, so the moves fit on one row.
constexpr int kCapsPerRow = 4;

/// Shows the bindings centred on the strip's own centre.
void ShowCentred(KeyCapStrip* strip, const std::vector<ShownBinding>& keys) {
    // The strips stay null until AddPlayer2Keys has set them, so a Refresh before that draws
    // nothing.
    if (!strip) return;
    auto* rt = strip->gameObject().GetComponent<engine::RectTransform>();
    const float total = strip->Show(keys);
    if (!rt) return;
    rt->sizeDelta.x = total;
    // The first Show is needed for the row's width; this second one runs with the rect already
    // resized to it, which is what centres the caps.
    strip->Show(keys);
}

}  // namespace

std::vector<ShownBinding> Player2Keys::KeysOf(const std::string& action, engine::BindingSide side) {
    std::vector<ShownBinding> out;
    const auto& mapper = engine::InputMapper::Instance();
    const engine::Player* p = mapper.GetPlayer(kPlayer2Input);
    const int index = mapper.ActionIndex(action);
    // An unknown action or a missing player gives an empty list, not an error.
    if (!p || index < 0) return out;
    std::vector<std::string> names;
    for (const engine::Binding& b : p->Bindings()) {
        if (b.action != index || b.source != engine::BindingSource::Keyboard || !b.category.empty()) continue;
        // Positive and Whole both read the positive element, so a plain button action such as Fire
        // is found there.
        const engine::BindingElement& e = side == engine::BindingSide::Negative ? b.negative : b.positive;
        if (e.kind != engine::BindingElement::Kind::Button) continue;
        const std::string name = KeyLabels::KeyName(static_cast<engine::KeyCode>(e.index));
        // Duplicates are judged by the printed name, not the key code: two codes with one label
        // give one cap, and the first binding wins.
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(name);
        out.push_back({.device = ControlDevice::Keyboard, .element = e});
    }
    return out;
}

std::vector<ShownBinding> Player2Keys::MoveKeys() {
    using engine::BindingSide;
    std::vector<ShownBinding> out;
    for (auto [action, side] :
         {std::pair{"Move Horizontal", BindingSide::Negative}, std::pair{"Move Vertical", BindingSide::Positive},
          std::pair{"Move Vertical", BindingSide::Negative}, std::pair{"Move Horizontal", BindingSide::Positive}}) {
        const auto keys = KeysOf(action, side);
        // Only the first key of a direction is shown; a direction with no key is left out and the
        // later caps move up.
        if (!keys.empty()) out.push_back(keys.front());
    }
    return out;
}

void Player2Keys::Start() { Refresh(); }
void Player2Keys::OnEnable() { Refresh(); }

void Player2Keys::Refresh() {
    ShowCentred(moves, MoveKeys());
    ShowCentred(fire, KeysOf("Fire", engine::BindingSide::Whole));
    ShowCentred(changeWeapon, KeysOf("Change Weapon", engine::BindingSide::Whole));
}

Player2Keys& AddPlayer2Keys(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject& node = UiElement(scene, name, parent, {pos, size});
    auto& keys = node.AddComponent<Player2Keys>();
    // With size.y 300 a row is 100 high, a cap 84, the font 37 and the gap 12.6; the rows sit at y
    // 100, 0 and -100.
    const float row = size.y / 3;
    const float cap = row * 0.84f;
    const int font = std::max(14, static_cast<int>(cap * 0.45f));
    // Strips and names are paired by index, so both lists must keep the same order.
    KeyCapStrip** strips[] = {&keys.moves, &keys.fire, &keys.changeWeapon};
    const char* names[] = {"Moves", "Fire", "ChangeWeapon"};
    for (int i = 0; i < 3; ++i) {
        const float y = row - row * static_cast<float>(i);
        *strips[i] = &AddKeyCapStrip(scene, node, name + names[i], {0, y}, {size.x, cap}, kCapsPerRow, font, false);
        (*strips[i])->gap = cap * 0.15f;
    }
    return keys;
}

}  // namespace game
