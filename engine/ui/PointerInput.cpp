#include "engine/ui/PointerInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
struct State {
    PointerInput::Provider provider;
    std::vector<PointerSample> samples;
    int frame = -1;
    std::vector<PointerSample> injected;
    int injectedFrame = -1;  // the frame the injected samples belong to
};
State& state() {
    static State s;
    return s;
}

/// The engine's raw input: each touch, then the mouse (touches come first, so on a touch
/// screen the primary pointer is the first finger).
void ReadInput(std::vector<PointerSample>& out) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        PointerSample p;
        p.id = t.fingerId;
        p.position = t.position;
        p.isTouch = true;
        p.pressedThisFrame = t.phase == TouchPhase::Began;
        p.releasedThisFrame = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.held = !p.releasedThisFrame;
        out.push_back(p);
    }
    PointerSample mouse;
    mouse.id = -1;
    mouse.position = Input::mousePosition();
    mouse.pressedThisFrame = Input::GetMouseButtonDown(0);
    mouse.releasedThisFrame = Input::GetMouseButtonUp(0);
    mouse.held = Input::GetMouseButton(0);
    out.push_back(mouse);
}
}  // namespace

void PointerInput::SetProvider(Provider provider) {
    state().provider = std::move(provider);
    state().frame = -1;
}

const std::vector<PointerSample>& PointerInput::Samples() {
    State& s = state();
    // Read once per frame, so every reader in a frame sees the same pointers.
    if (s.frame != Time::frameCount()) {
        s.frame = Time::frameCount();
        if (s.injectedFrame == s.frame) {
            s.samples = s.injected;
        } else {
            s.samples.clear();
            if (s.provider)
                s.provider(s.samples);
            else
                ReadInput(s.samples);
        }
    }
    return s.samples;
}

const PointerSample* PointerInput::Primary() {
    const auto& all = Samples();
    return all.empty() ? nullptr : &all.front();
}

void PointerInput::Inject(std::vector<PointerSample> samples) {
    State& s = state();
    s.injected = std::move(samples);
    s.injectedFrame = Time::frameCount() + 1;  // the coming frame
}

}  // namespace engine
