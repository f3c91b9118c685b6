// Makes the game's sounds from their recipes when the game is built, into the file the game
// ships beside its data, so that even a first start reads them instead of synthesising them.
//   coopshot_make_sounds RECIPES OUTPUT
#include <cstdio>
#include <string>

#include "engine/audio/AudioLibrary.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RECIPES OUTPUT\n", argc > 0 ? argv[0] : "coopshot_make_sounds");
        return 2;
    }
    // No cache folder and no shipped set: every clip is synthesised from the recipes.
    engine::AudioLibrary library;
    std::string error = library.Load(argv[1]);
    if (error.empty()) error = library.WriteSet(argv[2]);
    if (!error.empty()) {
        std::fprintf(stderr, "coopshot_make_sounds: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
