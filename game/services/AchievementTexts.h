#pragma once
// What the screens say about an achievement, in the current language: its name, what it asks
// of the player and how far the player has come.
#include <string>

namespace game {

class Achievement;

class AchievementTexts final {
public:
    /// Where a description takes the achievement's goal.
    static constexpr const char* kGoalPlaceholder = "{goal}";

    /// The achievement's name ("####" while its key is missing).
    static std::string Name(const Achievement& a);
    /// What it takes, with the goal filled in ("Shoot 30 police chickens").
    static std::string Description(const Achievement& a);
    /// Whether it counts towards a goal above one, and so has progress worth showing.
    static bool Counts(const Achievement& a);
    /// "12 / 30" for an achievement that counts (capped at the goal); empty otherwise.
    static std::string Progress(const Achievement& a);
    /// How much of the goal is reached, 0 to 1.
    static float Fraction(const Achievement& a);
};

}  // namespace game
