/*
 * Keeps one options object for the whole program, built with its defaults on first use.
 */
#include "game/LaunchOptions.h"

namespace game {

LaunchOptions& LaunchOptions::current() {
    static LaunchOptions options;
    return options;
}

}  // namespace game
