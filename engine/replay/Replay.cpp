/*
 * Turns a replay into compact bytes and back, and keeps those bytes in files. Encode writes the
 * header, starting state, frames and result, then a CRC-32 of it all; Decode checks the format and
 * checksum before it goes on to the starting state and the rest. The Put and Get functions form
 * pairs that must agree on the order and width of their fields. Frames are stored as differences
 * from the running values in Deltas, so they can only be read in sequence from the first. Apart
 * from Field, functions that return a string answer with an error text, empty on success.
 */
#include "engine/replay/Replay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "engine/input/KeyCode.h"
#include "engine/replay/ByteCodec.h"

namespace engine {
namespace {

constexpr std::uint8_t kMagic[4] = {'C', 'S', 'R', 'P'};
// Counts and lengths are held against these as they are read, so that a damaged number ends the
// read instead of driving a long loop or a large allocation.
constexpr std::size_t kLongestName = 64, kLongestValue = 256, kMostFields = 64;
constexpr std::size_t kMostEventsInFrame = 1024, kMostTouches = 64, kMostPlayers = 16, kMostActions = 256;
constexpr std::size_t kMostAxisNames = 64;
constexpr std::size_t kMostPads = 16;
constexpr std::uint64_t kMostPadElements = Joystick::kMaxElements;
constexpr std::uint64_t kMostFrames = 4'000'000;
// Positions in 1/8 pixel (as the input feed takes them); axis readings and acceleration whole.
constexpr double kPixelSteps = 8;
constexpr std::int64_t kFarthestPixel = 8'000'000;
constexpr float kStrongestValue = 1e6f;
// A frame's step in tenths of a millisecond when it is one exactly; longer steps are stored whole.
constexpr double kStepUnits = 1e4;
constexpr double kLongestStep = 3600;

// Fills the two lowest bits of a frame's tag; GetFrame refuses the spare value 3. The numbers are
// part of the file format.
enum StepMode : std::uint64_t { kSameStep = 0, kStepInUnits = 1, kStepWhole = 2 };

void PutFields(ByteWriter& w, const ReplayFields& fields) {
    w.Unsigned(fields.size());
    for (const auto& [k, v] : fields) {
        w.String(k);
        w.String(v);
    }
}

// A failed reader gives n = 0, so the loop is skipped and the last test reports it. A read that
// fails midway still adds its pair, so fields is usable only when this returns true.
bool GetFields(ByteReader& r, ReplayFields& fields) {
    const std::uint64_t n = r.Unsigned();
    if (n > kMostFields) return false;
    for (std::uint64_t i = 0; i < n && !r.failed(); ++i) {
        std::string k = r.String(kLongestName);
        std::string v = r.String(kLongestValue);
        fields.emplace_back(std::move(k), std::move(v));
    }
    return !r.failed();
}

void PutKeys(ByteWriter& w, const std::vector<int>& keys) {
    w.Unsigned(keys.size());
    for (int k : keys) w.Unsigned(static_cast<std::uint64_t>(k));
}

bool GetKeys(ByteReader& r, std::vector<int>& keys) {
    const std::uint64_t n = r.Unsigned();
    if (n > static_cast<std::uint64_t>(kKeyCodeCount)) return false;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t k = r.Unsigned();
        // The value is capped at 2^30 before the cast; otherwise 4294967301 (2^32 + 5) would turn
        // into 5 and could pass for a key.
        if (r.failed() || !IsValidKeyCode(static_cast<int>(std::min<std::uint64_t>(k, 1u << 30)))) return false;
        keys.push_back(static_cast<int>(k));
    }
    return !r.failed();
}

void PutVector(ByteWriter& w, Vector2 v) {
    w.Float(v.x);
    w.Float(v.y);
}
Vector2 GetVector(ByteReader& r) {
    const float x = r.Float();
    const float y = r.Float();
    return {x, y};
}

bool FiniteAll(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Refuses NaN and infinities as well as magnitudes above limit. out is overwritten even when the
// answer is false.
bool GetValue(ByteReader& r, float& out, float limit) {
    out = r.Float();
    return !r.failed() && std::isfinite(out) && std::fabs(out) <= limit;
}

// Puts flag i into bit i: {1, 0, 1} becomes 5. The length is not stored, nor is any flag from
// index 64 on, so GetFlags has to be told the count.
void PutFlags(ByteWriter& w, const std::vector<char>& flags) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < flags.size() && i < 64; ++i)
        if (flags[i]) bits |= std::uint64_t{1} << i;
    w.Unsigned(bits);
}
// count must be at most 64, the width of bits, for the shift to be defined; bits at or above count
// are ignored.
std::vector<char> GetFlags(ByteReader& r, std::size_t count) {
    const std::uint64_t bits = r.Unsigned();
    std::vector<char> flags(count);
    for (std::size_t i = 0; i < count; ++i) flags[i] = (bits >> i) & 1 ? 1 : 0;
    return flags;
}

