/*
 * Turns a document of sound recipes into the set of named clips that callers borrow by pointer.
 * Load checks the settings, asks ClipCache for a set stored under the document's key, and renders
 * the recipes on several threads if none fits. Render takes one clip from its recipe through
 * synthesis and levelling to its peaks. Problems travel as one-line strings, and the members are
 * replaced only once a whole set is ready, so an error on the way leaves them untouched.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipFile.h"
#include "engine/audio/ClipLevel.h"
#include "engine/audio/MusicGenerator.h"
#include "engine/audio/Synth.h"
#include "engine/core/DataFile.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/UsableCores.h"

namespace engine {
namespace {

// The rate the game's clips are made at (the synthesisers' own default).
constexpr int kSampleRate = 44100;

// `recipe` points into the document being loaded, which has to outlive the job; `result` is
// written by the one thread that claimed the job.
struct Job {
    std::string name;
    const nlohmann::json* recipe;
    ClipResult result;
};

// The class a clip names, or the reason it names none that the game knows.
std::optional<SoundClass> ClassOf(JsonReader& clip, const MixSettings& mix) {
    std::string names;
    for (SoundClass c : kSoundClasses) names += fmt::format("{}{}", names.empty() ? "" : ", ", SoundClassName(c));
    const auto it = clip.node().find("class");
    const std::optional<SoundClass> c =
        it != clip.node().end() && it->is_string() ? SoundClassFromName(it->get<std::string>()) : std::nullopt;
    if (!c) {
        clip.Fail("class", "one of " + names);
        return std::nullopt;
    }
    if (clip.Has("volume")) {
        clip.Problem("volume", fmt::format("not used, the level comes from the class (\"{}\" is made {:g} LUFS); "
                                           "remove it",
                                           SoundClassName(*c), mix.Target(*c)));
        return std::nullopt;
    }
    return c;
}

}  // namespace

ClipResult AudioLibrary::Render(const std::string& name, const nlohmann::json& recipe, const MixSettings& mix) {
    ClipResult r;
    // Messages name the clip's fields by their place in the file: "clips.<name>.layers[0].wave".
    const std::string path = "clips." + name;
    JsonReader clip(recipe, path, r.error);
    const bool tune = clip.Has("tracks");
    // The two flags are equal when both fields are present or both are absent, so exactly one of
    // them has to be there.
    if (clip.ok() && tune == clip.Has("layers")) {
        clip.Problem("layers", "expected either \"layers\" (a sound effect) or \"tracks\" (a tune)");
        return r;
    }
    const std::optional<SoundClass> soundClass = ClassOf(clip, mix);
    if (!soundClass) return r;
    // "class" is taken out of a copy, because the document itself is shared by all the render
    // threads and must not change under them.
    nlohmann::json body = recipe;
    body.erase("class");
    r = tune ? MusicGenerator::Render(name, body, kSampleRate, path) : Synth::Render(name, body, kSampleRate, path);
    if (!r.ok()) return r;
    r.clip.soundClass = *soundClass;
    ClipLevel::Normalize(r.clip.samples, r.clip.sampleRate, r.clip.loopable, mix.Target(*soundClass), mix.truePeak);
    // Peaks are measured after levelling; taken earlier, they would describe the samples at their
    // old loudness.
    r.clip.MeasurePeaks();
    return r;
}

namespace {

// The "loudness" and "mix" parts of the file; the first problem goes to `error`.
MixSettings ReadMix(JsonReader& top) {
    MixSettings m;
    JsonReader loudness = top.Object("loudness");
    loudness.AllowOnly({"truePeak", "classes", "comment"});
    m.truePeak = loudness.Number("truePeak", m.truePeak, -20.0f, 0.0f);
    JsonReader classes = loudness.Object("classes");
    classes.AllowOnly({"music", "weapon", "chicken", "interface", "jingle"});
    for (SoundClass c : kSoundClasses) {
        // Every class has to be listed: an omitted one is reported here, and Load stops on that
        // error before any clip is read or made.
        if (!classes.Has(SoundClassName(c))) classes.Fail(SoundClassName(c), "the class's loudness in LUFS");
        m.loudness[SoundClassIndex(c)] = classes.Number(SoundClassName(c), m.Target(c), -60.0f, -6.0f);
    }
    JsonReader mix = top.Object("mix");
    mix.AllowOnly({"duck", "effects", "comment"});
    JsonReader duck = mix.Object("duck");
    duck.AllowOnly({"by", "down", "hold", "back"});
    m.duckDecibels = duck.Number("by", m.duckDecibels, -40.0f, 0.0f);
    m.duckDown = duck.Number("down", m.duckDown, 0.0f, 5.0f);
    m.duckHold = duck.Number("hold", m.duckHold, 0.0f, 5.0f);
    m.duckBack = duck.Number("back", m.duckBack, 0.0f, 10.0f);
    JsonReader effects = mix.Object("effects");
    effects.AllowOnly({"ceiling", "release"});
    m.effectsCeiling = effects.Number("ceiling", m.effectsCeiling, -20.0f, 0.0f);
    m.effectsRelease = effects.Number("release", m.effectsRelease, 1.0f, 200.0f);
    return m;
}

// Clips are independent, so they render on all cores; tunes go first because they take longest.
void RenderAll(std::vector<Job>& jobs, const MixSettings& mix) {
    // Comparing the two bools with > puts true first, so tunes move to the front and clips of the
    // same kind keep their order.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return a.recipe->contains("tracks") > b.recipe->contains("tracks");
    });
    // Each increment hands out an index once, so no two threads write the same job and the results
    // need no lock.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            jobs[i].result = AudioLibrary::Render(jobs[i].name, *jobs[i].recipe, mix);
    };
    // With 12 cores, 30 jobs get 8 threads and 3 jobs get 3. `jobs` must not be empty, since the
    // upper bound would then be 0, below the lower one, which std::clamp forbids; Load refuses an
    // empty "clips" beforehand.
    const std::size_t threads = std::clamp<std::size_t>(UsableCores(), 1, std::min<std::size_t>(8, jobs.size()));
    std::vector<std::jthread> pool;
    // Counting starts at 1 because the calling thread works too. The pool is declared after `next`
    // and `work`, so its threads are joined before those go away, and all results are complete on
    // return.
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
}

}  // namespace

std::string AudioLibrary::Load(const std::filesystem::path& file) {
    nlohmann::json doc;
    if (std::string error = DataFile::Parse(file, doc); !error.empty()) return error;
    return Load(doc, file.string());
}

std::string AudioLibrary::Load(const nlohmann::json& document, std::string_view source) {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    JsonReader top(document, "", error);
    top.AllowOnly({"loudness", "mix", "clips"});
    JsonReader clips = top.RequiredObject("clips");
    if (clips.ok() && clips.Keys().empty()) clips.Fail("", "an object of named clip recipes");
    // The settings come from the document even when the clips are read back, as a stored set is
    // written with clips alone.
    const MixSettings mix = ReadMix(top);
    if (!error.empty()) return fmt::format("{}: {}", source, error);

    // The parsed document is written out again for the key, so a change of whitespace in the file
    // keeps the stored set valid, while a changed value makes a new one.
    const std::uint64_t key = ClipCache::KeyFor(document.dump());
    ClipSource from = ClipSource::Made;
    // Reading into a local set keeps clips_ intact on a miss; a set whose clip count differs from
    // the recipes' counts as a miss too.
    if (ClipCache::ClipSet kept; ClipCache::Read(key, kept, &from) && kept.size() == clips.node().size()) {
        clips_ = std::move(kept);
        mix_ = mix;
        key_ = key;
        lastLoadSource_ = from;
        lastLoadSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return {};
    }

    std::vector<Job> jobs;
    for (auto it = clips.node().begin(); it != clips.node().end(); ++it) jobs.push_back({it.key(), &*it, {}});
    RenderAll(jobs, mix);
    // RenderAll reordered the jobs; sorting by name makes the reported error the first by name,
    // whichever thread met it.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.name < b.name; });
    for (const Job& job : jobs)
        if (!job.result.ok()) return fmt::format("{}: {}", source, job.result.error);

    // From here nothing can be refused any more; clearing ends the life of the clips that Find
    // handed out before.
    clips_.clear();
    for (Job& job : jobs) clips_.emplace(job.name, std::move(job.result.clip));
    mix_ = mix;
    key_ = key;
    // Set outright, because `from` may name a stored set that was read but passed over for its
    // clip count.
    lastLoadSource_ = ClipSource::Made;
    ClipCache::Write(key, clips_);
    lastLoadSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return {};
}

void AudioLibrary::LoadOrFatal(const std::filesystem::path& file) {
    const std::string error = Load(file);
    if (!error.empty()) Debug::Fatal(error);
    Debug::DevLog(fmt::format("Made or read back {} sounds in {:.0f} ms", clips_.size(), lastLoadSeconds_ * 1000.0));
}

std::string AudioLibrary::WriteSet(const std::filesystem::path& file) const {
    // key_ belongs to a set only after a successful load, so an empty library has nothing to write
    // under it.
    if (clips_.empty()) return fmt::format("{}: no sounds are loaded to write", file.string());
    if (!ClipFile::Write(file, key_, clips_)) return fmt::format("{}: cannot be written", file.string());
    return {};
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
