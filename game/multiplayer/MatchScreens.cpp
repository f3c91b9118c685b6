/*
 * Builds the screens of a match as trees of UI elements under one canvas and fills the manager's
 * groups of pointers with the parts it has to drive. Each Build function makes a short-lived Ui
 * helper, adds its elements through it and hooks the buttons to their actions. Words come two
 * ways: a label with a fixed language key is queued in extraCaptions, other labels are stored by
 * pointer for the manager to fill. Click handlers that call the manager hold it by reference, so
 * it must live as long as the buttons.
 */
#include "game/multiplayer/MatchScreens.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Weapon.h"
#include "game/input/ControlRows.h"
#include "game/input/KeyLabels.h"
#include "game/multiplayer/MatchColors.h"
#include "game/multiplayer/MatchKeyRow.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/multiplayer/Player2Keys.h"
#include "game/play/WeaponWheel.h"
#include "game/uikit/PhonePlace.h"
#include "game/uikit/UiKit.h"

namespace game::match {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vector2;

constexpr Color kWarning{0.62f, 0.1f, 0.05f, 1};

/// Light text with a rim and a shadow, over the world and the HUD's art.
TextStyle Hud(int size, TextAnchor align = TextAnchor::MiddleCenter) {
    TextStyle style = CreamTitle(size);
    style.alignment = align;
    return style;
}

/// Brown text on the cream panels.
TextStyle Ink(int size, TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
    return {.size = size, .bold = bold, .alignment = align};
}

/// A player's name in the player's colour: bold on the cream panels.
TextStyle PlayerInk(int player, int size, TextAnchor align = TextAnchor::MiddleCenter) {
    return {.size = size, .color = PlayerColor(player), .bold = true, .alignment = align};
}

/// A player's name in a light shade of its colour, rimmed, over the world.
TextStyle PlayerHud(int player, int size, TextAnchor align) {
    TextStyle style = Hud(size, align);
    style.color = PlayerLight(player);
    return style;
}

const char* P(int player) { return player == 1 ? "P1" : "P2"; }

// Adds elements to one scene for one manager. It holds references and owns nothing, so it can be
// made afresh in each Build function; what it returns belongs to the scene and outlives it. A rect
// is a position, a size and an anchor: a position is measured from the anchor, and under kStretch
// the size is added to the parent's, so {-40, -20} leaves a margin.
class Ui {
public:
    Ui(Scene& scene, MultiplayerLevelManager& mm) : scene_(scene), mm_(mm) {}

