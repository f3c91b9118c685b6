#pragma once
// A controller whose axes the game itself sets, such as device tilt fed from the accelerometer.
// Bindings pick it by its tag and read its axes like a joystick's.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CustomController final {
public:
    CustomController(int id, std::string tag, std::string name, std::vector<std::string> axisNames);

    int id() const { return id_; }
    const std::string& tag() const { return tag_; }
    const std::string& name() const { return name_; }
    int axisCount() const { return static_cast<int>(values_.size()); }
    const std::vector<std::string>& axisNames() const { return axisNames_; }

    /// Out-of-range axes and non-numbers are ignored (a non-number sets 0).
    void SetAxisValue(int axis, float value);
    /// Sets the axis of that name; false when there is none.
    bool SetAxisValue(std::string_view axisName, float value);
    float GetAxis(int axis) const;
    /// Index of the named axis, or -1.
    int AxisIndex(std::string_view axisName) const;
    void Clear();

private:
    int id_;
    std::string tag_, name_;
    std::vector<std::string> axisNames_;
    std::vector<float> values_;
};

}  // namespace engine