// The length of p.state.axes is not written. GetPads reads axisCount values, so the two must agree
// or everything after them is read out of step. The four flag lists likewise come back with
// buttonCount entries each.
void PutPads(ByteWriter& w, const PadSnapshot& s) {
    w.Unsigned(s.pads.size());
    for (const PadSnapshot::Pad& p : s.pads) {
        w.Signed(p.id);
        w.String(p.info.name);
        w.String(p.info.hardwareName);
        w.String(p.info.hardwareTypeGuid);
        w.Unsigned(static_cast<std::uint64_t>(p.info.buttonCount));
        w.Unsigned(static_cast<std::uint64_t>(p.info.axisCount));
        for (const auto* flags : {&p.state.held, &p.state.pressLatch, &p.state.now, &p.state.prev}) PutFlags(w, *flags);
        for (float a : p.state.axes) w.Float(a);
    }
    w.Unsigned(s.playerPads.size());
    for (const auto& ids : s.playerPads) {
        w.Unsigned(ids.size());
        for (int id : ids) w.Signed(id);
    }
    PutKeys(w, s.mirroredKeys);
    w.Unsigned(s.mirroredAxes.size());
    for (float a : s.mirroredAxes) w.Float(a);
    w.Byte(s.autoAssign ? 1 : 0);
    w.Signed(s.nextId);
}

// The accepted range, 0 to 2^30, fits an int, so a cast after a successful test keeps the value.
bool PadId(std::int64_t id) { return id >= 0 && id <= (1 << 30); }

// Gives the same text for a bad value and for a failed reader; GetStart looks at r.failed() to
// tell them apart. s is filled along the way and is only partly set after an error.
std::string GetPads(ByteReader& r, PadSnapshot& s) {
    const std::string damaged = "damaged (the pads at the start)";
    const std::uint64_t pads = r.Unsigned();
    if (r.failed() || pads > kMostPads) return damaged;
    for (std::uint64_t i = 0; i < pads; ++i) {
        PadSnapshot::Pad p;
        const std::int64_t id = r.Signed();
        p.info.name = r.String(kLongestValue);
        p.info.hardwareName = r.String(kLongestValue);
        p.info.hardwareTypeGuid = r.String(kLongestValue);
        const std::uint64_t buttons = r.Unsigned(), axes = r.Unsigned();
        if (r.failed() || !PadId(id) || buttons > kMostPadElements || axes > kMostPadElements) return damaged;
        p.id = static_cast<int>(id);
        p.info.buttonCount = static_cast<int>(buttons);
        p.info.axisCount = static_cast<int>(axes);
        for (auto* flags : {&p.state.held, &p.state.pressLatch, &p.state.now, &p.state.prev})
            *flags = GetFlags(r, static_cast<std::size_t>(buttons));
        for (std::uint64_t a = 0; a < axes; ++a) {
            float v = 0;
            if (!GetValue(r, v, 1.0f)) return damaged;
            p.state.axes.push_back(v);
        }
        s.pads.push_back(std::move(p));
    }
    const std::uint64_t players = r.Unsigned();
    if (r.failed() || players > kMostPlayers) return damaged;
    for (std::uint64_t i = 0; i < players; ++i) {
        const std::uint64_t n = r.Unsigned();
        if (r.failed() || n > kMostPads) return damaged;
        std::vector<int> ids;
        for (std::uint64_t k = 0; k < n; ++k) {
            const std::int64_t id = r.Signed();
            if (r.failed() || !PadId(id)) return damaged;
            ids.push_back(static_cast<int>(id));
        }
        s.playerPads.push_back(std::move(ids));
    }
    if (!GetKeys(r, s.mirroredKeys)) return damaged;
    const std::uint64_t axes = r.Unsigned();
    if (r.failed() || axes > kMostAxisNames) return damaged;
    for (std::uint64_t a = 0; a < axes; ++a) {
        float v = 0;
        if (!GetValue(r, v, 1.0f)) return damaged;
        s.mirroredAxes.push_back(v);
    }
    s.autoAssign = r.Byte() != 0;
    const std::int64_t next = r.Signed();
    if (r.failed() || !PadId(next)) return damaged;
    s.nextId = static_cast<int>(next);
    return {};
}

