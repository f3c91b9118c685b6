#include "engine/core/Debug.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
#ifdef COOPSHOT_DEV_DEFAULT
bool devBuild = true;
#else
bool devBuild = false;
#endif
bool fatalThrows = false;
Debug::Sink sink;

void Write(Debug::Level level, std::string_view line) {
    if (sink) {
        sink(level, std::string(line));
        return;
    }
    static constexpr const char* prefix[] = {"", "warning: ", "error: ", "error: "};
    std::fprintf(stderr, "%s%.*s\n", prefix[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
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
    std::exit(1);
}
void Debug::SetSink(Sink s) { sink = std::move(s); }
void Debug::SetFatalThrows(bool on) { fatalThrows = on; }

}  // namespace engine
