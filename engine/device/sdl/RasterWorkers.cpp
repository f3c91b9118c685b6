#include "engine/device/sdl/RasterWorkers.h"

#include <chrono>

#include "engine/device/sdl/RasterDiskCache.h"
#include "engine/device/sdl/SpriteRasterCache.h"

namespace engine::sdl {
namespace {
// A page from a plain static host runs on one thread: there the work is done when it is handed in.
#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

std::size_t Bytes(const RasterWorkers::Job& job) {
    return job.diskOnly ? 0 : static_cast<std::size_t>(job.width) * static_cast<std::size_t>(job.height) * 4;
}
}  // namespace

RasterWorkers::RasterWorkers(unsigned threads) : threadCount_(threads < 1 ? 1 : threads) {}

RasterWorkers::~RasterWorkers() { Stop(); }

void RasterWorkers::Submit(Job job, bool urgent) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (urgent)
            queue_.push_front(std::move(job));
        else
            queue_.push_back(std::move(job));
        if (kThreads && threads_.size() < threadCount_ &&
            threads_.size() < queue_.size() + static_cast<std::size_t>(running_))
            threads_.emplace_back([this] { Run(); });
    }
    if (!kThreads) return RunHere();
    wake_.notify_one();
}

void RasterWorkers::Keep(std::filesystem::path file, SDL_Surface* surface) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            SDL_FreeSurface(surface);
            return;
        }
        keep_.emplace_back(std::move(file), surface);
        if (kThreads && threads_.empty()) threads_.emplace_back([this] { Run(); });
    }
    if (!kThreads) return RunHere();
    wake_.notify_one();
}

std::vector<RasterWorkers::Done> RasterWorkers::TakeFinished(bool wait, double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    auto ready = [&] { return !done_.empty() || (queue_.empty() && running_ == 0); };
    if (wait && timeoutSeconds < 0) finished_.wait(lock, ready);
    if (wait && timeoutSeconds >= 0) finished_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), ready);
    std::vector<Done> out;
    out.swap(done_);
    for (const Done& d : out)
        if (d.surface)
            inHand_ -=
                std::min(inHand_, static_cast<std::size_t>(d.surface->h) * static_cast<std::size_t>(d.surface->pitch));
    if (!out.empty()) wake_.notify_all();  // room for the rasters that waited
    return out;
}

void RasterWorkers::Run() {
    // SDL keeps a per-thread error buffer that only its own threads free when they end.
    struct TlsCleanup {
        ~TlsCleanup() { SDL_TLSCleanup(); }
    } cleanup;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || Fits() || !keep_.empty(); });
        if (stopping_) return;
        Step(lock);
    }
}

void RasterWorkers::RunHere() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && (!queue_.empty() || !keep_.empty())) Step(lock);
}

// A raster starts when the ones made and not yet taken leave room for it (or none is in hand):
// a scene's first frame then never holds all its art twice over, as rasters and as textures.
bool RasterWorkers::Fits() const {
    return !queue_.empty() && (!kThreads || inHand_ == 0 || inHand_ + Bytes(queue_.front()) <= kBytesInHand);
}

void RasterWorkers::Step(std::unique_lock<std::mutex>& lock) {
    if (!Fits()) {
        if (keep_.empty()) return;
        // Nothing to draw is waiting (or it waits for room): write a finished raster to disk.
        auto [file, surface] = std::move(keep_.front());
        keep_.pop_front();
        lock.unlock();
        RasterDiskCache::Store(file, surface);
        SDL_FreeSurface(surface);
        lock.lock();
        return;
    }
    Job job = std::move(queue_.front());
    queue_.pop_front();
    if (job.diskOnly) {
        lock.unlock();
        SpriteRasterCache::KeepOnDisk(job.file, job.width, job.height, job.flipX, job.flipY);
        lock.lock();
        return;
    }
    ++running_;
    const std::size_t bytes = Bytes(job);
    inHand_ += bytes;
    lock.unlock();
    Done d{job.key, job.file, nullptr, {}, job.flipX, job.flipY, {}};
    d.surface = SpriteRasterCache::Rasterise(job.file, job.width, job.height, job.flipX, job.flipY, true, &d.keepAs);
    if (!d.surface) d.error = SDL_GetError();
    lock.lock();
    --running_;
    // What it holds now, in place of the estimate.
    inHand_ -= std::min(inHand_, bytes);
    if (d.surface)
        inHand_ += static_cast<std::size_t>(d.surface->h) * static_cast<std::size_t>(d.surface->pitch);
    else
        wake_.notify_all();
    done_.push_back(std::move(d));
    finished_.notify_all();
}

void RasterWorkers::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    threads_.clear();
    std::lock_guard lock(mutex_);
    for (Done& d : done_) SDL_FreeSurface(d.surface);
    done_.clear();
    inHand_ = 0;
    // Rasters not yet written are written now, so a short run still fills the cache.
    for (auto& [file, surface] : keep_) {
        RasterDiskCache::Store(file, surface);
        SDL_FreeSurface(surface);
    }
    keep_.clear();
    stopping_ = false;
}

}  // namespace engine::sdl
