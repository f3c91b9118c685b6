#pragma once
// The Controls screen, reached from Settings: one page per device (keyboard and mouse, gamepad)
// listing every control with its keys or buttons, and the fixed keys beside them. Choosing a row
// (Enter, the fire button or a click) waits for the new key or button; Escape gives up. A key
// another control already uses where this one acts is refused with a line naming that control.
// "Restore defaults" puts resources/input.json's bindings back. Each change is stored and
// written at once, and is in force at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputConfig.h"
#include "game/input/ControlRows.h"

namespace engine {
class Button;
class Image;
class Player;
class Text;
struct AudioClip;
}  // namespace engine

namespace game {

class KeyCapStrip;

class Controls final : public engine::ComponentOf<Controls> {
public:
    /// One row of the page: the control's name, where it acts, its caps.
    struct RowView {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> caption, hint;
        engine::Ref<KeyCapStrip> caps;
    };
    /// A row the player cannot change (full screen; the gamepad's sticks).
    struct FixedView {
        engine::Ref<engine::Text> caption, hint;
        engine::Ref<KeyCapStrip> caps;
    };

    // ---- Scene references ----
    engine::Ref<engine::Text> titleLabel, statusLabel, keyboardTabLabel, gamepadTabLabel, restoreLabel, backLabel,
        fixedLegendLabel;
    engine::Ref<engine::Button> keyboardTab, gamepadTab, restoreButton, backButton;
    engine::Ref<engine::Image> keyboardTabFace, gamepadTabFace;
    std::vector<RowView> rows;
    std::vector<FixedView> fixedRows;
    engine::Ref<engine::GameObject> safeArea;
    const engine::AudioClip* refusedClip = nullptr;
    const engine::AudioClip* boundClip = nullptr;

    engine::Color inkColour{0.23f, 0.14f, 0.07f, 1};
    engine::Color refusedColour{0.66f, 0.10f, 0.06f, 1};
    engine::Color doneColour{0.10f, 0.42f, 0.10f, 1};

    // ---- State ----
    ControlDevice page = ControlDevice::Keyboard;
    /// The row waiting for its new key, or -1.
    int captureRow = -1;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowPage(ControlDevice device);
    /// A row chosen: waits for its new key or button (or, while waiting, gives up).
    void RowClicked(int row);
    void CancelCapture();
    /// The key or button pressed while a row waits: bound, or refused with the reason.
    void Offer(const engine::BindingElement& element);
    void RestoreDefaults();
    void BackToSettings();
    bool capturing() const { return captureRow >= 0; }

private:
    void Layout();
    void Refresh();
    void ReadNavigation();
    void ReadCapture();
    void RememberTriggers();
    void SetStatus(const std::string& text, engine::Color colour);
    void ShowHint();
    void Save();
    void Play(const engine::AudioClip* clip);
    std::string Caption(int row) const;
    std::string ElementName(const engine::BindingElement& element) const;

    engine::Player* player_ = nullptr;
    /// Frame in which the capture began: the press that chose the row is not the new key.
    int captureFrame_ = -1;
    float navigationResumesAt_ = 0;
    /// Trigger positions last frame, per joystick, so a pull counts once.
    std::vector<float> triggers_;
};

}  // namespace game
