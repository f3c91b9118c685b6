/*
 * Builds a test scene wholly in code: a camera, fixed sprites, a walking chicken, looping music
 * and one button. BuildDeviceCheckScene creates the objects and connects them by pointers and
 * references, so an object has to exist before another can refer to it. From then on the
 * DeviceCheck component does the work of each frame, moving the walker in Update and drawing the
 * text in OnGUI, while the button answers through its click listener.
 */
#include "app/DeviceCheckScene.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Walks a chicken across the view and writes the language samples over it.
class DeviceCheck final : public engine::ComponentOf<DeviceCheck> {
public:
    // Not owned: the scene creates the walker, and the pointer is filled in after this component
    // is added. Update does nothing while it is null.
    engine::GameObject* walker = nullptr;
    void RemapReferences(const engine::ObjectMap& map) override { walker = map.Map(walker); }

    void Update() override {
        if (!walker) return;
        const float t = engine::Time::time();
        auto& sr = *walker->GetComponent<engine::SpriteRenderer>();
        // The pose changes six times a second: at t = 0.1 the product truncates to 0 and gives
        // walk2, at t = 0.2 it truncates to 1 and gives walk1.
        sr.sprite = engine::SpriteLibrary::Load(static_cast<int>(t * 6) % 2 ? "art/chickens/basic_walk1"
                                                                            : "art/chickens/basic_walk2");
        // Worked out from the total time rather than added up, so frame rate does not matter. The
        // walker covers 2 units a second from x = -6 and jumps back just before 6, every 6
        // seconds: at t = 7, fmod(14, 12) is 2 and x is -4.
        walker->transform().SetPosition({-6 + std::fmod(t * 2.0f, 12.0f), -3.2f, 0});
    }

    void OnGUI() override {
        static const std::vector<std::string> samples = {
            "English: Coop Shot — shoot the chickens!",
            "Français : « Poulets déguisés », œufs brûlés, ça chauffe !",
            "Deutsch: Hühner, Größe, Spaß — Eier überall!",
            "Español: ¡Pollos, niños y señoras! ¿Listos?",
            "Italiano: Più uova, perché sì — città, virtù",
            "Português: Galinhas, ação, ovos, coração, pão",
            "Nederlands: Kippen, eieren, geïnteresseerd, ´s avonds",
        };
        // Positions and font sizes are written for a height of 1080 and scaled by height alone; at
        // 720 the 56-point title becomes 37 after truncation.
        const float scale = static_cast<float>(engine::Screen::height()) / 1080.0f;
        float y = 40 * scale;
        // The box ends where the last sample does: the first line starts at 130, the seventh at
        // 430 and ends at 480, which is 20 + 460. Another sample needs a taller box.
        engine::Gui::Box({20 * scale, 20 * scale, 1320 * scale, 460 * scale}, engine::Color{0.1f, 0.06f, 0.03f, 0.6f});
        engine::Gui::Label({40 * scale, y, 1600 * scale, 80 * scale}, "Coop Shot — device check",
                           static_cast<int>(56 * scale), engine::Color{1, 0.85f, 0.3f, 1});
        y += 90 * scale;
        for (const auto& s : samples) {
            engine::Gui::Label({40 * scale, y, 1800 * scale, 50 * scale}, s, static_cast<int>(34 * scale));
            y += 50 * scale;
        }
        engine::Gui::DrawTexture({1500 * scale, 60 * scale, 96 * scale, 96 * scale},
                                 engine::SpriteLibrary::Load("art/items/crosshair"));
    }
};

// Returns the new object so that callers can go on to flip it, turn it or keep its address.
engine::GameObject& AddSprite(engine::Scene& scene, const char* name, const char* sprite, engine::Vector3 pos,
                              int order, float scale = 1) {
    auto& o = scene.CreateObject(name);
    o.transform().SetPosition(pos);
    o.transform().SetLocalScale({scale, scale, 1});
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    sr.sprite = engine::SpriteLibrary::Load(sprite);
    sr.sortingOrder = order;
    return o;
}

}  // namespace

void BuildDeviceCheckScene(engine::Scene& scene) {
    auto& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().orthographicSize = 5;
    AddSprite(scene, "Background", "Images/Levels/plain_crazy", {0, 0, 0}, -100);
    AddSprite(scene, "Police", "art/chickens/police_walk1", {-3, -3.2f, 0}, 5);
    AddSprite(scene, "Tank", "art/chickens/tank_walk1", {3, -3, 0}, 5).GetComponent<engine::SpriteRenderer>()->flipX =
        true;
    AddSprite(scene, "Helicopter", "art/chickens/helicopter_walk1", {0, 2.5f, 0}, 5);
    AddSprite(scene, "Egg", "art/items/egg", {1.5f, 0.5f, 0}, 6).transform().SetLocalEulerAngles({0, 0, 30});
    // Order 6 against 5 for the police chicken, whose spot at the same height the walker crosses.
    auto& walker = AddSprite(scene, "Walker", "art/chickens/basic_walk1", {-6, -3.2f, 0}, 6);
    auto& check = scene.CreateObject("DeviceCheck");
    // The address is kept, so the walker must stay where it is while the scene creates more
    // objects.
    check.AddComponent<DeviceCheck>().walker = &walker;
    auto& music = check.AddComponent<engine::AudioSource>();
    // Looked up once, while the scene is built, so the sounds must be in use before that.
    music.clip = engine::Clips::Find("music_menu");
    music.loop = true;
    music.playOnAwake = true;

    // A button that clucks when clicked (mouse, touch, or Return while selected).
    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>().Stretch();
    canvasObject.AddComponent<engine::Canvas>();
    auto& events = scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& buttonObject = scene.CreateObject("ClickButton", &canvasObject.transform());
    auto& rt = buttonObject.AddComponent<engine::RectTransform>();
    // Anchors and pivot name the same corner, so the offset is the gap between the button's corner
    // and the canvas's. Across, the button spans 580 to 60 units short of the right edge.
    rt.SetAnchors({1, 0}, {1, 0});
    rt.pivot = {1, 0};
    rt.anchoredPosition = {-60, 60};
    rt.sizeDelta = {520, 130};
    buttonObject.AddComponent<engine::Image>().sprite = engine::SpriteLibrary::Load("art/ui/button");
    auto& button = buttonObject.AddComponent<engine::Button>();
    button.spriteState.highlightedSprite = engine::SpriteLibrary::Load("art/ui/button_highlight");
    button.spriteState.pressedSprite = engine::SpriteLibrary::Load("art/ui/button_pressed");
    auto& cluck = buttonObject.AddComponent<engine::AudioSource>();
    // cluck is itself a reference, so the capture leads to the component and stays good after this
    // function returns. The clip is looked up at each click, and without one the click is silent.
    button.onClick.AddListener([&cluck] {
        if (const auto* clip = engine::Clips::Find("cluck1")) cluck.PlayOneShot(*clip);
    });
    auto& label = scene.CreateObject("Label", &buttonObject.transform());
    label.AddComponent<engine::RectTransform>().Stretch();
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Cluck!";
    text.fontSize = 56;
    text.bold = true;
    text.outline = true;
    // Selected from the start, so Return works without pointing at the button first.
    events.firstSelectedGameObject = &buttonObject;
}

}  // namespace app
