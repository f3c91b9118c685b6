#pragma once
// The options of the "display & access" settings page that the game itself applies: the
// crosshair's colour and size, reduced motion (no large flashes or bursts) and pad vibration.
// They live in the preferences store ("CrosshairColour", "CrosshairSize", "ReducedMotion",
// "Vibration"); a stored value out of range reads as the default, with one warning.
#include <string>

namespace game {

enum class CrosshairColour { Red = 0, Yellow = 1, HighContrast = 2 };
enum class CrosshairSize { Small = 0, Normal = 1, Large = 2 };

class PlayerOptions final {
public:
    PlayerOptions() = delete;

    static constexpr int kColourCount = 3;
    static constexpr int kSizeCount = 3;

    static CrosshairColour crosshairColour();
    static void SetCrosshairColour(CrosshairColour colour);
    static CrosshairSize crosshairSize();
    static void SetCrosshairSize(CrosshairSize size);
    /// Side of the drawn crosshair in pixels on a 1080-line screen, for the stored size.
    static float CrosshairPixels();
    static float CrosshairPixels(CrosshairSize size);
    /// The crosshair picture for `player` (0: a single player, 1 or 2: a match, which keeps
    /// each player's colour), loaded or empty, in the stored colour.
    static std::string CrosshairSprite(int player, bool loaded);
    static std::string CrosshairSprite(CrosshairColour colour, int player, bool loaded);

    static bool reducedMotion();
    static void SetReducedMotion(bool on);

    /// Pad vibration on hits and splats (on unless turned off).
    static bool vibration();
    static void SetVibration(bool on);
    /// Hands the stored vibration switch to the pads (at start, and after each change).
    static void ApplyVibration();
    /// A short buzz on the pads of input player `player`: a shot that hit, an egg that splatted
    /// (longer and stronger). Nothing where the pad has no motor or vibration is off.
    static void RumbleHit(int player);
    static void RumbleSplat(int player);
};

}  // namespace game
