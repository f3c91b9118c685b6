/*
 * Turns a controller type into fixed English text; a value outside the enum falls past the switch
 * and gives "Unknown".
 */
#include "engine/input/ControllerStatus.h"

namespace engine {

const char* ControllerTypeName(ControllerType type) {
    switch (type) {
        case ControllerType::Keyboard: return "Keyboard";
        case ControllerType::Mouse: return "Mouse";
        case ControllerType::Joystick: return "Joystick";
        case ControllerType::Custom: return "Custom";
    }
    return "Unknown";
}

}  // namespace engine
