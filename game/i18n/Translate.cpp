/*
 * Routes key lookups through one shared, unowned pointer, which has to be cleared before the
 * object behind it is destroyed.
 */
#include "game/i18n/Translate.h"

namespace game {
namespace {

const TextSource* current = nullptr;

}  // namespace

void SetTextSource(const TextSource* source) { current = source; }

void ClearTextSource(const TextSource* source) {
    if (current == source) current = nullptr;
}

std::string Translate(const std::string& key) { return current ? current->GetString(key) : key; }

}  // namespace game
