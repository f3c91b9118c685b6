#pragma once
// The score trigger in a column's gap: the chicken flying into it scores one point.
#include "engine/core/Component.h"
#include "engine/physics/ContactHandler.h"

namespace game {

class Column final : public engine::ComponentOf<Column>, public engine::ContactHandler {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