    GameObject& Node(const std::string& name, GameObject& parent, UiRect rect) {
        return UiElement(scene_, name, parent, rect);
    }
    GameObject& Fill(const std::string& name, GameObject& parent) { return UiFill(scene_, name, parent); }
    /// Art that never takes a click.
    engine::Image& Picture(const std::string& name, GameObject& parent, const std::string& sprite, UiRect rect,
                           bool preserveAspect = true) {
        GameObject& go = Node(name, parent, rect);
        if (!sprite.empty()) return AddImage(go, sprite, preserveAspect, Hits::PassThrough);
        // A frame whose picture the match puts in later (a drawn weapon).
        auto& image = go.AddComponent<engine::Image>();
        image.preserveAspect = preserveAspect;
        // This branch does not go through AddImage, so clicks have to be let through by hand.
        image.raycastTarget = false;
        return image;
    }
    /// A flat colour.
    engine::Image& Tint(const std::string& name, GameObject& parent, UiRect rect, Color color,
                        Hits hits = Hits::PassThrough) {
        auto& image = Node(name, parent, rect).AddComponent<engine::Image>();
        image.sprite = engine::SpriteLibrary::Blank();
        image.color = color;
        image.raycastTarget = hits == Hits::Block;
        return image;
    }
    /// A full-screen dark shade that keeps clicks from what lies beneath.
    GameObject& Shade(const std::string& name, GameObject& canvas) {
        GameObject& go = Fill(name, canvas);
        // raycastTarget is left at the component's default here, which is what stops the clicks.
        // Tint turns it off unless told Hits::Block, so it is no drop-in replacement.
        auto& image = go.AddComponent<engine::Image>();
        image.sprite = engine::SpriteLibrary::Blank();
        image.color = Palette::kShade;
        return go;
    }
    /// A cream panel that takes the clicks that miss its buttons.
    GameObject& Panel(const std::string& name, GameObject& parent, UiRect rect) {
        GameObject& go = Node(name, parent, rect);
        AddImage(go, "art/ui/panel", false, Hits::Block);
        return go;
    }
    engine::Text& Label(const std::string& name, GameObject& parent, UiRect rect, const TextStyle& style) {
        return AddLabel(scene_, name, parent, rect, style);
    }
    /// A label whose words the match takes from the string table when it starts.
    engine::Text& Caption(const std::string& name, GameObject& parent, UiRect rect, const TextStyle& style,
                          const char* key) {
        engine::Text& t = Label(name, parent, rect, style);
        mm_.extraCaptions.emplace_back(&t, key);
        return t;
    }
    /// An orange button with its cream caption "<name>Text" sized to the button.
    engine::Button& Button(const std::string& name, GameObject& parent, UiRect rect, engine::Text** caption = nullptr,
                           const char* key = nullptr) {
        GameObject& go = Node(name, parent, rect);
        engine::Button& button = AddButton(go, false);
        // Each button made by this helper gets the confirm sound, ahead of the action its builder
        // adds. The manager is looked up at the click, not now, and a missing clip, manager or
        // audio source means a silent click, not a failed one.
        button.onClick.AddListener([] {
            GameManager* gm = GameManager::instance;
            if (const auto* clip = engine::Clips::Find("menu_confirm"); clip && gm && gm->secondaryAudio)
                gm->secondaryAudio->PlayOneShot(*clip);
        });
        // The two arguments are independent: caption hands the text to the caller, key queues it
        // for the string table, and with neither the button gets no text at all, as with the pause
        // button and its icon. The font follows the button's height: 110 gives 44, 120 gives 48.
        if (caption || key) {
            engine::Text& text = Label(name + "Text", go, {{0, 4}, {-40, -20}, kStretch},
                                       {.size = static_cast<int>(rect.size.y * 0.4f),
                                        .color = Palette::kCream,
                                        .bold = true,
                                        .outline = true,
                                        .effect = Palette::kButtonRim});
            if (caption) *caption = &text;
            if (key) mm_.extraCaptions.emplace_back(&text, key);
        }
        return button;
    }
    Scene& scene() { return scene_; }
    MultiplayerLevelManager& mm() { return mm_; }

private:
    Scene& scene_;
    MultiplayerLevelManager& mm_;
};

void Cycle(engine::Button& a, engine::Button& b, bool horizontal) {
    // Explicit mode makes the links below the ones that count. With two buttons either direction
    // leads to the other one, so the selection does not run into an end.
    a.navigation.mode = b.navigation.mode = engine::Navigation::Mode::Explicit;
    // The match moves only left or up; both ways go round.
    if (horizontal) {
        a.navigation.selectOnLeft = a.navigation.selectOnRight = &b;
        b.navigation.selectOnLeft = b.navigation.selectOnRight = &a;
    } else {
        a.navigation.selectOnUp = a.navigation.selectOnDown = &b;
        b.navigation.selectOnUp = b.navigation.selectOnDown = &a;
    }
}

// ---- The HUD ----

void PlayerHud(Ui& ui, GameObject& canvas, int player) {
    MultiplayerLevelManager& mm = ui.mm();
    const std::string p = P(player);
    GameObject& h = ui.Fill("HUD" + p, canvas);
    GameObject& area = ui.Fill("SafeAreaHUD" + p, h);
    mm.safeAreas.push_back(&area);
    // Player 1 in the left corners, player 2 mirrored in the right ones.
    const float side = player == 1 ? 1.0f : -1.0f;
    // ax picks the screen edge and side turns the offset inward from it. The badge's 95 thus
    // becomes 95 right of the left edge for player 1 and 95 left of the right edge for player 2.
    const float ax = player == 1 ? 0.0f : 1.0f;
    const TextAnchor align = player == 1 ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;

    engine::Image& badge = ui.Picture("ScoreBadge" + p, area, "art/ui/badge_" + std::string(player == 1 ? "p1" : "p2"),
                                      {{side * 95, -85}, {120, 120}, AnchorAt(ax, 1)});
    ui.Picture("ScoreStar" + p, badge.gameObject(), "art/ui/star", {{0, 4}, {66, 66}});
    ui.Caption("Name" + p, area, {{side * 365, -50}, {400, 54}, AnchorAt(ax, 1)}, PlayerHud(player, 40, align),
               player == 1 ? "player1" : "player2");
    engine::Text& score = ui.Label("Score" + p, area, {{side * 365, -110}, {400, 80}, AnchorAt(ax, 1)}, Hud(62, align));
    score.SetText("0");

    // The ring is a sibling of the wheel, not its child, so turning the wheel leaves it in place.
    // Its centre lies 82 above the wheel's, 252 against 170.
    engine::Image& wheel =
        ui.Picture("WeaponSpinner" + p, area, "art/ui/weapon_wheel", {{side * 170, 170}, {280, 280}, AnchorAt(ax, 0)});
    // The ring marks the current weapon: it stays at the top while the wheel turns under it.
    ui.Picture("WeaponSpinnerRing" + p, area, "art/ui/weapon_wheel_ring",
               {{side * 170, 252}, {99, 99}, AnchorAt(ax, 0)});
    auto& rim = area.AddComponent<WeaponWheel>();
    rim.wheel = wheel.gameObject().GetComponent<engine::RectTransform>();
    auto& images = player == 1 ? mm.huds.selectedWeaponImagesP1 : mm.huds.selectedWeaponImagesP2;
    for (std::size_t i = 0; i < 4; ++i) {
        // The four icons start at the wheel's centre without a sprite. Each goes into two lists
        // under the same index: the manager's, to set the weapon picture, and the rim's, to place
        // it.
        engine::Image& icon = ui.Picture("SelectedWeapon" + std::to_string(i) + p, area, "",
                                         {{side * 170, 170}, {100, 50}, AnchorAt(ax, 0)});
        images[i] = &icon;
        rim.pictures[i] = &icon;
    }
    // Comes after the wheel and all four pictures are set, so that the first layout has every part
    // to work on.
    rim.Place(0);
    ui.Picture("AmmoPlate" + p, area, "art/ui/plate_" + std::string(player == 1 ? "p1" : "p2"),
               {{side * 470, 110}, {300, 90}, AnchorAt(ax, 0)}, false);
    engine::Text& ammo = ui.Label("AmmoCount" + p, area, {{side * 470, 116}, {280, 80}, AnchorAt(ax, 0)}, Hud(56));
    ammo.SetText("0");

    if (player == 1) {
        mm.huds.hudP1 = &h;
        mm.huds.uiScoreP1 = &score;
        mm.huds.weaponSpinnerP1 = &wheel.gameObject();
        mm.huds.uiAmmoCountP1 = &ammo;
    } else {
        mm.huds.hudP2 = &h;
        mm.huds.uiScoreP2 = &score;
        mm.huds.weaponSpinnerP2 = &wheel.gameObject();
        mm.huds.uiAmmoCountP2 = &ammo;
    }
}

// ---- The countdown's controls ----

/// One cap: a key's name (a language key when `translated`), or a picture of the mouse.
struct KeyCap {
    std::string text;
    bool translated = false;
    const char* picture = nullptr;
    bool mirrored = false;
};
// Inside this namespace the name hides game::ControlRow, the type ControlRows::Find returns, which
// is why Bound spells that one out in full.
struct ControlRow {
    const char* captionKey;
    std::vector<KeyCap> caps;
};

KeyCap Key(const char* text) { return {text}; }
KeyCap Word(const char* key) { return {key, true}; }
// One drawing serves both uses: for the right button it is shown mirrored.
KeyCap Mouse(bool right = false) { return {"", false, "art/ui/tutorial_mouse", right}; }

// Player 1's caps as bound now (the player's own keys from the Controls screen included).
KeyCap Cap(const ShownBinding& b) {
    // The device decides how element is read: its index is a key code only for the keyboard, so
    // gamepad bindings leave first.
    if (b.device == ControlDevice::Gamepad) return {KeyLabels::PadName(b.element)};
    const auto key = static_cast<engine::KeyCode>(b.element.index);
    // Keys with a word for a name get a language key and are translated later by MatchKeyRow; for
    // the rest WordKey gives null and the key's name is drawn as it is.
    if (const char* word = KeyLabels::WordKey(key)) return Word(word);
    return {KeyLabels::KeyName(key)};
}
/// The first key (or every button, `all`) of player 1's control `row`, the mouse left out.
std::vector<KeyCap> Bound(ControlDevice device, const char* row, bool all = false) {
    std::vector<KeyCap> caps;
    const game::ControlRow* r = ControlRows::Find(device, row);
    // An unknown row name gives no caps, and the caption then stands alone.
    if (!r) return caps;
    for (const ShownBinding& b : ControlRows::Shown(device, *r)) {
        // Without all, the first binding that is not the mouse's is taken and the rest skipped:
        // mouse, Space, F gives Space. With all, the fixed bindings are left out as well.
        if (b.mouse || (!all && !caps.empty()) || (all && b.fixed)) continue;
        caps.push_back(Cap(b));
    }
    return caps;
}
// Each row adds at most one cap, in the order asked for, so "left" and "right" give up to two. A
// row bound to the mouse alone adds none.
std::vector<KeyCap> Keys(std::initializer_list<const char*> rows) {
    std::vector<KeyCap> caps;
    for (const char* row : rows)
        for (const KeyCap& c : Bound(ControlDevice::Keyboard, row)) caps.push_back(c);
    return caps;
}
/// Player 2's keys as its input player's keyboard map has them.
std::vector<KeyCap> Caps(const std::vector<ShownBinding>& keys) {
    std::vector<KeyCap> caps;
    for (const ShownBinding& b : keys) caps.push_back(Cap(b));
    return caps;
}
std::vector<KeyCap> With(KeyCap first, std::vector<KeyCap> more) {
    more.insert(more.begin(), first);
    return more;
}

// Builds one panel and writes its address to out, a field of the manager. The words and widths of
// the key caps are not final here: MatchKeyRow works them out from each Cap when the scene starts.
void ControlsPanel(Ui& ui, GameObject& area, const std::string& name, int player, const char* icon,
                   const std::vector<ControlRow>& rows, GameObject*& out) {
    // In the middle of the player's half, whatever the screen's shape.
    GameObject& panel = ui.Node(name, area, {{0, -25}, {840, 420}, AnchorAt(player == 1 ? 0.25f : 0.75f, 0.5f)});
    AddImage(panel, "art/ui/panel", false, Hits::PassThrough);  // touches still shoot during the countdown
    out = &panel;
    ui.Picture(name + "Icon", panel, icon, {{-250, -62}, {100, 75}, AnchorAt(0.5f, 1)});
    ui.Caption(name + "Player", panel, {{40, -62}, {440, 64}, AnchorAt(0.5f, 1)}, PlayerInk(player, 46),
               player == 1 ? "player1" : "player2");
    // Six rows need the tighter step. At 50 the last row's centre lies at 85 - 250 = -165 and its
    // lower edge at -189, inside the panel's half height of 210; at 56 it would reach -219. Five
    // rows at 56 end at -163.
    const float step = rows.size() > 5 ? 50.0f : 56.0f;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const float y = 85.0f - step * static_cast<float>(r);
        const std::string rowName = name + "Row" + std::to_string(r);
        ui.Caption(rowName + "Caption", panel, {{-200, y}, {380, 48}}, Ink(28, TextAnchor::MiddleRight, true),
                   rows[r].captionKey);
        // The caption's right edge is at -200 + 190 = -10 and the keys begin at 205 - 195 = 10, so
        // captions and caps meet at a common line down the panel.
        GameObject& keys = ui.Node(rowName + "Keys", panel, {{205, y}, {390, 48}});
        auto& row = keys.AddComponent<MatchKeyRow>();
        // Order matters: Layout places the caps from left to right as they stand in row.caps. All
        // are made at the row's left edge and moved from there.
        for (std::size_t c = 0; c < rows[r].caps.size(); ++c) {
            const KeyCap& shown = rows[r].caps[c];
            const std::string capName = rowName + "Cap" + std::to_string(c);
            MatchKeyRow::Cap cap;
            cap.text = shown.text;
            cap.translated = shown.translated;
            if (shown.picture) {
                engine::Image& pic = ui.Picture(capName, keys, shown.picture, {{0, 0}, {64, 48}, AnchorAt(0, 0.5f)});
                // The flip is done by scale, so sizeDelta, from which Layout takes a picture's
                // width, stays 64.
                if (shown.mirrored) pic.transform().SetLocalScale({-1, 1, 1});
                cap.element = &pic.gameObject();
            } else {
                // The plate's width of 56 is provisional. As the cap has a label, Layout replaces
                // it with the width of the words, while a picture without a label keeps its own.
                engine::Image& plate =
                    ui.Picture(capName, keys, "art/ui/weapon_slot", {{0, 0}, {56, 46}, AnchorAt(0, 0.5f)}, false);
                cap.element = &plate.gameObject();
                cap.label = &ui.Label(capName + "Label", plate.gameObject(), {{0, 2}, {0, 0}, kStretch},
                                      Ink(24, TextAnchor::MiddleCenter, true));
            }
            row.caps.push_back(cap);
        }
    }
}

