/*
 * Builds the rows of a controls card, each a caption key with the caps bound to it, and writes
 * them into the card's labels and strips. Fill picks KeyboardLines or GamepadLines, and both ask
 * ControlRows for the bindings at that moment, so a change made later shows only at the next Fill.
 * Rows and card lines are matched by position alone: the order of the pushes is the order on the
 * screen.
 */
#include "game/level/ControlsCard.h"

#include <string>

#include "engine/input/GamepadLayout.h"
#include "engine/input/InputMapper.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/Translate.h"
#include "game/input/ControlRows.h"
#include "game/uikit/KeyCapStrip.h"

namespace game {
namespace {

using engine::BindingElement;
using Kind = BindingElement::Kind;

// An unknown row gives an empty list, so its caption still shows, with no caps beside it.
std::vector<ShownBinding> Of(ControlDevice d, const char* row) {
    const ControlRow* r = ControlRows::Find(d, row);
    return r ? ControlRows::Shown(d, *r) : std::vector<ShownBinding>{};
}

/// The row's own key or button alone (the directions: one cap each).
std::vector<ShownBinding> PrimaryOf(ControlDevice d, const char* row) {
    // Takes the first binding that is not fixed; a row with fixed bindings alone gives nothing.
    for (const ShownBinding& s : Of(d, row))
        if (!s.fixed) return {s};
    return {};
}

void Append(std::vector<ShownBinding>& to, const std::vector<ShownBinding>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// One cap stands for the whole stick, named by its horizontal axis.
ShownBinding Stick(bool left) {
    ShownBinding s;
    s.device = ControlDevice::Gamepad;
    s.element = {Kind::Axis, static_cast<int>(left ? engine::GamepadAxis::LeftX : engine::GamepadAxis::RightX)};
    s.fixed = true;
    return s;
}

struct CardLine {
    const char* captionKey;
    std::vector<ShownBinding> caps;
};

// Either way of aiming gives seven rows, against six from GamepadLines.
std::vector<CardLine> KeyboardLines(bool stick) {
    const ControlDevice k = ControlDevice::Keyboard;
    std::vector<CardLine> lines;
    if (stick) {
        std::vector<ShownBinding> wasd;
        for (const char* d : {"up", "left", "down", "right"}) Append(wasd, PrimaryOf(k, d));
        lines.push_back({"control_aim", wasd});
    }
    lines.push_back({"control_fire", Of(k, "fire")});
    if (!stick) {
        // The view pans with the left and right keys: the player's own, then the arrows.
        std::vector<ShownBinding> look = PrimaryOf(k, "left");
        Append(look, PrimaryOf(k, "right"));
        // Fixed keys go in after both of the player's own, so the strip reads own left, own right,
        // fixed left, fixed right.
        for (const char* d : {"left", "right"})
            for (const ShownBinding& s : Of(k, d))
                if (s.fixed) look.push_back(s);
        lines.push_back({"control_movetarget", look});
    }
    lines.push_back({"control_changeweapon", Of(k, "changeweapon")});
    std::vector<ShownBinding> numbers;
    // The std::string makes this compare the words; two const char* would compare addresses.
    for (const FixedKey& f : ControlRows::FixedKeys())
        if (std::string(f.captionKey) == "control_weapons")
            numbers.push_back({k, {Kind::Button, static_cast<int>(f.key)}, false, true});
    lines.push_back({"control_weapons", numbers});
    lines.push_back({"control_wipe", Of(k, "wipe")});
    lines.push_back({"control_realign", Of(k, "realign")});
    lines.push_back({"control_pause", Of(k, "pause")});
    return lines;
}

std::vector<CardLine> GamepadLines(bool stick) {
    const ControlDevice g = ControlDevice::Gamepad;
    std::vector<CardLine> lines;
    // Aiming with the stick uses the left one; otherwise the right one moves the target.
    if (stick)
        lines.push_back({"control_aim", {Stick(true)}});
    else
        lines.push_back({"control_movetarget", {Stick(false)}});
    lines.push_back({"control_fire", Of(g, "fire")});
    lines.push_back({"control_changeweapon", Of(g, "changeweapon")});
    lines.push_back({"control_wipe", Of(g, "wipe")});
    lines.push_back({"control_realign", Of(g, "realign")});
    lines.push_back({"control_pause", Of(g, "pause")});
    return lines;
}

}  // namespace

// No player 0 counts as no gamepad.
bool ControlsCard::PlayerHasGamepad() {
    const engine::Player* p = engine::InputMapper::Instance().GetPlayer(0);
    return p && p->joystickCount() > 0;
}

void ControlsCard::Fill(bool gamepad, bool stickAiming) {
    showsGamepad = gamepad;
    const std::vector<CardLine> content = gamepad ? GamepadLines(stickAiming) : KeyboardLines(stickAiming);
    // Runs over the card's lines, not the content: a spare line is hidden, and a row beyond the
    // last line is dropped without notice. With seven lines, the gamepad's six rows hide the
    // seventh.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool used = i < content.size();
        if (lines[i].caption) {
            lines[i].caption->gameObject().SetActive(used);
            if (used) lines[i].caption->SetText(Translate(content[i].captionKey));
        }
        if (lines[i].caps) {
            lines[i].caps->gameObject().SetActive(used);
            if (used) lines[i].caps->Show(content[i].caps);
        }
    }
    if (devicePicture)
        devicePicture->sprite =
            engine::SpriteLibrary::Load(gamepad ? "art/ui/tutorial_gamepad" : "art/ui/device_keyboard_mouse");
    if (deviceName) deviceName->SetText(Translate(gamepad ? "controls_gamepad" : "controls_keyboard"));
    if (changeHint) changeHint->SetText(Translate("controls_change_hint"));
}

}  // namespace game
