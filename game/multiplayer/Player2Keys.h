#pragma once
// Player 2's keys drawn as key caps: the four moves, the fire keys and the change-weapon key,
// each row centred, read from the keyboard bindings of player 2's input player when the scene
// starts (so the picture shows the keys that really work, whatever the map holds).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/BindingOverrides.h"
#include "game/input/ControlRows.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class KeyCapStrip;

class Player2Keys final : public engine::ComponentOf<Player2Keys> {
public:
    KeyCapStrip* moves = nullptr;
    KeyCapStrip* fire = nullptr;
    KeyCapStrip* changeWeapon = nullptr;

    void Start() override;
    /// Each time the picture shows it reads the bindings again.
    void OnEnable() override;
    /// Fills the rows from the bindings in force now.
    void Refresh();

    /// The keys of one action (one side of an axis action) on player 2's keyboard, in the
    /// map's order, each name once (Enter and the keypad's Enter are one cap).
    static std::vector<ShownBinding> KeysOf(const std::string& action, engine::BindingSide side);
    /// Left, up, down, right, as player 2 moves.
    static std::vector<ShownBinding> MoveKeys();
};

/// The picture at `pos` / `size` (reference pixels) under `parent`.
Player2Keys& AddPlayer2Keys(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            engine::Vector2 pos, engine::Vector2 size);

}  // namespace game
