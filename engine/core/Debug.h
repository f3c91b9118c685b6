#pragma once
// Logging in tiers: Log/Warning for everyone, DevLog only in development builds,
// Fatal for broken configuration (one clear line, then exit).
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
    /// Reports a configuration error that the game cannot run without, then exits with code 1.
    [[noreturn]] static void Fatal(std::string_view line);

    /// Tests can capture every line written (level, text); pass nullptr to restore stderr.
    enum class Level { Log, Warning, Error, Fatal };
    using Sink = std::function<void(Level, const std::string&)>;
    static void SetSink(Sink sink);
    /// Fatal throws FatalError instead of exiting while this is on (tests only).
    static void SetFatalThrows(bool on);
};

/// Thrown by Debug::Fatal when SetFatalThrows(true) is in force.
struct FatalError {
    std::string message;
};

}  // namespace engine
