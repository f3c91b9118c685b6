#pragma once
// What the controller connected / disconnected events report.
#include <string>

namespace engine {

enum class ControllerType { Keyboard, Mouse, Joystick, Custom };

struct ControllerStatus {
    std::string name;
    int controllerId = -1;
    ControllerType controllerType = ControllerType::Joystick;
};

const char* ControllerTypeName(ControllerType type);

}  // namespace engine
