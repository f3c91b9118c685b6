// coopshot: reads the command line and runs the game it asks for.
#include "app/CommandLine.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    const app::CommandLine line = app::ParseCommandLine(argc, argv);
    if (line.exitStatus) return *line.exitStatus;
    return app::Run(line.options);
}
