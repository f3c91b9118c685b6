#include "game/level/LevelCaption.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/LevelText.h"

namespace game {

void LevelCaption::Start() { level::SetLabel(gameObject().GetComponent<engine::Text>(), level::Str(key)); }

}  // namespace game
