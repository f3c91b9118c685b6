#pragma once
// An element laid out one way on tall windows and another on short (phone) windows, where a
// screen's buttons, grown to a thumb's size, need room the desktop layout does not give them. It
// keeps the place it was built with for tall windows and takes its phone place on short ones (see
// ThumbSize::ShortWindow), switching when the window changes from one to the other. A
// ThumbSize on the same element grows from whichever place is shown.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class PhonePlace final : public engine::ComponentOf<PhonePlace> {
public:
    struct Place {
        engine::Vector2 pos;
        engine::Vector2 size;
        /// The element's scale (its children shrink or grow with it).
        float scale = 1;
    };

    /// Gives `element` (a RectTransform) its phone place; its present place is the tall windows' one.
    static PhonePlace& AddTo(engine::GameObject& element, Place phone);

    /// Whether the window is a phone's held sideways (short), where phone places are shown.
    static bool ShortWindow();

    void Update() override { Apply(); }
    /// Shows the place for the window as it is now.
    void Apply();

    Place tall;
    Place phone;

private:
    int shown_ = -1;
};

}  // namespace game
