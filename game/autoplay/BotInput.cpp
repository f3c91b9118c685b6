/*
 * Finds the engine's scripted input, presses UI objects through it, and keeps one random stream
 * that all callers of Chance share.
 */
#include "game/autoplay/BotInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"

namespace game::bot {

namespace {
engine::RandomStream& Chances() {
    // Built on first use from a fixed seed, so draws made before BranchChances repeat from run to
    // run.
    static engine::RandomStream stream(0xB07u);
    return stream;
}
}  // namespace

float Chance() { return Chances().value(); }
void BranchChances() { Chances() = engine::Random::Branch(); }

engine::ScriptedInput* Input() {
    auto* e = engine::Engine::TryInstance();
    return e ? e->GetSystem<engine::ScriptedInput>() : nullptr;
}

bool ClickObject(engine::ScriptedInput& in, const engine::GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    const auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) return false;
    in.Click(rt->WorldRect().center());
    return true;
}

}  // namespace game::bot
