/*
 * Collects frame times and named figures into one section per scene played and turns each section
 * into a line of JSON. Record opens the sections and appends to the last one; Count and
 * CountPerFrame add to that same section, so they depend on Record having run. Raw samples are
 * kept for the whole run, because the percentiles are worked out only in JsonLines. The running
 * averages are separate and span scenes.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace engine {
namespace {

// Takes its own copy because nth_element reorders the values. The rank is rounded to the nearest
// sample, with no interpolation: for 5 values and q = 0.95, 0.95 * 4 = 3.8 gives index 4, the
// largest.
double Percentile(std::vector<float> v, double q) {
    if (v.empty()) return 0;
    const auto at = static_cast<std::size_t>(std::lround(q * static_cast<double>(v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

nlohmann::json Summary(const std::vector<float>& ms) {
    auto round2 = [](double x) { return std::round(x * 100) / 100; };
    return {{"p50", round2(Percentile(ms, 0.50))},
            {"p95", round2(Percentile(ms, 0.95))},
            {"p99", round2(Percentile(ms, 0.99))},
            {"max", round2(ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()))}};
}

}  // namespace

FrameStats& FrameStats::Instance() {
    static FrameStats stats;
    return stats;
}

double FrameStats::PeakRssMegabytes() {
#if defined(__unix__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes
#endif
    return 0;
}

void FrameStats::Record(const std::string& scene, double workSeconds, double intervalSeconds) {
    // A change marked during this frame is for the next one: this frame drew the scene it loads
    // away from. One marked before the first frame is the first scene's own load.
    const bool markedBefore = sceneChanged_ && recorded_ > changeMarkedAt_;
    // If a change is marked during the 10th frame, changeMarkedAt_ is 9. Recording that frame
    // compares 9 > 9 and stays in the old section; the 11th compares 10 > 9 and opens a new one,
    // even under the same scene name.
    if (sections_.empty() || markedBefore || sections_.back().scene != scene) {
        // The peak belongs to the whole process and never falls, so it is read as the section
        // closes, before the next scene can raise it.
        if (!sections_.empty()) sections_.back().peakRssMb = PeakRssMegabytes();
        sections_.push_back(Section{scene, {}, {}, 0, {}, {}});
        if (sections_.size() == 1) sceneChanged_ = false;
    }
    if (markedBefore) sceneChanged_ = false;
    ++recorded_;
    Section& s = sections_.back();
    s.workMs.push_back(static_cast<float>(workSeconds * 1000));
    s.intervalMs.push_back(static_cast<float>(intervalSeconds * 1000));
    // About the last half second weighs in the overlay's figures.
    constexpr double kWeight = 0.05;
    // The first sample seeds the average, and later ones move it by 5% of the difference: from 10
    // ms, a 20 ms frame gives 10.5 ms.
    recentWork_ = recentWork_ > 0 ? recentWork_ + kWeight * (workSeconds - recentWork_) : workSeconds;
    if (intervalSeconds > 0)
        recentInterval_ =
            recentInterval_ > 0 ? recentInterval_ + kWeight * (intervalSeconds - recentInterval_) : intervalSeconds;
}

void FrameStats::Count(const std::string& name, double amount) {
    // Counts that come before the first recorded frame have no section and are dropped.
    if (!sections_.empty()) sections_.back().counts[name] += amount;
}

void FrameStats::CountPerFrame(const std::string& name, double value) {
    if (sections_.empty()) return;
    // A new name starts at a sum and frame count of zero. The frame count goes up per call, so
    // frames that do not report the figure are left out of its mean.
    auto& [sum, frames] = sections_.back().perFrame[name];
    sum += value;
    ++frames;
}

std::vector<std::string> FrameStats::JsonLines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        // The first frame of a scene builds it and draws it from nothing: reported on its own,
        // and left out of the steady figures.
        std::vector<float> work(s.workMs.begin() + (s.workMs.size() > 1 ? 1 : 0), s.workMs.end());
        // A scene with a single frame keeps it, so its summary is not empty.
        std::vector<float> interval(s.intervalMs.begin() + (s.intervalMs.size() > 1 ? 1 : 0), s.intervalMs.end());
        const double budgetMs = budget_ * 1000;
        const auto over = std::count_if(work.begin(), work.end(), [&](float w) { return w > budgetMs; });
        nlohmann::json j{
            {"scene", s.scene},
            {"frames", s.workMs.size()},
            {"first_frame_ms", std::round((s.workMs.empty() ? 0.0 : s.workMs.front()) * 100) / 100},
            {"work_ms", Summary(work)},
            {"interval_ms", Summary(interval)},
            {"budget_ms", std::round(budget_ * 1e5) / 100},
            {"frames_over_budget", over},
            {"over_budget_pct",
             work.empty() ? 0.0 : std::round(1e4 * static_cast<double>(over) / static_cast<double>(work.size())) / 100},
            {"peak_rss_mb", std::round((i + 1 < sections_.size() ? s.peakRssMb : PeakRssMegabytes()) * 10) / 10}};
        // These names share the object with the fixed keys above, so a count with the same name as
        // one of them replaces it.
        for (const auto& [name, value] : s.counts) j[name] = value;
        for (const auto& [name, sum] : s.perFrame)
            j[name] = std::round(1000 * sum.first / static_cast<double>(std::max<std::size_t>(1, sum.second))) / 1000;
        lines.push_back(j.dump());
    }
    return lines;
}

// The budget is kept, as it is a setting and not a measurement.
void FrameStats::Reset() {
    sections_.clear();
    recentInterval_ = recentWork_ = 0;
    sceneChanged_ = false;
    recorded_ = changeMarkedAt_ = 0;
}

}  // namespace engine