// GetStart reads the fields in exactly this order. A field added here needs its counterpart at the
// same place there, and a new kFormat, because existing files would no longer line up.
void PutStart(ByteWriter& w, const ReplayStart& s) {
    const Time::Clocks& c = s.clocks;
    for (double d : {c.time, c.delta, c.unscaledTime, c.unscaledDelta, c.levelLoadTime, c.fixedTime}) w.Double(d);
    w.Float(c.scale);
    w.Signed(c.frame);
    w.Byte(c.inFixed ? 1 : 0);
    w.Double(s.fixedAccumulator);
    w.Unsigned(static_cast<std::uint64_t>(s.screenWidth));
    w.Unsigned(static_cast<std::uint64_t>(s.screenHeight));
    for (const auto* keys : {&s.held, &s.down, &s.up, &s.releasePending}) PutKeys(w, *keys);
    PutVector(w, s.mouse);
    PutFields(w, s.axes);
    w.Float(s.acceleration.x);
    w.Float(s.acceleration.y);
    w.Float(s.acceleration.z);
    w.Byte(s.accelerometer ? 1 : 0);
    w.Double(s.inputClock);
    w.Double(s.lastTapEnd);
    PutVector(w, s.lastTapPosition);
    w.Signed(s.lastTapCount);
    w.Unsigned(s.touches.size());
    for (const ReplayTouch& t : s.touches) {
        w.Signed(t.fingerId);
        PutVector(w, t.position);
        PutVector(w, t.deltaPosition);
        w.Float(t.deltaTime);
        w.Unsigned(static_cast<std::uint64_t>(t.phase));
        w.Signed(t.tapCount);
        // Bit 0 is endPending and bit 1 cancelPending, so both together give 3, the largest value
        // GetStart accepts.
        w.Byte(static_cast<std::uint8_t>((t.endPending ? 1 : 0) | (t.cancelPending ? 2 : 0)));
    }
    w.Unsigned(s.playerActions.size());
    for (const auto& actions : s.playerActions) {
        w.Unsigned(actions.size());
        for (float a : actions) w.Float(a);
    }
    PutPads(w, s.pads);
    w.Byte(s.closesFrame ? 1 : 0);
}

