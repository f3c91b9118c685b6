// The replay file: what is written reads back the same, a long run stays small, and a damaged,
// truncated, oversized or hostile file is refused with one line and never half read.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/InputMapper.h"
#include "engine/input/KeyCode.h"
#include "engine/replay/ByteCodec.h"
#include "engine/replay/Replay.h"

namespace engine {
namespace {

// Encodes a replay that fills many kinds of field and event, and checks that decoding gives an
// equal value, while bad bytes give an error text. An empty string from Encode's counterparts
// Decode, Read and Write means success. Sample supplies the starting replay; bad input is made
// either by putting an invalid event in a frame before encoding or by editing the encoded bytes.
// The file ends in a four-byte checksum, so an edit meant to reach a later check is passed through
// Resealed first. The last test covers the integer coding on its own.
InputEvent Event(InputEventKind kind, int code = 0, Vector3 value = {}, std::string axis = {}) {
    InputEvent e;
    e.kind = kind;
    e.code = code;
    e.value = value;
    e.axis = std::move(axis);
    return e;
}

Replay Sample() {
    Replay r;
    r.header = {.build = "coopshot 1 (commit abc)",
                .data = "0badf00d",
                .kind = "level",
                .settings = {{"level", "3"}, {"sensitivity", "2.5"}},
                .seed = 0xFEEDFACECAFEBEEFull};
    r.start.clocks.time = 12.25;
    r.start.clocks.unscaledTime = 14.5;
    r.start.clocks.frame = 700;
    r.start.fixedAccumulator = 0.0125;
    r.start.screenWidth = 1280;
    r.start.screenHeight = 720;
    r.start.held = {static_cast<int>(KeyCode::Mouse0)};
    r.start.mouse = {640.5f, 360.25f};
    r.start.axes = {{"x axis", "0.25"}};
    r.start.touches = {{.fingerId = 2, .position = {10, 20}, .phase = 2, .tapCount = 1}};
    r.start.playerActions = {{0.0f, 1.0f, -0.5f}, {}};
    r.start.closesFrame = true;
    PadSnapshot::Pad pad{
        .id = 4,
        .info = {
            .name = "Pad", .hardwareName = "Pad HW", .hardwareTypeGuid = "guid", .buttonCount = 3, .axisCount = 2}};
    pad.state = {
        .held = {1, 0, 1}, .pressLatch = {0, 0, 1}, .now = {1, 0, 0}, .prev = {0, 1, 0}, .axes = {-0.5f, 0.75f}};
    // Pad 4, described above, belongs to the first player, and nextId is 5, the id that the
    // PadConnected event in the last frame brings.
    r.start.pads = {.pads = {pad},
                    .playerPads = {{4}, {}},
                    .mirroredKeys = {static_cast<int>(KeyCode::JoystickButton0)},
                    .mirroredAxes = {0.25f, 0, -1},
                    .autoAssign = true,
                    .nextId = 5};
    // Seven steps make seven frames, and the indexes 0 to 6 below depend on that. 0.0167 is a
    // whole number of ten-thousandths of a second while 1.0 / 60 and 1.0 / 3 are not, so both
    // round and full-precision steps are covered.
    const double steps[] = {1.0 / 60, 1.0 / 60, 0.0167, 0.0331, 0.0083, 1.0 / 3, 0.0167};
    for (double s : steps) r.frames.push_back({.step = s});
    r.frames[0].events = {Event(InputEventKind::KeyDown, static_cast<int>(KeyCode::Space)),
                          Event(InputEventKind::KeyUp, static_cast<int>(KeyCode::Space))};
    r.frames[1].mouseMoved = true;
    // Positions in this sample are multiples of an eighth of a pixel (700.125 is 5601 / 8), so
    // they can be compared exactly after a round trip.
    r.frames[1].mouse = {700.125f, 300.875f};
    // Positions left of the window and a negative finger id make sure signed values survive.
    r.frames[2].events = {
        Event(InputEventKind::TouchBegan, 3, {100.5f, 200.0f}), Event(InputEventKind::TouchMoved, 3, {-40.0f, 1000.0f}),
        Event(InputEventKind::TouchEnded, 3, {-40.0f, 1000.0f}), Event(InputEventKind::TouchCanceled, -7)};
    // The name "x axis" returns after a different one, so a repeated name must decode to the same
    // text as its first use.
    r.frames[3].events = {Event(InputEventKind::Axis, 0, {-0.6f, 0, 0}, "x axis"),
                          Event(InputEventKind::Axis, 0, {0.3f, 0, 0}, "leftstick1vertical"),
                          Event(InputEventKind::Axis, 0, {1.0f, 0, 0}, "x axis")};
    r.frames[4].events = {Event(InputEventKind::Acceleration, 0, {0.1f, -0.98f, 0.05f}),
                          Event(InputEventKind::Accelerometer, 1), Event(InputEventKind::ReleaseAll),
                          Event(InputEventKind::FocusLost), Event(InputEventKind::FocusGained)};
    // A move to the origin is still a move: mouseMoved tells it from a frame in which the pointer
    // stayed put.
    r.frames[5].mouseMoved = true;
    r.frames[5].mouse = {0, 0};
    // A connecting pad carries its three names in the axis string, each ended by a newline; a
    // string without them is refused in the hostile cases below.
    r.frames[6].events = {
        Event(InputEventKind::PadConnected, 5, {15, 6, 0}, "Late Pad\nLate HW\nheadless\n"),
        Event(InputEventKind::PadButton, 5, {0, 1, 0}), Event(InputEventKind::PadButton, 5, {14, 0, 0}),
        Event(InputEventKind::PadAxis, 4, {1, -0.375f, 0}), Event(InputEventKind::PadDisconnected, 5)};
    r.result = {{"score", "1234"}, {"kills", "17"}};
    return r;
}

// Replaces the last four bytes with the CRC of everything before them, low byte first: 0x11223344
// is stored as 44 33 22 11. The input needs at least four bytes, or the subtraction wraps round.
// It works on a copy, so the caller's bytes stay as they were.
std::vector<std::uint8_t> Resealed(std::vector<std::uint8_t> bytes) {
    bytes.resize(bytes.size() - 4);
    const std::uint32_t crc = Crc32(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return bytes;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    const Replay r = Sample();
    Replay back;
    ASSERT_EQ(ReplayFile::Decode(ReplayFile::Encode(r), back), "");
    EXPECT_EQ(back, r);
    // The steps come back bit for bit, whichever way each was stored.
    for (std::size_t i = 0; i < r.frames.size(); ++i) EXPECT_EQ(back.frames[i].step, r.frames[i].step) << i;
}

// The run has 3 * 60 * 60 = 10800 frames, so 64 KB leaves about six bytes for each, covering its
// step, its pointer move and any events.
TEST(ReplayFile, ThreeMinutesOfPlayWithThePointerAlwaysMovingStayUnder64KB) {
    Replay r = Sample();
    r.frames.clear();
    float x = 640, y = 360;
    for (int f = 0; f < 3 * 60 * 60; ++f) {
        ReplayFrame frame;
        // A window's steps wobble by a few tenths of a millisecond.
        frame.step = (166 + (f * 7919) % 5 - 2) / 10000.0;
        x += std::sin(static_cast<float>(f) * 0.05f) * 6.0f;
        y += std::cos(static_cast<float>(f) * 0.031f) * 4.0f;
        frame.mouseMoved = true;
        // Rounds to eighths of a pixel, so 640.3 becomes 5122 / 8 = 640.25; the exact comparison
        // of frames at the end relies on it.
        frame.mouse = {std::round(x * 8) / 8, std::round(y * 8) / 8};
        // Every 20 frames the button goes down and comes up three frames later, giving 540 clicks
        // over the run.
        if (f % 20 == 0) frame.events.push_back(Event(InputEventKind::KeyDown, static_cast<int>(KeyCode::Mouse0)));
        if (f % 20 == 3) frame.events.push_back(Event(InputEventKind::KeyUp, static_cast<int>(KeyCode::Mouse0)));
        r.frames.push_back(frame);
    }
    const auto bytes = ReplayFile::Encode(r);
    EXPECT_LE(bytes.size(), 64u * 1024u);
    Replay back;
    ASSERT_EQ(ReplayFile::Decode(bytes, back), "");
    EXPECT_EQ(back.frames, r.frames);
}

// Lengths run from 0 to one byte short of the whole file. The marker in the header shows that
// Decode leaves its target alone until it has accepted the input.
TEST(ReplayFile, EveryTruncationIsRefusedWithoutTouchingTheTarget) {
    const auto bytes = ReplayFile::Encode(Sample());
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        Replay out;
        out.header.kind = "untouched";
        const std::string e = ReplayFile::Decode(std::span(bytes).first(n), out);
        EXPECT_FALSE(e.empty()) << n;
        EXPECT_EQ(e.find('\n'), std::string::npos);
        EXPECT_EQ(out.header.kind, "untouched");
    }
}

TEST(ReplayFile, AnyFlippedByteIsCaught) {
    const auto bytes = ReplayFile::Encode(Sample());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto bad = bytes;
        // Flips a single bit in each byte in turn, the checksum's own four bytes included.
        bad[i] ^= 0x20;
        Replay out;
        EXPECT_NE(ReplayFile::Decode(bad, out), "") << "byte " << i;
    }
}

struct Hostile {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;
};

TEST(ReplayFile, HostileFilesAreRefusedNamingWhatIsWrong) {
    const auto good = ReplayFile::Encode(Sample());
    auto otherFormat = good;
    // Byte 4 holds the format number. The table reseals this copy, so the refusal comes from the
    // format and not from the checksum.
    otherFormat[4] = 9;
    auto huge = good;
    // One byte over the limit and not resealed, so the size must be judged before the checksum for
    // the error to say "oversized".
    huge.resize(ReplayFile::kMaxBytes + 1);
    // A sealed file whose frame count claims more than the bytes could ever hold.
    Replay claims = Sample();
    claims.frames.clear();
    claims.result.clear();
    auto claimsBytes = ReplayFile::Encode(claims);
    claimsBytes.resize(claimsBytes.size() - 4 - 2);  // the frame count (0) and the empty result
    // Read as a varint, the first four bytes give 28 set bits, a claim of 268,435,455 frames; the
    // final zero stands for the empty result.
    for (std::uint8_t b : std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 0x00}) claimsBytes.push_back(b);
    // Four placeholder bytes for Resealed to cut off and replace with the real checksum.
    claimsBytes.insert(claimsBytes.end(), 4, 0);
    // A sealed frame that presses a key the game has not got.
    Replay badKey = Sample();
    // One frame is kept so that the error can name it; messages count frames from 1, so index 0 is
    // "frame 1".
    badKey.frames.resize(1);
    badKey.frames[0].events = {Event(InputEventKind::KeyDown, 100000)};
    // Sealed frames naming a pad button or axis no pad has, or an axis pushed past its end.
    auto padFrame = [](InputEvent e) {
        // Encode does not reject the bad event and seals the file with a matching checksum, so the
        // refusal has to come from checking the event itself.
        Replay r = Sample();
        r.frames.resize(1);
        r.frames[0].events = {std::move(e)};
        return ReplayFile::Encode(r);
    };
    const std::vector<Hostile> cases{
        {"a pad's 65th button", padFrame(Event(InputEventKind::PadButton, 1, {64, 1, 0})), "frame 1"},
        {"a pad axis past its end", padFrame(Event(InputEventKind::PadAxis, 1, {0, 3.0f, 0})), "frame 1"},
        {"a pad without its names", padFrame(Event(InputEventKind::PadConnected, 1, {15, 6, 0}, "Pad")), "frame 1"},
        {"empty", {}, "not a replay"},
        {"another file", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0}, "not a replay"},
        {"a later format", Resealed(otherFormat), "format 9"},
        {"oversized", huge, "oversized"},
        {"impossible frame count", Resealed(claimsBytes), "frames"},
        {"unknown key", ReplayFile::Encode(badKey), "frame 1"},
    };
    for (const Hostile& c : cases) {
        Replay out;
        const std::string e = ReplayFile::Decode(c.bytes, out);
        EXPECT_NE(e.find(c.says), std::string::npos) << c.name << ": " << e;
    }
}

