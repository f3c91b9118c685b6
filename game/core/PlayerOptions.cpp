/*
 * Turns stored integers into the game's display and vibration choices, and those choices into
 * crosshair sizes, sprite names and pad shakes. The getters read the preferences store on each
 * call through one shared range check, so a changed setting shows at the next read. Vibration
 * takes one more step: the pads have a switch of their own, which is set from the stored value.
 */
#include "game/core/PlayerOptions.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/input/Rumble.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// These keys and the numbers of the enums are what the store holds, so renaming or renumbering
// either changes how existing preferences read.
constexpr const char* kColour = "CrosshairColour";
constexpr const char* kSize = "CrosshairSize";
constexpr const char* kReducedMotion = "ReducedMotion";
constexpr const char* kVibration = "Vibration";

/// The stored choice `key` in 0 .. count-1; a missing one is `fallback`, a damaged one too (said once).
int Choice(const char* key, int count, int fallback) {
    if (!PlayerPrefs::HasKey(key)) return fallback;
    // The -1 lies outside every range, so a key that yields no usable number falls through to the
    // warning as well.
    const int v = PlayerPrefs::GetInt(key, -1);
    if (v >= 0 && v < count) return v;
    engine::Debug::Warning(
        fmt::format("preferences: the stored {} value is damaged (expected a whole number from 0 to {}); using the "
                    "default",
                    key, count - 1));
    PlayerPrefs::SetInt(key, fallback);  // said once, and mended at the next save
    return fallback;
}

}  // namespace

CrosshairColour PlayerOptions::crosshairColour() {
    return static_cast<CrosshairColour>(Choice(kColour, kColourCount, static_cast<int>(CrosshairColour::Red)));
}

void PlayerOptions::SetCrosshairColour(CrosshairColour colour) {
    PlayerPrefs::SetInt(kColour, static_cast<int>(colour));
}

CrosshairSize PlayerOptions::crosshairSize() {
    return static_cast<CrosshairSize>(Choice(kSize, kSizeCount, static_cast<int>(CrosshairSize::Normal)));
}

void PlayerOptions::SetCrosshairSize(CrosshairSize size) { PlayerPrefs::SetInt(kSize, static_cast<int>(size)); }

float PlayerOptions::CrosshairPixels() { return CrosshairPixels(crosshairSize()); }

float PlayerOptions::CrosshairPixels(CrosshairSize size) {
    switch (size) {
        case CrosshairSize::Small: return 56.0f;
        case CrosshairSize::Large: return 120.0f;
        case CrosshairSize::Normal: break;
    }
    // Normal leaves the switch to land here, as would a number cast from outside the enum, so a
    // size always comes back.
    return 80.0f;
}

std::string PlayerOptions::CrosshairSprite(int player, bool loaded) {
    return CrosshairSprite(crosshairColour(), player, loaded);
}

// Suffixes stack in a fixed order: player 2 with high contrast and an empty weapon gets
// "art/items/crosshair_contrast_p2_empty". In a match Yellow changes nothing, so player 1 has the
// bare name and player 2 "_p2".
std::string PlayerOptions::CrosshairSprite(CrosshairColour colour, int player, bool loaded) {
    std::string name = "art/items/crosshair";
    if (player == 1 || player == 2) {
        // Each player of a match keeps their colour; high contrast gives both a black rim.
        if (colour == CrosshairColour::HighContrast)
            name += player == 1 ? "_contrast_p1" : "_contrast_p2";
        else if (player == 2)
            name += "_p2";
    } else if (colour == CrosshairColour::Yellow) {
        name += "_yellow";
    } else if (colour == CrosshairColour::HighContrast) {
        name += "_contrast";
    }
    return loaded ? name : name + "_empty";
}

bool PlayerOptions::reducedMotion() { return Choice(kReducedMotion, 2, 0) == 1; }

void PlayerOptions::SetReducedMotion(bool on) { PlayerPrefs::SetInt(kReducedMotion, on ? 1 : 0); }

bool PlayerOptions::vibration() { return Choice(kVibration, 2, 1) == 1; }

void PlayerOptions::SetVibration(bool on) {
    PlayerPrefs::SetInt(kVibration, on ? 1 : 0);
    // Must follow the store, because ApplyVibration reads the switch back from there.
    ApplyVibration();
}

void PlayerOptions::ApplyVibration() { engine::Rumble::SetEnabled(vibration()); }

void PlayerOptions::RumbleHit(int player) { engine::Rumble::ShakePlayer(player, 0.35f, 0.08f); }

void PlayerOptions::RumbleSplat(int player) { engine::Rumble::ShakePlayer(player, 0.75f, 0.2f); }

}  // namespace game