// ---- The control-method choice ----

void MethodColumn(Ui& ui, GameObject& choice, int player) {
    MultiplayerLevelManager& mm = ui.mm();
    const std::string p = P(player);
    // The columns leave room for the divider: 820 wide and centred 425 from the middle, they span
    // 15 to 835 on each side.
    GameObject& column = ui.Node("MethodColumn" + p, choice, {{player == 1 ? -425.0f : 425.0f, 0}, {820, 680}});
    engine::Text& name = ui.Label("MethodPlayer" + p, column, {{0, 275}, {700, 70}}, PlayerInk(player, 54));
    (player == 1 ? mm.aimChoice.player1Text : mm.aimChoice.player2Text) = &name;
    auto& slots = player == 1 ? mm.aimChoice.methodSlotsP1 : mm.aimChoice.methodSlotsP2;
    auto& pictures = player == 1 ? mm.aimChoice.methodPicturesP1 : mm.aimChoice.methodPicturesP2;
    auto& captions = player == 1 ? mm.aimChoice.methodCaptionsP1 : mm.aimChoice.methodCaptionsP2;
    // slots sets the count, so pictures, captions and player 2's methodKeysP2 must be at least as
    // long. An index means the same card in all of them.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string cardName = "MethodCard" + p + "_" + std::to_string(i);
        GameObject& card = ui.Node(cardName, column, {{0, 25}, {280, 300}});
        // Only player 1 has the mouse: its cards also take a click.
        engine::Image& face =
            AddImage(card, "art/ui/option_card", false, player == 1 ? Hits::Block : Hits::PassThrough);
        if (player == 1) {
            auto& button = card.AddComponent<engine::Button>();
            button.targetGraphic = &face;
            button.colors.highlightedColor = {1.0f, 0.95f, 0.8f, 1};
            button.colors.selectedColor = engine::Color::white();
            // The cards take no part in selection moves of the kind Cycle sets up for other
            // buttons.
            button.navigation.mode = engine::Navigation::Mode::None;
            // Copied into the handler by value, since the loop counter is gone by the time of a
            // click.
            const int index = static_cast<int>(i);
            button.onClick.AddListener([&mm, index] { mm.ClickMethod(1, index); });
        }
        slots[i] = &card;
        pictures[i] = &ui.Picture(cardName + "Picture", card, "art/ui/tutorial_keyboard", {{0, 30}, {220, 165}});
        // A card for player 2 holds both the picture and a drawing of its keys, over much the same
        // spot. Both pointers are kept, so either can be shown.
        if (player == 2)
            mm.aimChoice.methodKeysP2[i] =
                &AddPlayer2Keys(ui.scene(), card, cardName + "Keys", {-8, 22}, {236, 132}).gameObject();
        captions[i] =
            &ui.Label(cardName + "Caption", card, {{0, -92}, {250, 60}}, Ink(38, TextAnchor::MiddleCenter, true));
    }
    engine::Text& hint = ui.Label("MethodHint" + p, column, {{0, -225}, {780, 110}}, Ink(34));
    (player == 1 ? mm.aimChoice.methodHintP1 : mm.aimChoice.methodHintP2) = &hint;
}

}  // namespace

