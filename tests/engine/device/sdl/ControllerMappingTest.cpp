// Pads on the real device beyond SDL's own knowledge: a gamecontrollerdb.txt in the player's
// data folder maps an unusual pad, whether it was plugged in before the game started or after;
// and the engine's rumble reaches a pad's motors, or reports that it has none.
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Rumble.h"
#include "tests/engine/device/sdl/SdlFixture.h"

namespace engine::testing {
namespace {

struct MotorLog {
    std::vector<std::pair<Uint16, Uint16>> calls;
};

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<MotorLog*>(userdata)->calls.emplace_back(low, high);
    return 0;
}

class PadTest : public SdlDeviceTest {
protected:
    TempDir data;
    MotorLog motor;
    std::vector<std::string> warnings;

    PadTest() {
        // SDL drops pad input while no window has the keyboard focus, and a dummy window never does.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        Debug::SetSink([this](Debug::Level level, const std::string& line) {
            if (level == Debug::Level::Warning) warnings.push_back(line);
        });
    }
    ~PadTest() override {
        device.reset();
        engine.reset();
        Debug::SetSink(nullptr);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        // Mappings are SDL-wide: the next test starts from SDL's own again.
        SDL_Quit();
    }

    /// A window device whose player data folder is `data`.
    void OpenWithDataFolder() {
        engine = std::make_unique<Engine>();
        InstallStandardSystems(*engine);
        device = std::make_unique<sdl::SdlDevice>();
        sdl::SdlDeviceOptions options;
        options.width = 320;
        options.height = 180;
        options.dataDir = data.path();
        std::string error;
        ASSERT_TRUE(device->Open(*engine, options, error)) << error;
        SceneManager::Register("PadTest", [](Scene&) {});
        engine->scenes().LoadNow("PadTest");
    }

    /// A virtual pad that SDL has no mapping for: a plain joystick with 4 axes and 12 buttons.
    int AttachOddPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 4;
        desc.nbuttons = 12;
        desc.vendor_id = 0x1234;
        desc.product_id = 0x0042;
        desc.name = "Odd Pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        return index;
    }
    static std::string Guid(int index) {
        char guid[64] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        return guid;
    }
    void WriteMapping(const std::string& guid) {
        // The odd pad's A is its third button and its B the fourth.
        std::ofstream(data / "gamecontrollerdb.txt")
            << "# a mapping the player made\n"
            << guid << ",Odd Pad (mapped),a:b2,b:b3,x:b0,y:b1,start:b9,leftx:a0,lefty:a1,platform:Linux,\n";
    }
    static SDL_Joystick* Opened(int index) {
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
};

enum class When { BeforeTheGame, WhileItRuns };
struct PlugCase {
    const char* name;
    When when;
};
class GameControllerDb : public PadTest, public ::testing::WithParamInterface<PlugCase> {};

TEST_P(GameControllerDb, AMappingInTheDataFolderMakesAnUnknownPadAGamepad) {
    // SDL's numbering of the pad does not change from one plug-in to the next.
    int index = AttachOddPad();
    ASSERT_GE(index, 0);
    ASSERT_FALSE(SDL_IsGameController(index)) << "SDL must not know this pad on its own";
    WriteMapping(Guid(index));
    if (GetParam().when == When::WhileItRuns) {
        ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
        ASSERT_NO_FATAL_FAILURE(OpenWithDataFolder());
        Frames(1);
        EXPECT_TRUE(InputMapper::Instance().joysticks().empty());
        index = AttachOddPad();
    } else {
        ASSERT_NO_FATAL_FAILURE(OpenWithDataFolder());
    }
    Frames(1);
    ASSERT_EQ(InputMapper::Instance().joysticks().size(), 1u) << "connected once, not twice";
    Joystick& pad = *InputMapper::Instance().joysticks().front();
    EXPECT_EQ(pad.name(), "Odd Pad (mapped)");

    SDL_Joystick* js = Opened(index);
    ASSERT_NE(js, nullptr);
    SDL_JoystickSetVirtualButton(js, 2, SDL_PRESSED);
    Frames(1);
    EXPECT_TRUE(pad.GetButton(static_cast<int>(GamepadButton::A))) << "button 3 is this pad's A";
    EXPECT_FALSE(pad.GetButton(static_cast<int>(GamepadButton::X)));
    EXPECT_TRUE(warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Plugging, GameControllerDb,
                         ::testing::Values(PlugCase{"PluggedInBeforeTheGameStarts", When::BeforeTheGame},
                                           PlugCase{"PluggedInWhileItRuns", When::WhileItRuns}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PadTest, AGarbledMappingFileBreaksNothingAndThePadsSDLKnowsStillWork) {
    std::ofstream(data / "gamecontrollerdb.txt")
        << "not a mapping at all\n,,,platform:Linux,\n"
        << std::string(5000, 'x') << ",Long,a:b0,platform:Linux,\n0300000000000000,Short guid,a:b99,platform:Linux,\n";
    // SDL's reader is lenient about what it takes from such lines; it must just not fail.
    EXPECT_GE(sdl::SdlInput::LoadControllerMappings(data / "gamecontrollerdb.txt"), 0);
    EXPECT_EQ(sdl::SdlInput::LoadControllerMappings(data / "missing.txt"), 0) << "no file is no error";
    ASSERT_NO_FATAL_FAILURE(OpenWithDataFolder());
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    Frames(1);
    EXPECT_EQ(InputMapper::Instance().joysticks().size(), 1u);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PadTest, RumbleDrivesThePadsMotorsAndAPadWithoutMotorsSaysSo) {
    ASSERT_NO_FATAL_FAILURE(OpenWithDataFolder());
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Buzzing Pad";
    desc.userdata = &motor;
    desc.Rumble = RecordRumble;
    ASSERT_GE(SDL_JoystickAttachVirtualEx(&desc), 0) << SDL_GetError();
    Frames(1);
    ASSERT_EQ(InputMapper::Instance().joysticks().size(), 1u);
    const int buzzing = InputMapper::Instance().joysticks()[0]->id();

    EXPECT_TRUE(Rumble::hasMotor());
    EXPECT_TRUE(Rumble::ShakeJoystick(buzzing, 0.5f, 0.2f));
    ASSERT_EQ(motor.calls.size(), 1u);
    EXPECT_NEAR(motor.calls[0].first, 0xffff / 2, 2);
    EXPECT_GT(motor.calls[0].second, 0);
    EXPECT_LT(motor.calls[0].second, motor.calls[0].first);

    ASSERT_GE(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0),
              0);
    Frames(1);
    ASSERT_EQ(InputMapper::Instance().joysticks().size(), 2u);
    const int plain = InputMapper::Instance().joysticks()[1]->id();
    EXPECT_FALSE(Rumble::ShakeJoystick(plain, 0.5f, 0.2f));
    EXPECT_EQ(motor.calls.size(), 1u);

    device.reset();
    EXPECT_FALSE(Rumble::hasMotor()) << "the motor goes with the device";
}

}  // namespace
}  // namespace engine::testing