std::string GetStart(ByteReader& r, ReplayStart& s) {
    Time::Clocks& c = s.clocks;
    for (double* d : {&c.time, &c.delta, &c.unscaledTime, &c.unscaledDelta, &c.levelLoadTime, &c.fixedTime})
        *d = r.Double();
    c.scale = r.Float();
    const std::int64_t frame = r.Signed();
    // The clamp makes the number fit an int; the test frame != c.frame below then refuses any
    // number it changed, such as -1, which becomes 0.
    c.frame = static_cast<int>(std::clamp<std::int64_t>(frame, 0, 1 << 30));
    c.inFixed = r.Byte() != 0;
    s.fixedAccumulator = r.Double();
    const std::uint64_t w = r.Unsigned(), h = r.Unsigned();
    // Comes before the range checks because a failed reader answers 0, and a width of 0 would be
    // reported as damage instead of truncation.
    if (r.failed()) return "truncated (it ends inside the starting state)";
    if (!FiniteAll({c.time, c.delta, c.unscaledTime, c.unscaledDelta, c.levelLoadTime, c.fixedTime, c.scale,
                    s.fixedAccumulator}) ||
        c.scale < 0 || frame != c.frame || w < 1 || h < 1 || w > 16384 || h > 16384)
        return "damaged (the starting clocks or screen size are impossible)";
    s.screenWidth = static_cast<int>(w);
    s.screenHeight = static_cast<int>(h);
    for (auto* keys : {&s.held, &s.down, &s.up, &s.releasePending})
        if (!GetKeys(r, *keys)) return "damaged (a key held at the start is not a key)";
    s.mouse = GetVector(r);
    if (!GetFields(r, s.axes)) return "damaged (the starting axes)";
    s.acceleration.x = r.Float();
    s.acceleration.y = r.Float();
    s.acceleration.z = r.Float();
    s.accelerometer = r.Byte() != 0;
    s.inputClock = r.Double();
    s.lastTapEnd = r.Double();
    s.lastTapPosition = GetVector(r);
    s.lastTapCount = static_cast<int>(std::clamp<std::int64_t>(r.Signed(), 0, 1 << 20));
    const std::uint64_t touches = r.Unsigned();
    if (r.failed() || touches > kMostTouches) return "damaged (the starting touches)";
    for (std::uint64_t i = 0; i < touches; ++i) {
        ReplayTouch t;
        t.fingerId = static_cast<int>(std::clamp<std::int64_t>(r.Signed(), INT32_MIN, INT32_MAX));
        t.position = GetVector(r);
        t.deltaPosition = GetVector(r);
        t.deltaTime = r.Float();
        const std::uint64_t phase = r.Unsigned();
        t.tapCount = static_cast<int>(std::clamp<std::int64_t>(r.Signed(), 0, 1 << 20));
        const std::uint8_t flags = r.Byte();
        if (r.failed() || phase > 4 || flags > 3) return "damaged (the starting touches)";
        t.phase = static_cast<int>(phase);
        t.endPending = flags & 1;
        t.cancelPending = flags & 2;
        s.touches.push_back(t);
    }
    const std::uint64_t players = r.Unsigned();
    if (r.failed() || players > kMostPlayers) return "damaged (the players' starting actions)";
    for (std::uint64_t p = 0; p < players; ++p) {
        const std::uint64_t n = r.Unsigned();
        if (r.failed() || n > kMostActions) return "damaged (the players' starting actions)";
        std::vector<float> actions;
        // Needs no test inside the loop: n is at most 256 and a failed reader answers zeros, so
        // the loop ends soon and the next check of r.failed() catches it.
        for (std::uint64_t a = 0; a < n; ++a) actions.push_back(r.Float());
        s.playerActions.push_back(std::move(actions));
    }
    if (r.failed()) return "truncated (it ends inside the starting state)";
    if (std::string e = GetPads(r, s.pads); !e.empty())
        return r.failed() ? "truncated (it ends inside the starting state)" : e;
    s.closesFrame = r.Byte() != 0;
    if (r.failed()) return "truncated (it ends inside the starting state)";
    // Float and GetVector accept any bit pattern, NaN included, so these values are tested here
    // before the state is accepted.
    for (float v : {s.mouse.x, s.mouse.y, s.acceleration.x, s.acceleration.y, s.acceleration.z, s.lastTapPosition.x,
                    s.lastTapPosition.y})
        if (!std::isfinite(v)) return "damaged (the starting pointer or acceleration is not a number)";
    return {};
}

// Rounds to the nearest step, halves away from zero: 10.3 pixels at 8 steps each is 82.4, stored
// as 82, and FromSteps gives back 10.25.
std::int64_t Steps(float v, double steps) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(v) * steps));
}
float FromSteps(std::int64_t n, double steps) { return static_cast<float>(static_cast<double>(n) / steps); }

// The running values each frame's deltas are taken from.
struct Deltas {
    double step = 0;
    // The last step sent in units. Frames that use another mode leave it alone on both sides, so
    // it can differ from step.
    std::int64_t stepUnits = 0;
    // One pair serves the frame's mouse and MousePosition events alike; the other is shared by the
    // touches of all fingers.
    std::int64_t mouseX = 0, mouseY = 0, touchX = 0, touchY = 0;
    std::vector<std::string> axes;
};

// Takes the difference between rounded positions, so rounding errors do not add up: after 10.3 is
// stored as 82, a move to 10.5 (84) writes 2. x and y end at the values the reader will hold.
void PutPosition(ByteWriter& w, Vector2 p, std::int64_t& x, std::int64_t& y) {
    const std::int64_t nx = Steps(p.x, kPixelSteps), ny = Steps(p.y, kPixelSteps);
    w.Signed(nx - x);
    w.Signed(ny - y);
    x = nx;
    y = ny;
}

