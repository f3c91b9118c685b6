/*
 * Keeps one number per named axis, set by the game and read back by index. The value list gets its
 * length from the name list in the constructor, so an index found by name also fits the values.
 */
#include "engine/input/CustomController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// values_ is sized from the member axisNames_, since the parameter has been moved from by then;
// axisNames_ must stay declared before values_.
CustomController::CustomController(int id, std::string tag, std::string name, std::vector<std::string> axisNames)
    : id_(id),
      tag_(std::move(tag)),
      name_(std::move(name)),
      axisNames_(std::move(axisNames)),
      values_(axisNames_.size(), 0.0f) {}

void CustomController::SetAxisValue(int axis, float value) {
    if (axis < 0 || axis >= axisCount()) return;
    // Raw values are kept (tilt can exceed 1 g); each action clamps what it reads.
    values_[static_cast<size_t>(axis)] = std::isfinite(value) ? value : 0.0f;
}

bool CustomController::SetAxisValue(std::string_view axisName, float value) {
    const int axis = AxisIndex(axisName);
    if (axis < 0) return false;
    SetAxisValue(axis, value);
    return true;
}

float CustomController::GetAxis(int axis) const {
    return axis >= 0 && axis < axisCount() ? values_[static_cast<size_t>(axis)] : 0.0f;
}

int CustomController::AxisIndex(std::string_view axisName) const {
    auto it = std::find(axisNames_.begin(), axisNames_.end(), axisName);
    return it == axisNames_.end() ? -1 : static_cast<int>(it - axisNames_.begin());
}

void CustomController::Clear() { std::fill(values_.begin(), values_.end(), 0.0f); }

}  // namespace engine
