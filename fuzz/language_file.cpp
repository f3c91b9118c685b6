// The language file: any bytes either parse into a table or give one error line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fuzz/FuzzSupport.h"
#include "game/i18n/Lang.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::unordered_map<std::string, std::string> table;
    for (const char* language : {"English", "Dutch"}) {
        const game::Lang::ParseResult result = game::Lang::Parse(xml, "languages.xml", language, table);
        fuzz::Expect(result.error.empty() || table.empty(), "a failed parse leaves an empty table");
        fuzz::Expect(result.found || table.empty(), "a missing language leaves an empty table");
    }
    return 0;
}