// x and y may already have moved when this returns false, so the running values are of no further
// use after a failure.
bool GetPosition(ByteReader& r, Vector2& p, std::int64_t& x, std::int64_t& y) {
    const std::int64_t dx = r.Signed(), dy = r.Signed();
    if (r.failed() || std::llabs(dx) > 2 * kFarthestPixel || std::llabs(dy) > 2 * kFarthestPixel) return false;
    x += dx;
    y += dy;
    if (std::llabs(x) > kFarthestPixel || std::llabs(y) > kFarthestPixel) return false;
    p = {FromSteps(x, kPixelSteps), FromSteps(y, kPixelSteps)};
    return true;
}

// Writes the tag, then the step unless it is unchanged, the mouse if it moved, and the events. d
// must be the one used for the frames before, and each change to it has to be matched in GetFrame.
void PutFrame(ByteWriter& w, const ReplayFrame& f, Deltas& d) {
    std::uint64_t mode = kStepWhole;
    // A step that is negative, too long or not finite gets -1, which keeps it out of llround and
    // rules out the units form.
    const std::int64_t units = std::isfinite(f.step) && f.step >= 0 && f.step <= kLongestStep
                                   ? static_cast<std::int64_t>(std::llround(f.step * kStepUnits))
                                   : -1;
    // Picks the first form that gives the step back exactly. 0.0167 is 167 units, and 167 / 10000
    // is the same double, so units will do; 1/60 also rounds to 167 but does not come back equal,
    // so it is stored whole.
    if (f.step == d.step)
        mode = kSameStep;
    else if (units >= 0 && static_cast<double>(units) / kStepUnits == f.step)
        mode = kStepInUnits;
    // Bits 0 and 1 hold the mode, bit 2 the mouse flag and the rest the event count: two events, a
    // moved mouse and an unchanged step give 16 + 4 + 0 = 20. With up to 15 events the tag fits in
    // one byte.
    w.Unsigned((static_cast<std::uint64_t>(f.events.size()) << 3) | (f.mouseMoved ? 4u : 0u) | mode);
    if (mode == kStepInUnits) {
        w.Signed(units - d.stepUnits);
        d.stepUnits = units;
    } else if (mode == kStepWhole) {
        w.Double(f.step);
    }
    d.step = f.step;
    if (f.mouseMoved) PutPosition(w, f.mouse, d.mouseX, d.mouseY);
    for (const InputEvent& e : f.events) {
        // The enum's number goes into the file, so reordering InputEventKind would change what
        // existing replays mean.
        w.Byte(static_cast<std::uint8_t>(e.kind));
        switch (e.kind) {
            case InputEventKind::KeyDown:
            case InputEventKind::KeyUp: w.Unsigned(static_cast<std::uint64_t>(e.code)); break;
            case InputEventKind::MousePosition: PutPosition(w, e.value.xy(), d.mouseX, d.mouseY); break;
            case InputEventKind::TouchBegan:
            case InputEventKind::TouchMoved:
            case InputEventKind::TouchEnded:
                w.Signed(e.code);
                PutPosition(w, e.value.xy(), d.touchX, d.touchY);
                break;
            case InputEventKind::TouchCanceled: w.Signed(e.code); break;
            case InputEventKind::Axis: {
                // A name not met before gets the index just past the table's end, which tells the
                // reader that the name follows. The first axis writes 0 and its name; its next use
                // writes only 0 before the reading.
                std::size_t i = 0;
                while (i < d.axes.size() && d.axes[i] != e.axis) ++i;
                w.Unsigned(i);
                if (i == d.axes.size()) {
                    w.String(e.axis);
                    d.axes.push_back(e.axis);
                }
                w.Float(e.value.x);
                break;
            }
            case InputEventKind::Acceleration:
                for (float v : {e.value.x, e.value.y, e.value.z}) w.Float(v);
                break;
            case InputEventKind::Accelerometer: w.Unsigned(e.code != 0 ? 1 : 0); break;
            case InputEventKind::ReleaseAll:
            case InputEventKind::FocusLost:
            case InputEventKind::FocusGained: break;
            case InputEventKind::PadConnected:
                w.Signed(e.code);
                w.String(e.axis);
                w.Unsigned(static_cast<std::uint64_t>(e.value.x));
                w.Unsigned(static_cast<std::uint64_t>(e.value.y));
                break;
            case InputEventKind::PadDisconnected: w.Signed(e.code); break;
            case InputEventKind::PadButton:
                w.Signed(e.code);
                // The button's index sits above bit 0, which tells whether it is pressed: button 3
                // with a nonzero value.y gives 7.
                w.Unsigned((static_cast<std::uint64_t>(e.value.x) << 1) | (e.value.y != 0 ? 1u : 0u));
                break;
            case InputEventKind::PadAxis:
                w.Signed(e.code);
                w.Unsigned(static_cast<std::uint64_t>(e.value.x));
                w.Float(e.value.y);
                break;
        }
    }
}

