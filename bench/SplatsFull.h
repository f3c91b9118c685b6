#pragma once
// The busiest screen of splats a frame can have, for the frame benchmarks: no further throws
// (one would find no free place and end the level or match), one egg that stays in flight for
// the whole run, and every place covered by a splat.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Egg.h"
#include "game/actors/Splats.h"

namespace bench {

inline void CoverEveryPlaceWithAnEggInFlight(game::Splats& splats) {
    splats.StopAllCoroutines();
    splats.splatsEnabled = false;
    engine::GameObject* target =
        splats.availableSplatPositions.empty() ? splats.splatPositions.front() : splats.availableSplatPositions.front();
    splats.EggSplat({0, -3, 0}, *target);
    splats.throwingEggs.back()->speed = 1e-4f;
    for (engine::GameObject* p : splats.splatPositions)
        if (auto* sr = p->GetComponent<engine::SpriteRenderer>()) sr->color.a = 1;
    splats.availableSplatPositions.clear();
}

}  // namespace bench
