#pragma once
// A recorded run: where it came from (build, data, kind, the settings that shape play, the seed),
// the state the engine was in when it began, every frame's step and raw input, and the result the
// game reported at the end. Written compactly (varints, deltas) and read back with every field
// checked: a damaged, truncated, oversized or hostile file is refused with one line.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputMapper.h"

namespace engine {

using ReplayFields = std::vector<std::pair<std::string, std::string>>;

struct ReplayHeader {
    /// The program that recorded it and the data files it read (a replay plays only on both).
    std::string build;
    std::string data;
    /// What was played ("level", say); the game decides.
    std::string kind;
    /// The settings that shape play, as the game names them.
    ReplayFields settings;
    std::uint64_t seed = 0;
    bool operator==(const ReplayHeader&) const = default;
};

/// A touch as the frame it began in left it.
struct ReplayTouch {
    int fingerId = 0;
    Vector2 position, deltaPosition;
    float deltaTime = 0;
    int phase = 0;
    int tapCount = 1;
    bool endPending = false, cancelPending = false;
    bool operator==(const ReplayTouch&) const = default;
};

/// The engine's state when the run began: its clocks, the fixed-step phase, the screen, and the
/// input (keys held, pointer, axes, touches, each player's action readings).
struct ReplayStart {
    Time::Clocks clocks;
    double fixedAccumulator = 0;
    int screenWidth = 0, screenHeight = 0;
    std::vector<int> held, down, up, releasePending;
    Vector2 mouse;
    ReplayFields axes;  // name and value (as text, exactly)
    Vector3 acceleration;
    bool accelerometer = false;
    double inputClock = 0, lastTapEnd = 0;
    Vector2 lastTapPosition;
    int lastTapCount = 0;
    std::vector<ReplayTouch> touches;
    std::vector<std::vector<float>> playerActions;
    /// The pads connected, who held them and what they showed.
    PadSnapshot pads;
    /// The run began inside a frame whose input had still to close.
    bool closesFrame = false;
    bool operator==(const ReplayStart&) const = default;
};

struct ReplayFrame {
    double step = 0;
    /// The pointer's place at the end of the frame, when it moved.
    bool mouseMoved = false;
    Vector2 mouse;
    /// The other reports, in order.
    std::vector<InputEvent> events;
    bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
    ReplayHeader header;
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    /// What the game reported at the end (score, say), as it names it.
    ReplayFields result;
    bool operator==(const Replay&) const = default;

    /// A field of the settings or result, or "" when it is missing.
    static std::string Field(const ReplayFields& fields, const std::string& name);
};

class ReplayFile final {
public:
    ReplayFile() = delete;
    /// The largest file read (and written).
    static constexpr std::size_t kMaxBytes = 8u << 20;
    static constexpr std::uint32_t kFormat = 2;

    static std::vector<std::uint8_t> Encode(const Replay& replay);
    /// "" and `out` filled, or one line saying what is wrong (and `out` left alone).
    static std::string Decode(std::span<const std::uint8_t> bytes, Replay& out);
    /// Reads and decodes a file; the message names the file.
    static std::string Read(const std::filesystem::path& path, Replay& out);
    /// Writes through a temporary file and a rename, so a crash never leaves half a replay.
    static std::string Write(const std::filesystem::path& path, const Replay& replay);
};

}  // namespace engine
