#pragma once
// The second settings page, "display & access": full screen, the crosshair's colour and size
// (with a preview), reduced motion and pad vibration. Up and down highlight a row, left and
// right (or Fire, or the row's arrows) change it; every change applies and is stored at once.
// Back returns to the settings board.
//
// Rows: 0 full screen, 1 crosshair colour, 2 crosshair size, 3 reduced motion, 4 vibration,
// kBackButtonRow the back button.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/uikit/UiKit.h"

namespace engine {
class Button;
class Image;
class Player;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DisplaySettings final : public engine::ComponentOf<DisplaySettings> {
public:
    static constexpr int kFullScreenRow = 0;
    static constexpr int kColourRow = 1;
    static constexpr int kSizeRow = 2;
    static constexpr int kMotionRow = 3;
    static constexpr int kVibrationRow = 4;
    static constexpr int kRowCount = 5;
    static constexpr int kBackButtonRow = -2;

    /// One row: its caption, the value between its two arrows.
    struct Row {
        engine::Ref<engine::Text> caption;
        engine::Ref<engine::Text> value;
        engine::Ref<engine::Image> left, right;
    };

    // ---- Scene references ----
    std::array<Row, kRowCount> rows;
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Text> backButtonLabel;
    /// The crosshair as it will look in play, in the chosen colour and size.
    engine::Ref<engine::Image> crosshairPreview;
    engine::Ref<engine::GameObject> safeArea;
    engine::Color green = Palette::kFocusGreen;
    engine::Color grey = Palette::kIdleGrey;
    /// The preview's side in reference pixels for a crosshair of 1 pixel in play.
    float previewScale = 1.0f;

    int activeElement = kFullScreenRow;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Steps the highlight through the rows and the back button, wrapping.
    void ChangeHighlight(bool moveDown);
    /// Highlights a row directly (a pointer on it).
    void Highlight(int row);
    /// Changes the highlighted row one step (the next or previous choice; switches flip).
    void ChangeValue(bool increase);
    /// Changes `row` one step (its arrows and its value caption).
    void ChangeRow(int row, bool increase);
    /// Saves and returns to the settings board.
    void BackToSettings();

private:
    void ReadAndProcessInput();
    /// Shows the stored values (and the preview); after every change.
    void Refresh();
    /// The highlighted row green, the others grey; every frame.
    void Colour();
    void SetCaptions();
    void SelectBackButton(bool on);

    /// Input player 0 (null without an input configuration).
    engine::Player* player_ = nullptr;
    bool shownFullScreen_ = false;
};

}  // namespace game