// Must change d just as PutFrame does. Neither d nor f is restored on an error, so Decode stops at
// the first bad frame and adds its number to the short text given here.
std::string GetFrame(ByteReader& r, ReplayFrame& f, Deltas& d) {
    const std::uint64_t tag = r.Unsigned();
    if (r.failed()) return "truncated";
    const std::uint64_t mode = tag & 3;
    const std::uint64_t events = tag >> 3;
    if (mode > kStepWhole || events > kMostEventsInFrame) return "damaged";
    if (mode == kSameStep) {
        f.step = d.step;
    } else if (mode == kStepInUnits) {
        const std::int64_t delta = r.Signed();
        if (r.failed()) return "truncated";
        // Old and new steps both lie between 0 and 36,000,000 units, so no valid change is larger
        // than that.
        if (std::llabs(delta) > static_cast<std::int64_t>(kLongestStep * kStepUnits)) return "damaged";
        d.stepUnits += delta;
        if (d.stepUnits < 0 || d.stepUnits > static_cast<std::int64_t>(kLongestStep * kStepUnits)) return "damaged";
        f.step = static_cast<double>(d.stepUnits) / kStepUnits;
    } else {
        f.step = r.Double();
        if (r.failed()) return "truncated";
        if (!std::isfinite(f.step) || f.step < 0 || f.step > kLongestStep) return "damaged";
    }
    d.step = f.step;
    f.mouseMoved = (tag & 4) != 0;
    if (f.mouseMoved && !GetPosition(r, f.mouse, d.mouseX, d.mouseY)) return r.failed() ? "truncated" : "damaged";
    for (std::uint64_t i = 0; i < events; ++i) {
        InputEvent e;
        const std::uint8_t kind = r.Byte();
        if (r.failed()) return "truncated";
        if (kind >= kInputEventKinds) return "damaged";
        e.kind = static_cast<InputEventKind>(kind);
        Vector2 at;
        // The cases record a bad value here instead of returning, because a short read also yields
        // zeros that can look like damage. After the switch the reader is asked first, so such
        // input is reported as truncated.
        bool ok = true;
        switch (e.kind) {
            case InputEventKind::KeyDown:
            case InputEventKind::KeyUp: {
                const std::uint64_t k = r.Unsigned();
                // The range test comes first, so only a k that fits an int is cast.
                ok = k < static_cast<std::uint64_t>(kKeyCodeCount) && IsValidKeyCode(static_cast<int>(k));
                e.code = static_cast<int>(std::min<std::uint64_t>(k, 1u << 30));
                break;
            }
            case InputEventKind::MousePosition:
                ok = GetPosition(r, at, d.mouseX, d.mouseY);
                e.value = at;
                break;
            case InputEventKind::TouchBegan:
            case InputEventKind::TouchMoved:
            case InputEventKind::TouchEnded: {
                const std::int64_t finger = r.Signed();
                ok = finger >= INT32_MIN && finger <= INT32_MAX && GetPosition(r, at, d.touchX, d.touchY);
                e.code = static_cast<int>(std::clamp<std::int64_t>(finger, INT32_MIN, INT32_MAX));
                e.value = at;
                break;
            }
            case InputEventKind::TouchCanceled: {
                const std::int64_t finger = r.Signed();
                ok = finger >= INT32_MIN && finger <= INT32_MAX;
                e.code = static_cast<int>(std::clamp<std::int64_t>(finger, INT32_MIN, INT32_MAX));
                break;
            }
            case InputEventKind::Axis: {
                const std::uint64_t index = r.Unsigned();
                // A failed reader answers 0, which equals the size of an empty table; without the
                // second test, a short input would add a nameless axis.
                if (index == d.axes.size() && !r.failed()) {
                    std::string name = r.String(kLongestName);
                    ok = !name.empty() && d.axes.size() < kMostAxisNames;
                    d.axes.push_back(std::move(name));
                } else if (index > d.axes.size()) {
                    ok = false;
                }
                if (ok && index < d.axes.size()) e.axis = d.axes[static_cast<std::size_t>(index)];
                ok = ok && GetValue(r, e.value.x, 1.0f);
                break;
            }
            case InputEventKind::Acceleration:
                ok = GetValue(r, e.value.x, kStrongestValue) && GetValue(r, e.value.y, kStrongestValue) &&
                     GetValue(r, e.value.z, kStrongestValue);
                break;
            case InputEventKind::Accelerometer: {
                const std::uint64_t on = r.Unsigned();
                ok = on <= 1;
                e.code = static_cast<int>(on);
                break;
            }
            case InputEventKind::ReleaseAll:
            case InputEventKind::FocusLost:
            case InputEventKind::FocusGained: break;
            case InputEventKind::PadConnected: {
                const std::int64_t id = r.Signed();
                // Room for three strings of 256 bytes, each closed by a newline: 771 bytes.
                e.axis = r.String(3 * kLongestValue + 3);
                const std::uint64_t buttons = r.Unsigned(), axes = r.Unsigned();
                // Counting the newlines first keeps back() away from an empty string, which is
                // what a failed read returns. The text must hold exactly three newlines, the last
                // of them at its end.
                ok = PadId(id) && buttons <= kMostPadElements && axes <= kMostPadElements &&
                     std::count(e.axis.begin(), e.axis.end(), '\n') == 3 && e.axis.back() == '\n';
                e.code = ok ? static_cast<int>(id) : 0;
                e.value = {static_cast<float>(std::min<std::uint64_t>(buttons, 64)),
                           static_cast<float>(std::min<std::uint64_t>(axes, 64)), 0};
                break;
            }
            case InputEventKind::PadDisconnected: {
                const std::int64_t id = r.Signed();
                ok = PadId(id);
                e.code = ok ? static_cast<int>(id) : 0;
                break;
            }
            case InputEventKind::PadButton: {
                const std::int64_t id = r.Signed();
                const std::uint64_t packed = r.Unsigned();
                // An index has to lie below the limit, whereas the counts in PadConnected may
                // equal it.
                ok = PadId(id) && (packed >> 1) < kMostPadElements;
                e.code = ok ? static_cast<int>(id) : 0;
                e.value = {static_cast<float>(std::min<std::uint64_t>(packed >> 1, 64)), (packed & 1) ? 1.0f : 0.0f, 0};
                break;
            }
            case InputEventKind::PadAxis: {
                const std::int64_t id = r.Signed();
                const std::uint64_t axis = r.Unsigned();
                ok = PadId(id) && axis < kMostPadElements;
                e.code = ok ? static_cast<int>(id) : 0;
                e.value.x = static_cast<float>(std::min<std::uint64_t>(axis, 64));
                ok = ok && GetValue(r, e.value.y, 1.0f);
                break;
            }
        }
        if (r.failed()) return "truncated";
        if (!ok) return "damaged";
        f.events.push_back(std::move(e));
    }
    return {};
}

}  // namespace

