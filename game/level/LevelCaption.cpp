#include "game/level/LevelCaption.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/i18n/Translate.h"
#include "game/level/LevelText.h"

namespace game {

// Set when the scene is built (the panels are still shown then), so a caption is already in
// place the first frame its panel opens; again at start in case the language changed since.
void LevelCaption::Awake() { level::SetLabel(gameObject().GetComponent<engine::Text>(), Translate(key)); }

void LevelCaption::Start() { level::SetLabel(gameObject().GetComponent<engine::Text>(), Translate(key)); }

}  // namespace game
