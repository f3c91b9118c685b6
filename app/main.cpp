// coopshot: reads the command line and runs the game it asks for.
#include "app/CommandLine.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    const app::CommandLine line = app::ParseCommandLine(argc, argv);
    return app::FinishOutput(line.exitStatus ? *line.exitStatus : app::Run(line.options));
}
