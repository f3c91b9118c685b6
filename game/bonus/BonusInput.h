#pragma once
// How the bonus game reads its player: the mapped actions of an input player and the first
// touch of the frame.
#include <string_view>

namespace game {

class BonusInput final {
public:
    BonusInput() = delete;
    /// The button action went down this frame.
    static bool ActionDown(int player, std::string_view action);
    /// +1 / -1 when the positive / negative side of the axis action went down this frame, else 0.
    static int AxisPress(int player, std::string_view axis);
    /// A first touch exists and began this frame.
    static bool FirstTouchBegan();
};

}  // namespace game