// The first match wins, so a repeated name hides the later ones. A missing name looks the same as
// one with an empty value.
std::string Replay::Field(const ReplayFields& fields, const std::string& name) {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return {};
}

std::vector<std::uint8_t> ReplayFile::Encode(const Replay& replay) {
    ByteWriter w;
    for (std::uint8_t b : kMagic) w.Byte(b);
    w.Unsigned(kFormat);
    const ReplayHeader& h = replay.header;
    w.String(h.build);
    w.String(h.data);
    w.String(h.kind);
    PutFields(w, h.settings);
    w.Word64(h.seed);
    PutStart(w, replay.start);
    w.Unsigned(replay.frames.size());
    Deltas d;
    for (const ReplayFrame& f : replay.frames) PutFrame(w, f, d);
    PutFields(w, replay.result);
    // Covers everything before it, the leading bytes included. It has to stay the last write,
    // since Decode takes the final four bytes as the checksum.
    w.Word32(Crc32(w.bytes()));
    return std::move(w.bytes());
}

// out is assigned only at the very end, so a failed decode leaves the caller's replay as it was.
std::string ReplayFile::Decode(std::span<const std::uint8_t> bytes, Replay& out) {
    if (bytes.size() > kMaxBytes)
        return fmt::format("oversized ({} bytes; a replay is at most {} bytes)", bytes.size(), kMaxBytes);
    if (bytes.size() < sizeof kMagic || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        return "not a replay (it does not begin as one)";
    // The least that can follow is one byte of format and four of checksum; this also keeps the
    // subtraction below from wrapping.
    if (bytes.size() < sizeof kMagic + 5) return "truncated (it ends inside its header)";
    ByteReader r(bytes.subspan(sizeof kMagic, bytes.size() - sizeof kMagic - 4));
    const std::uint64_t format = r.Unsigned();
    if (r.failed()) return "truncated (it ends inside its header)";
    // Comes before the checksum test, so a file in another format gets this message whatever the
    // rest of it looks like.
    if (format != kFormat)
        return fmt::format("written in replay format {}, this build reads format {}", format, kFormat);
    Replay replay;
    ReplayHeader& h = replay.header;
    h.build = r.String(kLongestValue);
    h.data = r.String(kLongestValue);
    h.kind = r.String(kLongestName);
    const bool fieldsOk = GetFields(r, h.settings);
    h.seed = r.Word64();
    // Damage anywhere shows in the checksum, so it is checked before anything is trusted.
    ByteReader tail(bytes.subspan(bytes.size() - 4));
    const std::uint32_t crc = tail.Word32();
    const bool crcOk = crc == Crc32(bytes.first(bytes.size() - 4));
    // The header has been parsed by now, but it is kept only if the checksum matches; on a
    // mismatch, the checksum is named as the cause.
    if (r.failed() || !fieldsOk)
        return crcOk ? "damaged (its header)" : "damaged or truncated (its checksum does not match)";
    if (!crcOk) return "damaged or truncated (its checksum does not match)";
    if (std::string e = GetStart(r, replay.start); !e.empty()) return e;
    const std::uint64_t frames = r.Unsigned();
    if (r.failed()) return "truncated (it ends before its frames)";
    // Each frame takes at least one byte, its tag, so there cannot be more frames than bytes left.
    // The test also bounds the reserve below.
    if (frames > kMostFrames || frames > r.left()) return fmt::format("damaged (it claims {} frames)", frames);
    replay.frames.reserve(static_cast<std::size_t>(frames));
    Deltas d;
    for (std::uint64_t i = 0; i < frames; ++i) {
        ReplayFrame f;
        if (std::string e = GetFrame(r, f, d); !e.empty()) return fmt::format("{} (in frame {})", e, i + 1);
        replay.frames.push_back(std::move(f));
    }
    if (!GetFields(r, replay.result)) return "truncated (it ends before its result)";
    if (!r.atEnd()) return "damaged (bytes follow its end)";
    out = std::move(replay);
    return {};
}

std::string ReplayFile::Read(const std::filesystem::path& path, Replay& out) {
    std::error_code ec;
    // The size is looked up before the buffer is allocated, so an oversized file is refused
    // without being loaded.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return fmt::format("{}: cannot be read ({})", path.string(), ec.message());
    if (size > kMaxBytes)
        return fmt::format("{}: oversized ({} bytes; a replay is at most {} bytes)", path.string(), size, kMaxBytes);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return fmt::format("{}: cannot be read", path.string());
    if (std::string e = Decode(bytes, out); !e.empty()) return path.string() + ": " + e;
    return {};
}

std::string ReplayFile::Write(const std::filesystem::path& path, const Replay& replay) {
    const std::vector<std::uint8_t> bytes = Encode(replay);
    if (bytes.size() > kMaxBytes)
        return fmt::format("{}: the run is too long to keep ({} bytes)", path.string(), bytes.size());
    std::error_code ec;
    // ec is not looked at here: if the folder is still missing, opening the file below fails and
    // reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The bytes go to a neighbouring file first, so a write that fails partway leaves a replay
    // already at path untouched. In the same folder, the rename only has to swap names.
    const std::filesystem::path temp = path.string() + ".part";
    {
        // The enclosing block closes the stream before the rename, which Windows can refuse for an
        // open file. The flush brings out write errors while they can still be reported.
        std::ofstream outFile(temp, std::ios::binary | std::ios::trunc);
        if (!outFile ||
            !outFile.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
            !outFile.flush())
            return fmt::format("{}: cannot be written", path.string());
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Clears away the unused temporary file; the outcome does not matter, as the error is
        // returned either way.
        std::filesystem::remove(temp, ec);
        return fmt::format("{}: cannot be written", path.string());
    }
    return {};
}

}  // namespace engine
