// A run of the game killed at any moment must leave the last saved values readable.
// The child process plays the game and is killed; the parent is the next start.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// ---- A pass-through SQLite file layer that kills the process at its Nth write, sync or
// truncate. A write that is hit is torn: half of it reaches the file first.
int killAtEvent = -1;  // -1: never
int eventCount = 0;
sqlite3_vfs* realVfs = nullptr;
sqlite3_io_methods shimMethods;

struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

bool ReachedKillPoint() { return killAtEvent >= 0 && ++eventCount >= killAtEvent; }

int ShimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* r = Real(f);
    if (ReachedKillPoint()) {
        r->pMethods->xWrite(r, data, amount / 2, offset);
        ::kill(::getpid(), SIGKILL);
    }
    return r->pMethods->xWrite(r, data, amount, offset);
}
int ShimSync(sqlite3_file* f, int flags) {
    if (ReachedKillPoint()) ::kill(::getpid(), SIGKILL);
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int ShimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (ReachedKillPoint()) ::kill(::getpid(), SIGKILL);
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int ShimClose(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int ShimRead(sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), d, n, o); }
int ShimFileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int ShimLock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int ShimUnlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int ShimReserved(sqlite3_file* f, int* o) { return Real(f)->pMethods->xCheckReservedLock(Real(f), o); }
int ShimControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int ShimSector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int ShimDevice(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShimShmMap(sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), pg, sz, ext, p);
}
int ShimShmLock(sqlite3_file* f, int off, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), off, n, flags);
}
void ShimShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShimShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }

int ShimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    file->pMethods = shim->real->pMethods ? &shimMethods : nullptr;
    return rc;
}

// Makes the shim the default file layer of this process (called in the child only).
void InstallShim() {
    static sqlite3_vfs shim;
    realVfs = sqlite3_vfs_find(nullptr);
    shim = *realVfs;
    shim.zName = "killshim";
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
    shim.xOpen = ShimOpen;
    shimMethods = {};
    shimMethods.iVersion = 2;  // up to the shared-memory calls WAL needs; no memory mapping
    shimMethods.xClose = ShimClose;
    shimMethods.xRead = ShimRead;
    shimMethods.xWrite = ShimWrite;
    shimMethods.xTruncate = ShimTruncate;
    shimMethods.xSync = ShimSync;
    shimMethods.xFileSize = ShimFileSize;
    shimMethods.xLock = ShimLock;
    shimMethods.xUnlock = ShimUnlock;
    shimMethods.xCheckReservedLock = ShimReserved;
    shimMethods.xFileControl = ShimControl;
    shimMethods.xSectorSize = ShimSector;
    shimMethods.xDeviceCharacteristics = ShimDevice;
    shimMethods.xShmMap = ShimShmMap;
    shimMethods.xShmLock = ShimShmLock;
    shimMethods.xShmBarrier = ShimShmBarrier;
    shimMethods.xShmUnmap = ShimShmUnmap;
    sqlite3_vfs_register(&shim, 1);
}

struct ChildOutcome {
    bool killed = false;
    int exitCode = -1;
};

// Runs `play` in a child process that ends with _exit (no destructors, like a crash) unless
// a kill point stops it first.
ChildOutcome RunChild(const std::function<int()>& play) {
    pid_t pid = fork();
    if (pid == 0) _exit(play());
    int status = 0;
    waitpid(pid, &status, 0);
    ChildOutcome out;
    out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
    return out;
}

class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        void* mem = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mem, MAP_FAILED);
        secondSaveDone = static_cast<int*>(mem);
        *secondSaveDone = 0;
    }
    void TearDown() override { munmap(secondSaveDone, sizeof(int)); }

    fs::path file() const { return dir / "coopshot.db"; }

    // The next start: the file must open as ours, not be moved aside as damaged.
    void ReadBack(PreferencesStore& store) {
        auto result = store.Open(file());
        ASSERT_TRUE(result.ok) << result.message;
        ASSERT_TRUE(result.movedAside.empty()) << result.message;
    }

    TempDir dir;
    int* secondSaveDone = nullptr;  // shared with the child: set once its second Save returned
};

TEST_F(CrashSafety, ExitBetweenSetAndSaveLosesOnlyTheUnsavedChange) {
    ChildOutcome child = RunChild([&] {
        auto* store = new PreferencesStore();  // never destroyed, as in a crash
        if (!store->Open(file()).ok) return 2;
        store->SetInt("A", 1);
        if (!store->Save()) return 3;
        store->SetInt("B", 2);
        store->SetInt("A", 9);
        return 0;
    });
    ASSERT_EQ(child.exitCode, 0);
    PreferencesStore store;
    ReadBack(store);
    EXPECT_EQ(store.GetInt("A"), 1);
    EXPECT_FALSE(store.HasKey("B"));
}

// The kill lands on the Nth file operation after the first save: the second save's journal
// writes (1, 2), its commit sync (3), then the closing store folding the journal back into the
// file (4 to 12); at 13 the run ends normally.
class KilledMidSave : public CrashSafety, public ::testing::WithParamInterface<int> {};

TEST_P(KilledMidSave, LeavesEitherTheOldOrTheNewValuesWhole) {
    ChildOutcome child = RunChild([&] {
        InstallShim();
        {
            PreferencesStore store;
            if (!store.Open(file()).ok) return 2;
            for (int i = 0; i < 40; ++i) store.SetInt("Old" + std::to_string(i), i);
            store.SetInt("A", 1);
            if (!store.Save()) return 3;
            killAtEvent = GetParam();
            for (int i = 0; i < 40; ++i) store.SetInt("Old" + std::to_string(i), -i - 1);
            store.SetInt("A", 2);
            store.SetInt("B", 2);
            store.DeleteKey("Old0");
            if (!store.Save()) return 4;
            *secondSaveDone = 1;
        }
        return 0;
    });
    ASSERT_TRUE(child.killed || child.exitCode == 0) << "child exit code " << child.exitCode;
    if (GetParam() <= 2) {
        EXPECT_TRUE(child.killed) << "the kill point was never reached";
    }

    PreferencesStore store;
    ReadBack(store);
    const bool newValues = store.GetInt("A") == 2;
    if (*secondSaveDone) {
        EXPECT_TRUE(newValues) << "a save that returned true was lost";
    }
    EXPECT_EQ(store.HasKey("B"), newValues);
    EXPECT_EQ(store.HasKey("Old0"), !newValues);
    for (int i = 1; i < 40; ++i) {
        EXPECT_EQ(store.GetInt("Old" + std::to_string(i)), newValues ? -i - 1 : i) << "a half-applied save, key " << i;
    }
    // And the file takes new saves afterwards.
    store.SetInt("C", 3);
    EXPECT_TRUE(store.Save());
}

INSTANTIATE_TEST_SUITE_P(KillPoints, KilledMidSave, ::testing::Range(1, 14),
                         [](const auto& test) { return "KilledAtFileEvent" + std::to_string(test.param); });

}  // namespace
}  // namespace engine
