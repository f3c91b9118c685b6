#pragma once
// Steps raw input and the mapper frame by frame the way the engine does: close the previous
// frame, let the device report, then let the mapper read.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputMapper.h"

namespace engine::testing {

inline const std::string kShippedConfig = std::string(COOPSHOT_SOURCE_RESOURCES) + "/input.json";

class InputFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    InputFixture() { Input::Reset(); }
    ~InputFixture() override { Input::Reset(); }

    void LoadShipped() { ASSERT_EQ(mapper.LoadFromFile(kShippedConfig), ""); }

    /// One frame: the previous frame ends, `events` are what the device reports, then the mapper reads.
    void Frame(const std::function<void()>& events = {}) {
        if (started_) Input::EndFrame(kDt);
        started_ = true;
        if (events) events();
        mapper.Update();
    }

    Player& P(int i) {
        Player* p = mapper.GetPlayer(i);
        if (!p) throw std::runtime_error("no player " + std::to_string(i));
        return *p;
    }

    InputMapper mapper;

private:
    bool started_ = false;
};

}  // namespace engine::testing