// The clock and the pause button have a HUD node of their own beside the two players' nodes, so
// the three can be shown or hidden separately. Each has its own safe area in safeAreas.
void BuildHud(Scene& scene, GameObject& canvas, MultiplayerLevelManager& mm) {
    Ui ui(scene, mm);
    // The line where the two halves meet.
    ui.Tint("Divider", canvas, {{0, 0}, {10, 0}, {{0.5f, 0}, {0.5f, 1}}}, Palette::kInk);

    GameObject& hud = ui.Fill("HUD", canvas);
    mm.huds.hud = &hud;
    GameObject& area = ui.Fill("SafeAreaHUD", hud);
    mm.safeAreas.push_back(&area);
    // The clock and the pause button sit either side of the line between the halves.
    mm.huds.uiGameTime = &ui.Label("GameTime", area, {{-120, -70}, {200, 90}, AnchorAt(0.5f, 1)}, Hud(64));
    mm.huds.uiGameTime->SetText("0:00");
    // With the clock from -220 to -20 and this button from 30 to 130, both stay clear of the
    // divider, which is 10 wide.
    engine::Button& pause = ui.Button("PauseButton", area, {{80, -70}, {100, 100}, AnchorAt(0.5f, 1)});
    // AddButton has already given the node an Image, which is why the result is used unchecked.
    // Only its sprite is exchanged.
    pause.gameObject().GetComponent<engine::Image>()->sprite = engine::SpriteLibrary::Load("art/ui/button_small");
    ui.Picture("PauseIcon", pause.gameObject(), "art/ui/icon_pause", {{0, 4}, {64, 64}});
    pause.onClick.AddListener([&mm] { mm.PauseGame(); });
    PlayerHud(ui, canvas, 1);
    PlayerHud(ui, canvas, 2);
}

