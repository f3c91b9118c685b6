#pragma once
// Frame-time figures of a run: per scene played, the work of each frame (everything but
// waiting for the frame's turn) and the interval between frames, reported at exit as one
// JSON line per scene (--stats), plus running averages for the on-screen figures (--dev).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class FrameStats final {
public:
    static FrameStats& Instance();

    /// The frame time a frame must fit in (1 / frame rate), in seconds.
    void SetBudget(double seconds) { budget_ = seconds; }
    double budget() const { return budget_; }
    /// One finished frame of `scene`: its work and the time since the previous frame began, in
    /// seconds. A new scene name (or the frame after the one MarkSceneChange came in) starts a
    /// new line.
    void Record(const std::string& scene, double workSeconds, double intervalSeconds);
    /// The frame under way loads another scene (or the same one again): it is the old scene's
    /// last, and the next frame starts a new line. Before the first frame it changes nothing.
    void MarkSceneChange() {
        sceneChanged_ = true;
        changeMarkedAt_ = recorded_;
    }
    /// Adds to a named count of the current scene (rasters made, draws skipped, ...).
    void Count(const std::string& name, double amount = 1);
    /// One frame's value of a named figure of the current scene (screens of pixels blended,
    /// ...): reported as its mean per frame.
    void CountPerFrame(const std::string& name, double value);

    /// One JSON object per scene played, in order: frames, work and interval p50/p95/p99/max in
    /// ms, frames over budget, peak resident memory, and the scene's counts.
    std::vector<std::string> JsonLines() const;
    /// Running averages for the overlay.
    double recentFps() const { return recentInterval_ > 0 ? 1.0 / recentInterval_ : 0; }
    double recentWorkMs() const { return recentWork_ * 1000; }
    void Reset();

    /// Peak resident memory of the process so far, in MB (0 where the system does not say).
    static double PeakRssMegabytes();

private:
    struct Section {
        std::string scene;
        std::vector<float> workMs, intervalMs;
        double peakRssMb = 0;
        std::map<std::string, double> counts;
        std::map<std::string, std::pair<double, std::size_t>> perFrame;  // sum, frames
    };
    std::vector<Section> sections_;
    double budget_ = 1.0 / 60;
    double recentInterval_ = 0, recentWork_ = 0;
    bool sceneChanged_ = false;
    std::size_t recorded_ = 0, changeMarkedAt_ = 0;  // frames recorded; how many when the change came
};

}  // namespace engine
