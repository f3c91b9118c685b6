// The preferences store opening a damaged save file: it never crashes, it either opens the
// file or moves it aside and starts afresh, and afterwards it always takes a new save.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

// One folder per fuzzing process, on a memory file system where there is one: every run
// writes and syncs a database, and on a disk that would be nearly the whole cost.
const fs::path& WorkFolder() {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("coopshot-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(d, ec);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(WorkFolder(), ignored);
        });
        return d;
    }();
    return dir;
}

void Empty(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    const fs::path& dir = WorkFolder();
    Empty(dir);
    const fs::path file = engine::PreferencesStore::PathInDataDir(dir);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::PreferencesStore store;
        const engine::PreferencesStore::OpenResult opened = store.Open(file);
        if (!opened.ok) std::fprintf(stderr, "%s\n", opened.message.c_str());
        fuzz::Expect(opened.ok, "a damaged file is moved aside and a fresh one opens");
        // Whatever was read can be read, changed and saved.
        static_cast<void>(store.GetInt("Level0Score"));
        static_cast<void>(store.GetFloat("MusicVol", 1.0f));
        store.SetInt("Level0Score", 123);
        store.SetFloat("MusicVol", 0.5f);
        fuzz::Expect(store.Save(), "the opened file takes a save");
    }
    engine::PreferencesStore again;
    fuzz::Expect(again.Open(file).ok, "the saved file opens again");
    fuzz::Expect(again.GetInt("Level0Score") == 123, "the saved value is read back");
    Empty(dir);
    return 0;
}
