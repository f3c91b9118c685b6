#pragma once
// The small building blocks every scene builder puts its screens together with: elements
// placed on a canvas, pictures, labels, the orange button, full-screen backdrops, the main
// camera, and the colours the menus share. Each block makes exactly what the screens used to
// make by hand, so a screen built from them looks and behaves as before.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Camera;
class Component;
class GameObject;
class Image;
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// The colours of the menus: dark brown ink on the cream panels, cream on the orange buttons.
struct Palette final {
    /// Dark brown text on the cream panels and on the orange buttons and caps (at least 4.5:1
    /// against the orange), a shade darker than the panels' outline.
    static constexpr engine::Color kInk{0.18f, 0.11f, 0.055f, 1};
    /// The focused row of a settings page: a green that still reads 5:1 on the cream.
    static constexpr engine::Color kFocusGreen{0.0f, 0.48f, 0.0f, 1};
    /// The rows that are not focused (5.2:1 on the cream).
    static constexpr engine::Color kIdleGrey{0.4f, 0.4f, 0.4f, 1};
    /// A slider's chosen option in a row that is not focused, and the options not chosen: the
    /// lighter one is as light as grey text on the cream may be (4.6:1).
    static constexpr engine::Color kChosenGrey{0.25f, 0.25f, 0.25f, 1};
    static constexpr engine::Color kOtherGrey{0.43f, 0.43f, 0.43f, 1};
    /// Cream captions on the orange buttons and over the menus' pictures.
    static constexpr engine::Color kCream{1.0f, 0.95f, 0.84f, 1};
    /// A paler cream for text over the night scenes (intro, credits, the completed sky).
    static constexpr engine::Color kPaleCream{1.0f, 0.97f, 0.88f, 1};
    static constexpr engine::Color kGold{1.0f, 0.85f, 0.3f, 1};
    /// The brown rim around cream captions.
    static constexpr engine::Color kRim{0.23f, 0.14f, 0.07f, 0.9f};
    /// Red for a refusal or a warning on the dark brown bands: light enough to read there
    /// (pure red is only about 3:1 against the brown).
    static constexpr engine::Color kWarningRed{1.0f, 0.5f, 0.45f, 1};
    /// The shade laid over a level behind its panels.
    static constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.62f};
    /// The dark band under text that must read whatever its colour (white, green, red).
    static constexpr engine::Color kBand{0.23f, 0.14f, 0.07f, 0.92f};
    /// The rim on the orange buttons' captions in a level, a shade lighter than kRim.
    static constexpr engine::Color kButtonRim{0.23f, 0.14f, 0.07f, 0.8f};
};

/// Where an element's rectangle hangs in its parent, as fractions of the parent's size.
struct Anchors {
    engine::Vector2 min{0.5f, 0.5f};
    engine::Vector2 max{0.5f, 0.5f};
};
inline constexpr Anchors kCentre{};
inline constexpr Anchors kStretch{{0, 0}, {1, 1}};
/// Both anchors at one point of the parent ((0, 0) its lower left, (1, 1) its upper right).
constexpr Anchors AnchorAt(float x, float y) { return {{x, y}, {x, y}}; }

/// An element's place: its offset from the anchors and its size, in reference pixels.
struct UiRect {
    engine::Vector2 pos;
    engine::Vector2 size;
    Anchors anchors = kCentre;
};

/// How a label's text is drawn.
struct TextStyle {
    int size = 40;
    engine::Color color = Palette::kInk;
    bool bold = false;
    bool outline = false;
    bool shadow = false;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    /// The outline's and shadow's colour; the label's own default when unset.
    std::optional<engine::Color> effect;
};

/// Bold cream letters in the brown rim, with a drop shadow: titles over the menus' pictures.
constexpr TextStyle CreamTitle(int size) {
    return {
        .size = size, .color = Palette::kCream, .bold = true, .outline = true, .shadow = true, .effect = Palette::kRim};
}

/// Whether a picture takes pointer hits (and so keeps them from what lies under it).
enum class Hits { Block, PassThrough };

/// Sets a label to the current language's text for `key` (see Translate); a missing label is skipped.
void SetCaption(engine::Text* label, const std::string& key);
inline void SetCaption(const engine::Ref<engine::Text>& label, const std::string& key) { SetCaption(label.get(), key); }

/// Shows or hides an object, or the object a component sits on; a missing one is skipped.
void Show(engine::GameObject* go, bool on);
void Show(const engine::Component* component, bool on);
inline void Show(const engine::Ref<engine::GameObject>& go, bool on) { Show(go.get(), on); }

/// A root object carrying a canvas that fills the screen.
engine::GameObject& AddCanvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0);

/// An element under `parent` with its rectangle at `rect`.
engine::GameObject& UiElement(engine::Scene& scene, const std::string& name, engine::GameObject& parent, UiRect rect);

/// An element that fills its parent exactly.
engine::GameObject& UiFill(engine::Scene& scene, const std::string& name, engine::GameObject& parent);

/// Puts `sprite` on the element.
engine::Image& AddImage(engine::GameObject& go, const std::string& sprite, bool preserveAspect = true,
                        Hits hits = Hits::Block);

/// A picture filling the canvas, behind everything and never in the pointer's way.
engine::Image& AddBackdrop(engine::Scene& scene, engine::GameObject& canvas, const std::string& name,
                           const std::string& sprite);

/// A label element under `parent`; its text is the caller's to set.
engine::Text& AddLabel(engine::Scene& scene, const std::string& name, engine::GameObject& parent, UiRect rect,
                       const TextStyle& style);

/// Makes the element an orange button: the button face with its glowing and pressed twins.
engine::Button& AddButton(engine::GameObject& go, bool preserveAspect = true);

struct CaptionedButton {
    engine::Button& button;
    engine::Text& caption;
};

/// An orange button with the white rimmed caption "Text" on its face, `captionSize` large and
/// sitting a little above the middle, clear of the face's lower lip.
CaptionedButton AddButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent, UiRect rect,
                          engine::Vector2 captionSize, int fontSize);

/// The scene's "Main Camera", tagged so, looking at the origin.
engine::Camera& AddMainCamera(engine::Scene& scene, engine::Color background);

/// Draws `sprite` on a world object at `sortingOrder`.
engine::SpriteRenderer& AddSprite(engine::GameObject& go, const std::string& sprite, int sortingOrder);

}  // namespace game
