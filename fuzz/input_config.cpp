// The input map: any text is either read whole or refused with one message, never half-applied.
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
    const std::string error =
        engine::InputConfigReader::Read(std::string_view(reinterpret_cast<const char*>(data), size), "input.json", config);
    if (!error.empty()) fuzz::Expect(error.find("input.json") != std::string::npos, "the message names the file");
    return 0;
}
