// The replay reader: any bytes are read without a fault; what is refused says so in one line,
// and what is read writes back to bytes that read as the same replay again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/replay/Replay.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    engine::Replay replay;
    const std::string error = engine::ReplayFile::Decode(std::span<const std::uint8_t>(data, size), replay);
    if (!error.empty()) {
        fuzz::Expect(error.find('\n') == std::string::npos, "a refusal is one line");
        fuzz::Expect(replay == engine::Replay{}, "a refused file leaves the replay alone");
        return 0;
    }
    const auto written = engine::ReplayFile::Encode(replay);
    engine::Replay again;
    fuzz::Expect(engine::ReplayFile::Decode(written, again).empty(), "a written replay reads back");
    fuzz::Expect(again == replay, "reading what was written gives the same replay");
    fuzz::Expect(engine::ReplayFile::Encode(again) == written, "writing again changes nothing");
    return 0;
}
