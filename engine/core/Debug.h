#pragma once
// Logging in tiers: Log/Warning for everyone, DevLog only in development builds,
// Fatal for broken configuration (one clear line, then exit). Every line can also go, with its
// time, to a log file that holds the last run for bug reports.
//
// A warning or error that comes again word for word (a body gone wrong reports every frame) is
// written the first time, then only at its 10th, 100th, 1000th ... time with the count, and
// ReportRepeats gives the final counts, so a fault repeated every frame cannot fill a disk.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

class Debug final {
public:
    /// Development builds write the diagnostic lines and accept the debug inputs.
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool on);

    static void Log(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    /// Writes the line only in development builds.
    static void DevLog(std::string_view line);
    /// Reports a configuration error that the game cannot run without, then exits with code 2
    /// (as a refused argument does: the game was given something it cannot run with).
    [[noreturn]] static void Fatal(std::string_view line);
    static constexpr int kFatalExitCode = 2;

    /// Writes "<line> (N times in all)" for each warning or error repeated since its last
    /// count was written, and starts counting afresh. Called as the program ends.
    static void ReportRepeats();

    /// Tests can capture every line written (level, text); pass nullptr to restore stderr.
    /// Repeat counts start afresh, so a new listener hears each line's first time.
    enum class Level { Log, Warning, Error, Fatal };
    using Sink = std::function<void(Level, const std::string&)>;
    static void SetSink(Sink sink);
    /// Fatal throws FatalError instead of exiting while this is on (tests only).
    static void SetFatalThrows(bool on);

    /// From now on every line also goes to `file`, stamped with the local time, replacing whatever
    /// an earlier run left there; `header` (if any) is its first line. Answers "" or why the file
    /// cannot be written (lines then go to stderr only).
    static std::string OpenLogFile(const std::filesystem::path& file, std::string_view header = {});
    static void CloseLogFile();
    /// The log file in use, or empty.
    static const std::filesystem::path& logFile();
    /// $XDG_STATE_HOME/coopshot/coopshot.log, else ~/.local/state/coopshot/coopshot.log; empty
    /// when neither variable names an absolute folder.
    static std::filesystem::path DefaultLogPath();
};

/// Thrown by Debug::Fatal when SetFatalThrows(true) is in force.
struct FatalError {
    std::string message;
};

}  // namespace engine
