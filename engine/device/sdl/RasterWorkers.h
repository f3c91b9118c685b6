#pragma once
// Worker threads that rasterise SVG sprites off the main thread. The main thread submits jobs
// and collects finished surfaces; it turns them into textures itself (an SDL renderer belongs
// to the thread that made it). Urgent jobs (the first frame of a scene waits for them) jump
// the queue; the rest are prefetches and replacements drawn as soon as they are done.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

namespace engine::sdl {

class RasterWorkers final {
public:
    struct Job {
        std::string key;
        std::string file;
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        /// Only make sure the raster is kept on disk; nothing is reported back.
        bool diskOnly = false;
    };
    struct Done {
        std::string key;
        std::string file;
        /// Null when the file could not be drawn; `error` says why.
        SDL_Surface* surface = nullptr;
        std::string error;
        bool flipX = false, flipY = false;
        /// Where the raster is to be kept on disk (empty: it is not).
        std::filesystem::path keepAs;
    };

    /// Threads start with the first job.
    explicit RasterWorkers(unsigned threads);
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    void Submit(Job job, bool urgent);
    /// Writes a raster to the disk cache when no job is waiting, then frees it (takes it over).
    void Keep(std::filesystem::path file, SDL_Surface* surface);
    /// Finished jobs (the caller owns their surfaces); with `wait`, blocks until there is one
    /// unless nothing is queued or running, or (with a timeout >= 0) until that many seconds passed.
    std::vector<Done> TakeFinished(bool wait = false, double timeoutSeconds = -1);
    /// Drops queued jobs, waits for running ones and frees every unclaimed surface.
    void Stop();

private:
    void Run();
    /// One queued job or one raster to write, with the lock held on entry and on return.
    void Step(std::unique_lock<std::mutex>& lock);
    bool Fits() const;
    /// Everything queued, done on the calling thread (where there are no threads).
    void RunHere();

    unsigned threadCount_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Job> queue_;
    std::deque<std::pair<std::filesystem::path, SDL_Surface*>> keep_;
    std::vector<Done> done_;
    int running_ = 0;
    std::size_t inHand_ = 0;  // bytes of rasters being made or made and not yet taken
    static constexpr std::size_t kBytesInHand = 4u << 20;
    bool stopping_ = false;
};

}  // namespace engine::sdl