// All five panels are built, three for player 1 and two for player 2, each in its own field. A
// player's panels lie on top of one another, so one of them is meant to show at a time. Bound keys
// are looked up while the scene is built; a binding changed later shows after the next build. The
// loop over the texts stays last, since it reaches only those that exist by then.
void BuildCountdown(Scene& scene, GameObject& canvas, MultiplayerLevelManager& mm) {
    Ui ui(scene, mm);
    GameObject& panel = ui.Fill("ReadySteadyGo", canvas);
    mm.countdown.controlTutorialCanvas = &panel;
    GameObject& area = ui.Fill("SafeAreaReadySteadyGo", panel);
    mm.safeAreas.push_back(&area);
    TextStyle count = Hud(124);
    count.color = Palette::kGold;
    mm.countdown.readySteadyGoText = &ui.Label("ReadySteadyGoText", area, {{0, 300}, {1400, 170}}, count);

    // Player 1 (input player 0) plays with the bindings the Controls screen shows.
    const ControlDevice pad = ControlDevice::Gamepad;
    // A mouse picture comes first where the mouse does the job too. Aiming shows no keys at all,
    // and with six rows this is the panel that needs the tighter step.
    ControlsPanel(ui, area, "ControlsP1Mouse", 1, "art/ui/tutorial_mouse",
                  {{"control_aim", {Mouse()}},
                   {"control_fire", With(Mouse(), Keys({"fire"}))},
                   {"control_movetarget", Keys({"left", "right"})},
                   {"control_changeweapon", With(Mouse(true), Keys({"changeweapon"}))},
                   {"control_realign", Keys({"realign"})},
                   {"control_pause", Keys({"pause"})}},
                  mm.countdown.controlTutorialP1Mouse);
    ControlsPanel(ui, area, "ControlsP1Keys", 1, "art/ui/tutorial_wasd",
                  {{"control_aim", Keys({"up", "left", "down", "right"})},
                   {"control_fire", Keys({"fire"})},
                   {"control_changeweapon", Keys({"changeweapon"})},
                   {"control_realign", Keys({"realign"})},
                   {"control_pause", Keys({"pause"})}},
                  mm.countdown.controlTutorialP1Keys);
    // Aiming is written as a translated word because the stick is not looked up as a binding.
    // Changing weapon asks for all its buttons, the other rows for the first.
    ControlsPanel(ui, area, "ControlsP1Gamepad", 1, "art/ui/tutorial_gamepad",
                  {{"control_aim", {Word("settings_targeting_leftstick")}},
                   {"control_fire", Bound(pad, "fire")},
                   {"control_changeweapon", Bound(pad, "changeweapon", true)},
                   {"control_realign", Bound(pad, "realign")},
                   {"control_pause", Bound(pad, "pause")}},
                  mm.countdown.controlTutorialP1Gamepad);
    using engine::BindingSide;
    ControlsPanel(ui, area, "ControlsP2Keys", 2, "art/ui/tutorial_arrows",
                  {{"control_aim", Caps(Player2Keys::MoveKeys())},
                   {"control_fire", Caps(Player2Keys::KeysOf("Fire", BindingSide::Whole))},
                   {"control_changeweapon", Caps(Player2Keys::KeysOf("Change Weapon", BindingSide::Whole))},
                   {"control_realign", Caps(Player2Keys::KeysOf("Realign", BindingSide::Whole))}},
                  mm.countdown.controlTutorialP2Keys);
    // The button caps are fixed texts, not read from the bindings as player 1's are.
    ControlsPanel(ui, area, "ControlsP2Gamepad", 2, "art/ui/tutorial_gamepad",
                  {{"control_aim", {Word("settings_targeting_leftstick")}},
                   {"control_fire", {Key("A")}},
                   {"control_changeweapon", {Key("LB"), Key("RB")}},
                   {"control_realign", {Key("Y")}}},
                  mm.countdown.controlTutorialP2Gamepad);
    // Touches and clicks shoot during the countdown: nothing on it takes them.
    for (engine::Text* t : panel.GetComponentsInChildren<engine::Text>(true)) t->raycastTarget = false;
}

