// Start-up of the real program: from starting the coopshot process to its first presented
// frame (it runs `--scene DeviceCheck --frames 1`, so it presents one frame and exits; the time
// to exit is an upper bound of the time to the first frame), and the process's peak memory.
// Targets: under 300 ms and under 100 MB (medians).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench_startup_first_frame
// The program is the coopshot next to this benchmark, or COOPSHOT_BIN.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

std::string CoopshotPath() {
    if (const char* bin = std::getenv("COOPSHOT_BIN")) return bin;
    std::error_code ec;
    return (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "coopshot").string();
}

struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    int status = -1;
};

Run StartOnce(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Keep the benchmark's table readable: the program's own output goes nowhere.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&files);
        return run;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&files);
    return run;
}

void BM_StartupToFirstFrame(benchmark::State& state, std::string window, bool mute) {
    const std::string program = CoopshotPath();
    std::error_code ec;
    if (!std::filesystem::exists(program, ec)) {
        state.SkipWithError(("no program at " + program + " (build coopshot or set COOPSHOT_BIN)").c_str());
        return;
    }
    // A fresh save folder, as on a first start.
    const auto dataDir = std::filesystem::temp_directory_path() / ("coopshot-startup-" + std::to_string(getpid()));
    std::vector<std::string> args{"--scene", "DeviceCheck", "--frames", "1", "--data-dir", dataDir.string()};
    if (!window.empty()) args.insert(args.end(), {"--window", window});
    if (mute) args.push_back("--mute");
    double peak = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir, ec);
        const Run run = StartOnce(program, args);
        if (run.status != 0) {
            state.SkipWithError(("coopshot exited with status " + std::to_string(run.status)).c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    std::filesystem::remove_all(dataDir, ec);
    state.counters["peak_MB"] = peak;
}

void Startup(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(1)->Repetitions(11)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, default_window, std::string(), false)->Apply(Startup);
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, window_1920x1080, std::string("1920x1080"), false)->Apply(Startup);
// Without the audio device: how much of the start-up is opening it.
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, default_window_mute, std::string(), true)->Apply(Startup);

}  // namespace

BENCHMARK_MAIN();
