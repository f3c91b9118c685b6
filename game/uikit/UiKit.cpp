/*
 * Assembles screen and world objects from small steps that build on each other. UiElement and
 * UiFill create a child object with its RectTransform, then AddImage, AddLabel and AddButton put
 * the visible components on it. The captioned button and the backdrop are made purely by chaining
 * those steps. Nothing is remembered between calls: what is built lives in the scene, and callers
 * get references to adjust it further.
 */
#include "game/uikit/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/Translate.h"
#include "game/uikit/ThumbSize.h"

namespace game {

using engine::GameObject;
using engine::Scene;

void SetCaption(engine::Text* label, const std::string& key) {
    // The key is translated at the moment of the call, so a caption shown in another language
    // needs a new call.
    if (label) label->SetText(Translate(key));
}

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void Show(const engine::Component* component, bool on) {
    if (component) component->gameObject().SetActive(on);
}

GameObject& AddCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& canvas = scene.CreateObject(name);
    canvas.AddComponent<engine::RectTransform>().Stretch();
    canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return canvas;
}

GameObject& UiElement(Scene& scene, const std::string& name, GameObject& parent, UiRect rect) {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    // With the default anchors, both (0.5, 0.5), rect.pos counts from the parent's centre.
    // AnchorAt(0, 1) would make it count from the upper left corner.
    rt.SetAnchors(rect.anchors.min, rect.anchors.max);
    rt.anchoredPosition = rect.pos;
    rt.sizeDelta = rect.size;
    return go;
}

GameObject& UiFill(Scene& scene, const std::string& name, GameObject& parent) {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    go.AddComponent<engine::RectTransform>().Stretch();
    return go;
}

engine::Image& AddImage(GameObject& go, const std::string& sprite, bool preserveAspect, Hits hits) {
    auto& image = go.AddComponent<engine::Image>();
    image.sprite = engine::SpriteLibrary::Load(sprite);
    image.preserveAspect = preserveAspect;
    image.raycastTarget = hits == Hits::Block;
    return image;
}

engine::Image& AddBackdrop(Scene& scene, GameObject& canvas, const std::string& name, const std::string& sprite) {
    // The aspect is not preserved, so the picture covers the whole canvas even when their shapes
    // differ. No order among the canvas's other children is set here.
    return AddImage(UiFill(scene, name, canvas), sprite, false, Hits::PassThrough);
}

engine::Text& AddLabel(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const TextStyle& style) {
    auto& text = UiElement(scene, name, parent, rect).AddComponent<engine::Text>();
    text.fontSize = style.size;
    text.color = style.color;
    text.bold = style.bold;
    text.outline = style.outline;
    text.shadow = style.shadow;
    text.alignment = style.alignment;
    // An unset effect must not be dereferenced; skipping it leaves the colour the Text was created
    // with.
    if (style.effect) text.effectColor = *style.effect;
    return text;
}

engine::Button& AddButton(GameObject& go, bool preserveAspect) {
    // The default Hits::Block matters here: the face is what the pointer hits.
    engine::Image& face = AddImage(go, "art/ui/button", preserveAspect);
    auto& button = go.AddComponent<engine::Button>();
    // The button keeps a pointer to the face, so that Image has to stay on the object as long as
    // the button uses it.
    button.targetGraphic = &face;
    button.spriteState.highlightedSprite = engine::SpriteLibrary::Load("art/ui/button_highlight");
    button.spriteState.pressedSprite = engine::SpriteLibrary::Load("art/ui/button_pressed");
    // On a phone the orange face fills the press area it grows to: it reads as the thumb's target.
    ThumbSize::AddTo(go).faceFills = true;
    return button;
}

CaptionedButton AddButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect,
                          engine::Vector2 captionSize, int fontSize) {
    GameObject& go = UiElement(scene, name, parent, rect);
    engine::Button& button = AddButton(go);
    // The caption is a child of the button, so it moves and hides with it. Its centre lies 4
    // reference pixels above the button's, and its rim keeps the label's default colour because no
    // effect is given.
    engine::Text& caption =
        AddLabel(scene, "Text", go, {{0, 4}, captionSize},
                 {.size = fontSize, .color = engine::Color::white(), .bold = true, .outline = true, .shadow = true});
    return {button, caption};
}

engine::Camera& AddMainCamera(Scene& scene, engine::Color background) {
    GameObject& go = scene.CreateObject("Main Camera");
    go.tag = "MainCamera";
    // Set back 10 units along z, so that objects at z = 0 lie in front of the camera.
    go.transform().SetPosition({0, 0, -10});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.backgroundColor = background;
    return camera;
}

// The world counterpart of AddImage: the same sprite lookup, but draw order comes from an explicit
// number.
engine::SpriteRenderer& AddSprite(GameObject& go, const std::string& sprite, int sortingOrder) {
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::SpriteLibrary::Load(sprite);
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

}  // namespace game
