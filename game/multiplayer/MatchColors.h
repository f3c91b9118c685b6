#pragma once
// Each player's colour: player 1 red, player 2 blue, on the crosshair, the HUD and the panels.
#include "engine/core/Math.h"

namespace game::match {

// Player 1's red is dark enough to read as small text on the cream panels of a phone-sized screen.
inline constexpr engine::Color kPlayer1Color{0.78f, 0.16f, 0.12f, 1};
inline constexpr engine::Color kPlayer2Color{0.15f, 0.4f, 0.85f, 1};
/// Lighter shades for text over the world.
inline constexpr engine::Color kPlayer1Light{1.0f, 0.64f, 0.58f, 1};
inline constexpr engine::Color kPlayer2Light{0.66f, 0.8f, 1.0f, 1};

constexpr engine::Color PlayerColor(int player) { return player == 1 ? kPlayer1Color : kPlayer2Color; }
constexpr engine::Color PlayerLight(int player) { return player == 1 ? kPlayer1Light : kPlayer2Light; }

}  // namespace game::match
