/*
 * Creates a uniquely named temporary folder and deletes it recursively on destruction, ignoring
 * removal errors.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace engine::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "coopshot-test-XXXXXX").string();
    // mkdtemp overwrites the trailing X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) path_ = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace engine::testing
