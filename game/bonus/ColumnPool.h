#pragma once
// A ring of reusable columns: one is moved just past the view's right edge at each spawn
// interval, in ring order, whether or not it has left the screen yet; the ring grows with the
// view, so on a wide window no column leaves it while still in sight.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class ColumnPool final : public engine::ComponentOf<ColumnPool> {
public:
    int columnPoolSize = 5;
    /// The column template (two solid parts around a score trigger, scrolling).
    engine::Ref<engine::GameObject> columnPrefab;
    /// Base seconds between columns; each point takes the controller's step off it.
    float spawnRate = 4;
    float columnMin = -1;
    float columnMax = 3.5f;
    std::vector<engine::Ref<engine::GameObject>> columns;
    /// Where new columns wait, off screen.
    engine::Vector2 objectPoolPosition{-15, -25};
    float timeSinceLastSpawned = 0;
    /// The nearest a column is placed; on a wide window it goes just past the view's right edge.
    float spawnXPos = 13;
    int currentColumn = 0;

    void Start() override;
    void Update() override;

    /// Seconds between placements now (may reach zero or less at high scores).
    float SpawnInterval() const;

private:
    float SpawnX() const;
    void GrowForView(float spawnX);
    void PlaceNextColumn();
};

}  // namespace game