void BuildStartScreen(Scene& scene, GameObject& canvas, MultiplayerLevelManager& mm) {
    Ui ui(scene, mm);
    GameObject& shade = ui.Shade("StartScreen", canvas);
    mm.start.startUI = &shade;
    GameObject& area = ui.Fill("SafeAreaStart", shade);
    mm.safeAreas.push_back(&area);
    GameObject& panel = ui.Panel("StartPanel", area, {{0, 0}, {1800, 980}});
    mm.start.multiplayerTitle = &ui.Label("MultiplayerTitle", panel, {{0, -112}, {1400, 110}, AnchorAt(0.5f, 1)},
                                          Ink(84, TextAnchor::MiddleCenter, true));
    mm.start.levelTitle = &ui.Label("LevelTitle", panel, {{0, -198}, {1200, 70}, AnchorAt(0.5f, 1)}, Ink(48));

    ui.Caption("WeaponsCaption", panel, {{0, 215}, {600, 60}}, Ink(40, TextAnchor::MiddleCenter, true),
               "multiplayer_weapons");
    engine::Image** pictures[3] = {&mm.start.randomWeapon1, &mm.start.randomWeapon2, &mm.start.randomWeapon3};
    for (int i = 0; i < 3; ++i) {
        // Centres at 110, -30 and -170: with cards 126 high, 14 remain between them.
        const float y = 110.0f - 140.0f * static_cast<float>(i);
        engine::Image& card =
            ui.Picture("WeaponCard" + std::to_string(i + 1), panel, "art/ui/weapon_slot", {{0, y}, {330, 126}}, false);
        *pictures[i] =
            &ui.Picture("RandomWeapon" + std::to_string(i + 1), card.gameObject(), "", {{0, 0}, {-50, -30}, kStretch});
    }

    for (int player = 1; player <= 2; ++player) {
        const float x = player == 1 ? -590.0f : 590.0f;
        const std::string p = P(player);
        ui.Picture("Portrait" + p, panel, player == 1 ? "art/ui/player1" : "art/ui/player2", {{x, 120}, {250, 250}});
        engine::Text& name = ui.Label(p + "Name", panel, {{x, -30}, {520, 70}}, PlayerInk(player, 56));
        engine::Image& device =
            ui.Picture(p + "Controller", panel, "art/ui/tutorial_keyboard", {{x, -160}, {220, 165}});
        // Player 2 on the keyboard sees its own keys, not a picture of player 1's.
        if (player == 2)
            mm.start.p2MPKeys = &AddPlayer2Keys(scene, panel, "P2Keys", {x, -160}, {260, 150}).gameObject();
        engine::Text& ready = ui.Label(p + "AnyKey", panel, {{x, -285}, {560, 56}}, Ink(36));
        (player == 1 ? mm.start.p1MPText : mm.start.p2MPText) = &name;
        (player == 1 ? mm.start.p1MPController : mm.start.p2MPController) = &device;
        (player == 1 ? mm.start.p1MPAnyKeyText : mm.start.p2MPAnyKeyText) = &ready;
    }

    engine::Button& back = ui.Button("BackButton", panel, {{-300, -395}, {400, 110}}, &mm.start.backButtonText);
    back.onClick.AddListener([&mm] { mm.BackToMenu(); });
    mm.start.backToMenuButton = &back.gameObject();
    engine::Button& start = ui.Button("StartButton", panel, {{300, -395}, {400, 110}}, &mm.start.startButtonText);
    start.onClick.AddListener([&mm] { mm.BeginGame(); });
    mm.start.startGameButton = &start.gameObject();
    Cycle(back, start, true);
}

void BuildConnectPanel(Scene& scene, GameObject& canvas, MultiplayerLevelManager& mm) {
    Ui ui(scene, mm);
    GameObject& shade = ui.Shade("ConnectPanel", canvas);
    mm.connect.controllerUI = &shade;
    GameObject& area = ui.Fill("SafeAreaMissingP2", shade);
    mm.safeAreas.push_back(&area);
    GameObject& panel = ui.Panel("ConnectPlate", area, {{0, 0}, {1560, 880}});
    mm.connect.connectControllerText = &ui.Label("ConnectTitle", panel, {{0, -105}, {1300, 100}, AnchorAt(0.5f, 1)},
                                                 Ink(72, TextAnchor::MiddleCenter, true));
    ui.Tint("ConnectDivider", panel, {{0, -10}, {6, 500}}, {0.54f, 0.35f, 0.17f, 0.5f});
    for (int player = 1; player <= 2; ++player) {
        const float x = player == 1 ? -380.0f : 380.0f;
        const std::string p = P(player);
        ui.Picture("ConnectPortrait" + p, panel, player == 1 ? "art/ui/player1" : "art/ui/player2",
                   {{x, 150}, {210, 210}});
        // Both players get a tick, but only player 2's is stored, because player 2 is the one who
        // has to claim a device here.
        engine::Image& tick = ui.Picture("ConnectTick" + p, panel, "art/ui/check_badge", {{x + 95, 220}, {72, 72}});
        ui.Caption("ConnectName" + p, panel, {{x, 10}, {600, 64}}, PlayerInk(player, 52),
                   player == 1 ? "player1" : "player2");
        ui.Picture("ConnectDeviceA" + p, panel, player == 1 ? "art/ui/tutorial_mouse" : "art/ui/tutorial_gamepad",
                   {{x - 100, -120}, {180, 135}});
        // Player 1 plays on the left half of the keyboard, player 2 on the arrows and the keys
        // around them, drawn as they are bound.
        if (player == 1)
            ui.Picture("ConnectDeviceB" + p, panel, "art/ui/tutorial_wasd", {{x + 100, -120}, {180, 135}});
        else
            AddPlayer2Keys(scene, panel, "ConnectDeviceB" + p, {x + 135, -120}, {250, 150});
        engine::Text& text = ui.Label("ConnectText" + p, panel, {{x, -250}, {660, 100}}, Ink(34));
        if (player == 1) {
            mm.connect.connectControllerP1Text = &text;
        } else {
            mm.connect.connectControllerP2Text = &text;
            mm.connect.connectControllerTick = &tick.gameObject();
        }
    }
    engine::Button& back =
        ui.Button("ConnectBackButton", panel, {{0, -370}, {400, 100}}, &mm.connect.connectControllerBackText);
    // This Back leaves through the GameManager and not through the match, so the handler captures
    // nothing; without a manager the click has no effect.
    back.onClick.AddListener([] {
        if (auto* gm = GameManager::instance) gm->ExitMultiplayer();
    });
    // On a phone the plate takes more of the window's height, so that Back, grown to a thumb's
    // height, stays clear of the texts above it.
    PhonePlace::AddTo(panel, {{0, 0}, {1560, 1000}});
    // The texts end at -300. Back's upper edge is at -320 in the normal place and at -360 in this
    // one, before any growth, so the gap widens from 20 to 60.
    PhonePlace::AddTo(back.gameObject(), {{0, -410}, {400, 100}});
}

