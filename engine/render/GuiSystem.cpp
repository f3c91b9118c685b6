/*
 * Clears the queued GUI commands whenever a frame begins.
 */
#include "engine/render/GuiSystem.h"

#include "engine/render/Gui.h"

namespace engine {

void GuiSystem::BeginFrame() { Gui::Clear(); }

}  // namespace engine
