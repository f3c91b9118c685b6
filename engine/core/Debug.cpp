#include "engine/core/Debug.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {
#ifdef COOPSHOT_DEV_DEFAULT
bool devBuild = true;
#else
bool devBuild = false;
#endif
bool fatalThrows = false;
Debug::Sink sink;

constexpr const char* kPrefix[] = {"", "warning: ", "error: ", "error: "};

// The log file. Sound synthesis and sprite rasterising run on worker threads, which may log too.
std::mutex logMutex;
std::FILE* logStream = nullptr;
std::filesystem::path logPath;

std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return fmt::format("{}.{:03d}", text, static_cast<int>(ms));
}

void WriteToLogFile(Debug::Level level, std::string_view line) {
    std::lock_guard lock(logMutex);
    if (!logStream) return;
    std::fprintf(logStream, "%s %s%.*s\n", Timestamp().c_str(), kPrefix[static_cast<int>(level)],
                 static_cast<int>(line.size()), line.data());
    // Each line reaches the disk at once: the run this file is wanted for may be about to crash.
    std::fflush(logStream);
}

// How often each warning and error has come so far, and how many of those a written line counted.
struct Repeat {
    Debug::Level level = Debug::Level::Warning;
    std::uint64_t count = 0;
    std::uint64_t written = 0;
};
std::mutex repeatMutex;
std::unordered_map<std::string, Repeat> repeats;
// Lines that differ each time (they carry a number) are not repeats; past this many distinct
// lines the counts start afresh rather than grow without end.
constexpr std::size_t kMaxCountedLines = 4096;

bool IsPowerOfTen(std::uint64_t n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

// The text to write for this occurrence of the line, or nothing while it is a quiet repeat.
std::optional<std::string> Collapsed(Debug::Level level, std::string_view line) {
    if (level != Debug::Level::Warning && level != Debug::Level::Error) return std::string(line);
    std::lock_guard lock(repeatMutex);
    if (repeats.size() >= kMaxCountedLines) repeats.clear();
    Repeat& r = repeats[std::string(line)];
    r.level = level;
    ++r.count;
    if (r.count == 1) {
        r.written = 1;
        return std::string(line);
    }
    if (!IsPowerOfTen(r.count)) return std::nullopt;
    r.written = r.count;
    return fmt::format("{} ({} times so far)", line, r.count);
}

void WriteLine(Debug::Level level, std::string_view line) {
    WriteToLogFile(level, line);
    if (sink) {
        sink(level, std::string(line));
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

void Write(Debug::Level level, std::string_view line) {
    if (const auto text = Collapsed(level, line)) WriteLine(level, *text);
}

std::filesystem::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path{};
}
}  // namespace

bool Debug::isDevelopmentBuild() { return devBuild; }
void Debug::SetDevelopmentBuild(bool on) { devBuild = on; }
void Debug::Log(std::string_view line) { Write(Level::Log, line); }
void Debug::Warning(std::string_view line) { Write(Level::Warning, line); }
void Debug::Error(std::string_view line) { Write(Level::Error, line); }
void Debug::DevLog(std::string_view line) {
    if (devBuild) Write(Level::Log, line);
}
void Debug::Fatal(std::string_view line) {
    Write(Level::Fatal, line);
    if (fatalThrows) throw FatalError{std::string(line)};
    std::exit(kFatalExitCode);
}
void Debug::ReportRepeats() {
    std::vector<std::pair<Level, std::string>> lines;
    {
        std::lock_guard lock(repeatMutex);
        for (const auto& [line, r] : repeats)
            if (r.count > r.written) lines.emplace_back(r.level, fmt::format("{} ({} times in all)", line, r.count));
        repeats.clear();
    }
    std::sort(lines.begin(), lines.end());
    for (const auto& [level, line] : lines) WriteLine(level, line);
}
void Debug::SetSink(Sink s) {
    sink = std::move(s);
    std::lock_guard lock(repeatMutex);
    repeats.clear();
}
void Debug::SetFatalThrows(bool on) { fatalThrows = on; }

std::string Debug::OpenLogFile(const std::filesystem::path& file, std::string_view header) {
    CloseLogFile();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return fmt::format("{}: the log folder cannot be made ({})", file.parent_path().string(), ec.message());
    // "w": the file keeps only this run, so it never grows from run to run.
    std::FILE* stream = std::fopen(file.c_str(), "w");
    if (!stream) return fmt::format("{}: the log file cannot be written", file.string());
    std::lock_guard lock(logMutex);
    logStream = stream;
    logPath = file;
    if (!header.empty()) {
        std::fprintf(logStream, "%s %.*s\n", Timestamp().c_str(), static_cast<int>(header.size()), header.data());
        std::fflush(logStream);
    }
    return {};
}

void Debug::CloseLogFile() {
    std::lock_guard lock(logMutex);
    if (logStream) std::fclose(logStream);
    logStream = nullptr;
    logPath.clear();
}

const std::filesystem::path& Debug::logFile() { return logPath; }

std::filesystem::path Debug::DefaultLogPath() {
    std::filesystem::path state = AbsoluteEnv("XDG_STATE_HOME");
    if (state.empty()) {
        const auto home = AbsoluteEnv("HOME");
        if (home.empty()) return {};
        state = home / ".local" / "state";
    }
    return state / "coopshot" / "coopshot.log";
}

}  // namespace engine