void BuildControlMethodPanel(Scene& scene, GameObject& canvas, MultiplayerLevelManager& mm) {
    Ui ui(scene, mm);
    GameObject& shade = ui.Shade("ControlMethodPanel", canvas);
    mm.aimChoice.controlMethodUI = &shade;
    GameObject& area = ui.Fill("SafeAreaControlMethod", shade);
    mm.safeAreas.push_back(&area);
    GameObject& panel = ui.Panel("ControlMethodPlate", area, {{0, 0}, {1800, 900}});
    mm.aimChoice.textMPChooseControlMethod =
        &ui.Label("ChooseControlMethod", panel, {{0, -100}, {1500, 100}, AnchorAt(0.5f, 1)},
                  Ink(64, TextAnchor::MiddleCenter, true));
    // Columns and divider share this node, so they can be hidden together while the title above
    // stays.
    GameObject& choice = ui.Node("ControlMethodChoice", panel, {{0, -50}, {1700, 700}});
    mm.aimChoice.controlMethodChoice = &choice;
    ui.Tint("MethodDivider", choice, {{0, 0}, {6, 560}}, {0.54f, 0.35f, 0.17f, 0.5f});
    MethodColumn(ui, choice, 1);
    MethodColumn(ui, choice, 2);
    // buttonGrey is the art the cards are built with, so setting it again brings a card back to
    // its first look. The other two are the highlighted and the chosen faces.
    mm.aimChoice.buttonGrey = engine::SpriteLibrary::Load("art/ui/option_card");
    mm.aimChoice.buttonOrange = engine::SpriteLibrary::Load("art/ui/option_card_highlight");
    mm.aimChoice.buttonGreen = engine::SpriteLibrary::Load("art/ui/option_card_chosen");
}

void BuildGameOver(Scene& scene, GameObject& canvas, MultiplayerLevelManager& mm) {
    Ui ui(scene, mm);
    GameObject& shade = ui.Shade("GameOverPanel", canvas);
    mm.result.gameOverUI = &shade;
    GameObject& area = ui.Fill("SafeAreaGameOver", shade);
    mm.safeAreas.push_back(&area);
    GameObject& panel = ui.Panel("GameOverPlate", area, {{0, 0}, {1400, 980}});
    mm.result.goLabel = &ui.Label("GameOverTitle", panel, {{0, -115}, {1000, 110}, AnchorAt(0.5f, 1)},
                                  Ink(84, TextAnchor::MiddleCenter, true));
    // Columns 300 wide at these centres span 10 to 310 and 320 to 620. The captions end at -40, so
    // the three do not overlap.
    constexpr float kColumnP1 = 160, kColumnP2 = 470;
    ui.Picture("GameOverPortraitP1", panel, "art/ui/player1", {{kColumnP1, 285}, {96, 96}});
    ui.Picture("GameOverPortraitP2", panel, "art/ui/player2", {{kColumnP2, 285}, {96, 96}});
    mm.result.goPlayer1Label = &ui.Label("GameOverP1", panel, {{kColumnP1, 205}, {300, 64}}, PlayerInk(1, 44));
    mm.result.goPlayer2Label = &ui.Label("GameOverP2", panel, {{kColumnP2, 205}, {300, 64}}, PlayerInk(2, 44));

    // Each array lists the addresses of three manager fields, in the order of names, so one loop
    // can build the whole table.
    engine::Text** captions[3] = {&mm.result.goPointsLabel, &mm.result.goAccuracyLabel, &mm.result.goFinalScoreLabel};
    engine::Text** p1[3] = {&mm.result.goPointsP1, &mm.result.goAccuracyP1, &mm.result.goFinalScoreP1};
    engine::Text** p2[3] = {&mm.result.goPointsP2, &mm.result.goAccuracyP2, &mm.result.goFinalScoreP2};
    const char* names[3] = {"Points", "Accuracy", "FinalScore"};
    for (int r = 0; r < 3; ++r) {
        // Gives 120, 35 and -80. The extra 30 on the last row opens a gap for the rule above the
        // total: the second row ends at -5 and the third begins at -40, with the rule at -13
        // between them.
        const float y = 120.0f - 85.0f * static_cast<float>(r) - (r == 2 ? 30.0f : 0.0f);
        const int size = r == 2 ? 52 : 44;
        *captions[r] = &ui.Label(std::string("GameOver") + names[r] + "Label", panel, {{-320, y}, {560, 80}},
                                 Ink(size, TextAnchor::MiddleLeft, r == 2));
        *p1[r] = &ui.Label(std::string("GameOver") + names[r] + "P1", panel, {{kColumnP1, y}, {300, 80}},
                           Ink(size, TextAnchor::MiddleCenter, true));
        *p2[r] = &ui.Label(std::string("GameOver") + names[r] + "P2", panel, {{kColumnP2, y}, {300, 80}},
                           Ink(size, TextAnchor::MiddleCenter, true));
    }
    ui.Tint("TotalRule", panel, {{0, -13}, {1150, 5}}, {0.54f, 0.35f, 0.17f, 1});
    // The winner's text is a child of the band, so hiding the band hides both.
    GameObject& band = ui.Tint("WinnerBand", panel, {{0, -200}, {1120, 120}}, Palette::kBand).gameObject();
    mm.result.goWinnerBand = &band;
    TextStyle winner = Hud(70);
    winner.color = Palette::kGold;
    mm.result.goWinner = &ui.Label("Winner", band, {{0, 0}, {-30, -10}, kStretch}, winner);

    engine::Button& again = ui.Button("TryAgainButton", panel, {{-270, -375}, {460, 110}}, &mm.result.tryAgainText);
    again.onClick.AddListener([&mm] { mm.NewGame(); });
    mm.result.tryAgainButton = &again.gameObject();
    engine::Button& cont =
        ui.Button("GameOverContinueButton", panel, {{270, -375}, {460, 110}}, &mm.result.goContinueText);
    cont.onClick.AddListener([&mm] { mm.BackToMenu(); });
    mm.result.goContinueButton = &cont.gameObject();
    Cycle(again, cont, true);
}

