// The 256-byte save buffer: any bytes read without a fault, and what is read writes back to a
// buffer that reads as the same values again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/core/Achievement.h"
#include "game/core/GameData.h"

namespace {

// The list holds pointers into items, so items must not be resized after construction, and a
// copied Records would still point at the source's achievements.
struct Records {
    std::vector<game::Achievement> items = std::vector<game::Achievement>(game::GameData::kStoredAchievements);
    std::vector<game::Achievement*> list;
    Records() {
        for (auto& a : items) list.push_back(&a);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    Records first;
    game::GameData a = game::GameData::InBufferMode();
    // Only one direction is checked: a refusal must mean too few bytes, while extra bytes beyond
    // the read size are no reason to refuse.
    if (!a.ReadFromBuffer(std::span<const std::uint8_t>(data, size), first.list)) {
        fuzz::Expect(size < game::GameData::kBufferReadSize, "only a short buffer is refused");
        return 0;
    }
    const std::vector<std::uint8_t> written = a.WriteToBuffer(first.list);
    fuzz::Expect(written.size() == game::GameData::kBufferSize, "a written buffer is 256 bytes");
    // Fresh records, so the second read can't pass on values left over from the first.
    Records second;
    game::GameData b = game::GameData::InBufferMode();
    fuzz::Expect(b.ReadFromBuffer(written, second.list), "a written buffer reads back");
    // Compared with the first written buffer, not with the raw input, so the first read may
    // normalise odd bytes but a second round must change nothing.
    fuzz::Expect(b.WriteToBuffer(second.list) == written, "reading and writing again changes nothing");
    for (const game::Achievement& r : second.items) fuzz::Expect(r.progress >= 0, "a count read is never negative");
    return 0;
}
