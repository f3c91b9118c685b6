#pragma once
// What the single-player level and the match do alike with the chickens on the field: the
// weighted bag the next chicken is drawn from, a new chicken's copy at its height, and retiring
// chickens that have wandered far past the level's ends.
#include <array>
#include <string>
#include <vector>

#include "game/core/Level.h"
#include "game/play/EnemyTemplates.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CameraMovement;
class Enemy;
class GameManager;

/// One kind of chicken: its template and its share in the level record.
struct SpawnShare {
    int ratio = 0;
    engine::GameObject* tmpl = nullptr;
    const char* kind = "";
};

/// The shares of every kind the level record names, from the scene's templates.
std::array<SpawnShare, 9> SpawnShares(const Level& rec, const EnemyTemplates& templates);

/// The record of the level being played, found by its name; null when there is none.
const Level* CurrentLevelRecord(const GameManager& gm);
/// Adds each share's template to `bag` as many times as its ratio (held to 0..1000, so a huge
/// one cannot balloon the bag); a kind the scene does not carry adds none.
void FillSpawnBag(std::vector<engine::GameObject*>& bag, const std::array<SpawnShare, 9>& shares);

/// A level wall's x, or `fallback` without the wall.
float WallX(const engine::GameObject* wall, float fallback);
/// A chicken further than half the level again past either wall of `walls` counts as gone
/// (dead, no points), so the field makes room for a new one.
void RetireRunaways(const CameraMovement* walls);

/// An active copy of `tmpl` at `height` (a fraction of `cam`'s screen height; the origin when
/// there is no camera), scaled to `scalePercent` and drawn in that order (smaller is further
/// away), walking at its kind's speed × `progressive` × a random 0.8 to 1.2.
engine::GameObject& SpawnChickenCopy(const engine::GameObject& tmpl, const Enemy& kind, const engine::Camera* cam,
                                     float height, float scalePercent, float progressive);

}  // namespace game
