// The input map, through the one data-file reader: any text is either read whole or refused
// with one line, never half-applied.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/InputConfigReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    engine::InputConfig config;
    const std::string error = engine::InputConfigReader::Read(
        std::string_view(reinterpret_cast<const char*>(data), size), "input.json", config);
    if (error.empty()) return 0;
    fuzz::Expect(error.starts_with("input.json: "), "the message starts with the file");
    fuzz::Expect(error.find('\n') == std::string::npos, "the message is one line");
    return 0;
}
