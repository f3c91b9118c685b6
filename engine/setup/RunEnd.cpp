#include "engine/setup/RunEnd.h"

#include "engine/core/QuitSignal.h"

namespace engine {

int EndRun(Engine& engine, PreferencesStore& store, int status, std::FILE* err) {
    engine.NotifyQuitting();
    // Whatever the last scene changed (settings, achievement progress) reaches the disk. A store
    // that never had a file (no save folder) was reported at start and is not a failure here.
    const bool persistent = store.IsPersistent();
    const bool saved = persistent && store.Save();
    QuitSignal::Finished();
    if (const int sig = QuitSignal::Signal()) {
        std::fprintf(err, "coopshot: stopped by signal %d; %s\n", sig,
                     saved ? "progress saved" : "progress could not be saved");
        return 128 + sig;
    }
    if (persistent && !saved) {
        std::fprintf(err, "coopshot: progress could not be saved to %s\n", store.Path().c_str());
        return kSaveFailedExitCode;
    }
    return status;
}

}  // namespace engine