TEST(ReplayFile, ReadNamesTheFileAndWriteLeavesNoHalfFile) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "replay-file-test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "run.replay";
    ASSERT_EQ(ReplayFile::Write(path, Sample()), "");
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
    Replay back;
    ASSERT_EQ(ReplayFile::Read(path, back), "");
    EXPECT_EQ(back, Sample());
    // Cutting three bytes breaks the trailing checksum. The target still holds the sample from the
    // successful read, which is what the comparison below relies on.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 3);
    const std::string e = ReplayFile::Read(path, back);
    EXPECT_NE(e.find(path.string()), std::string::npos) << e;
    EXPECT_EQ(back, Sample()) << "a refused file changes nothing";
    EXPECT_NE(ReplayFile::Read(dir / "missing.replay", back).find("missing.replay"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(ByteCodec, VarintsZigzagAndOverlongInput) {
    ByteWriter w;
    // Zigzag maps 0, -1, 1 to 0, 1, 2, so 63 and -64 become 126 and 127 and fit in seven bits,
    // while 64 becomes 128 and needs a second byte. The two extremes cover the full 64-bit range.
    const std::vector<std::int64_t> values{0, 1, -1, 63, -64, 64, 1 << 20, -(1LL << 40), INT64_MAX, INT64_MIN};
    for (auto v : values) w.Signed(v);
    ByteReader r(w.bytes());
    for (auto v : values) EXPECT_EQ(r.Signed(), v);
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.failed());
    // Ten groups of seven bits are enough for 64 bits, so eleven bytes that all say "more follows"
    // cannot be a valid number. The reader then answers 0 and sets its failed flag, which callers
    // must check to tell this from a real 0.
    const std::vector<std::uint8_t> overlong(11, 0xFF);
    ByteReader bad(overlong);
    EXPECT_EQ(bad.Unsigned(), 0u);
    EXPECT_TRUE(bad.failed());
}

}  // namespace
}  // namespace engine
