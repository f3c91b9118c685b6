#include "engine/ui/PointerInput.h"

#include "engine/core/Time.h"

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
            if (s.provider) s.provider(s.samples);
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
