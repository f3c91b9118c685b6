#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "engine/audio/MusicGenerator.h"
#include "engine/audio/Synth.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

struct Job {
    std::string name;
    const nlohmann::json* recipe;
    ClipResult result;
};

ClipResult RenderRecipe(const std::string& name, const nlohmann::json& recipe) {
    const bool tune = recipe.is_object() && recipe.contains("tracks");
    const bool sound = recipe.is_object() && recipe.contains("layers");
    if (tune == sound) {
        ClipResult r;
        r.error = "field \"layers\": expected either \"layers\" (a sound effect) or \"tracks\" (a tune)";
        return r;
    }
    return tune ? MusicGenerator::Render(name, recipe) : Synth::Render(name, recipe);
}

// Clips are independent, so they render on all cores; tunes go first because they take longest.
void RenderAll(std::vector<Job>& jobs) {
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return a.recipe->contains("tracks") > b.recipe->contains("tracks");
    });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            jobs[i].result = RenderRecipe(jobs[i].name, *jobs[i].recipe);
    };
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::min<std::size_t>(8, jobs.size()));
    std::vector<std::jthread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
}

}  // namespace

std::string AudioLibrary::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fmt::format("{}: cannot open the sound recipes file", file.string());
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number too large for any type
        return fmt::format("{}: not valid JSON ({})", file.string(), e.what());
    }
    return Load(doc, file.string());
}

std::string AudioLibrary::Load(const nlohmann::json& document, std::string_view source) {
    const auto started = std::chrono::steady_clock::now();
    auto clips = document.is_object() ? document.find("clips") : document.end();
    if (!document.is_object() || clips == document.end() || !clips->is_object() || clips->empty())
        return fmt::format("{}: field \"clips\": expected an object of named clip recipes", source);
    if (document.size() != 1) return fmt::format("{}: expected only the field \"clips\" at the top", source);

    std::vector<Job> jobs;
    for (auto it = clips->begin(); it != clips->end(); ++it) jobs.push_back({it.key(), &*it, {}});
    RenderAll(jobs);
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.name < b.name; });
    for (const Job& job : jobs)
        if (!job.result.ok()) return fmt::format("{}: clip \"{}\": {}", source, job.name, job.result.error);

    clips_.clear();
    for (Job& job : jobs) clips_.emplace(job.name, std::move(job.result.clip));
    lastLoadSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return {};
}

void AudioLibrary::LoadOrFatal(const std::filesystem::path& file) {
    const std::string error = Load(file);
    if (!error.empty()) Debug::Fatal(error);
    Debug::DevLog(fmt::format("Synthesised {} sounds in {:.0f} ms", clips_.size(), lastLoadSeconds_ * 1000.0));
}

const AudioClip* AudioLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace engine