// The shade and the two panels are siblings, with the shade added first. It is not their parent,
// so either panel can be shown over the same shade and hidden without it. They hang on the canvas
// itself and add nothing to safeAreas.
void BuildPauseAndConfirm(Scene& scene, GameObject& canvas, MultiplayerLevelManager& mm) {
    Ui ui(scene, mm);
    mm.pause.screens.overlay = &ui.Shade("PauseShade", canvas);

    GameObject& pause = ui.Panel("PauseMenu", canvas, {{0, 0}, {900, 720}});
    mm.pause.screens.pauseMenu = &pause;
    // The paused match, its shade and this plate are drawn once while the pause menu shows.
    pause.GetComponent<engine::Image>()->staticLayer = true;
    ui.Caption("PauseTitle", pause, {{0, -120}, {700, 110}, AnchorAt(0.5f, 1)}, Ink(76, TextAnchor::MiddleCenter, true),
               "level_paused");
    engine::Button& cont = ui.Button("ContinueButton", pause, {{0, 40}, {520, 120}}, &mm.pause.screens.continueText);
    cont.onClick.AddListener([&mm] { mm.ResumeGame(); });
    mm.pause.screens.pauseMenuContinueButton = &cont.gameObject();
    engine::Button& quit = ui.Button("QuitButton", pause, {{0, -110}, {520, 120}}, &mm.pause.screens.quitText);
    quit.onClick.AddListener([&mm] { mm.ExitGame(); });
    // These two stand one above the other, 30 apart, so the ring is vertical.
    Cycle(cont, quit, false);
    // Lies below Quit, which ends at -170: the text spans -200 to -300 and stays inside the
    // panel's lower edge at -360.
    mm.noticeLine.pauseNoticeText =
        &ui.Label("PauseNotice", pause, {{0, -250}, {780, 100}}, {.size = 32, .color = kWarning, .bold = true});

    GameObject& confirm = ui.Panel("ConfirmExitMenu", canvas, {{0, 0}, {1000, 560}});
    mm.pause.screens.confirmExitMenu = &confirm;
    mm.pause.screens.confirmText = &ui.Label("ConfirmText", confirm, {{0, 90}, {820, 200}}, Ink(50));
    // Yes and No have fixed keys, so no pointer to their texts is handed out. Of the two buttons
    // the manager keeps No alone.
    engine::Button& yes =
        ui.Button("ConfirmExitYesButton", confirm, {{-220, -130}, {380, 110}}, nullptr, "level_confirm_yes");
    yes.onClick.AddListener([&mm] { mm.ConfirmExitGame(); });
    engine::Button& no =
        ui.Button("ConfirmExitNoButton", confirm, {{220, -130}, {380, 110}}, nullptr, "level_confirm_no");
    no.onClick.AddListener([&mm] { mm.CancelConfirmExitGame(); });
    mm.pause.screens.confirmExitNoButton = &no.gameObject();
    Cycle(yes, no, true);
}

// A banner near the top, anchored to the canvas and not to a safe area. The scene builder calls
// this after the other screens, so the banner is drawn over them.
void BuildNotice(Scene& scene, GameObject& canvas, MultiplayerLevelManager& mm) {
    Ui ui(scene, mm);
    engine::Image& band = ui.Tint("NoticeBanner", canvas, {{0, -300}, {1500, 100}, AnchorAt(0.5f, 1)}, Palette::kBand);
    mm.noticeLine.noticeBanner = &band.gameObject();
    mm.noticeLine.noticeText = &ui.Label("NoticeText", band.gameObject(), {{0, 0}, {-40, -10}, kStretch}, Hud(38));
    // Tint already lets clicks through; the label needs the same, or its text could take presses
    // meant for what lies under the banner.
    mm.noticeLine.noticeText->raycastTarget = false;
}

}  // namespace game::match
