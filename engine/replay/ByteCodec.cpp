/*
 * Turns numbers and strings into bytes and back, with the read methods undoing the write methods
 * of the same name. The bytes carry no types, so both sides must make their calls in the same
 * order. A failed read is remembered in failed_, so a caller may read several values and check
 * once afterwards.
 */
#include "engine/replay/ByteCodec.h"

#include <array>
#include <bit>
#include <cstring>

namespace engine {

// Keeps small negatives short: 0, -1, 1, -2 become 0, 1, 2, 3. The shift by 63 gives all ones for
// a negative v, which flips the doubled bits.
std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

void ByteWriter::Unsigned(std::uint64_t v) {
    while (v >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(v));
}
void ByteWriter::Signed(std::int64_t v) { Unsigned(ZigZag(v)); }
void ByteWriter::Word32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void ByteWriter::Word64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void ByteWriter::Float(float v) { Word32(std::bit_cast<std::uint32_t>(v)); }
void ByteWriter::Double(double v) { Word64(std::bit_cast<std::uint64_t>(v)); }
void ByteWriter::String(const std::string& s) {
    Unsigned(s.size());
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

std::uint64_t ByteReader::Unsigned() {
    std::uint64_t v = 0;
    // 300 is stored as AC 02 and read as 44 + (2 << 7). The tenth byte, at shift 63, has room for
    // one bit.
    for (int shift = 0; shift < 64; shift += 7) {
        if (failed_ || at_ >= bytes_.size()) {
            failed_ = true;
            return 0;
        }
        const std::uint8_t b = bytes_[at_++];
        if (shift == 63 && b > 1) break;  // more than 64 bits
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return v;
    }
    failed_ = true;
    return 0;
}
std::int64_t ByteReader::Signed() { return UnZigZag(Unsigned()); }
std::uint8_t ByteReader::Byte() {
    if (failed_ || at_ >= bytes_.size()) {
        failed_ = true;
        return 0;
    }
    return bytes_[at_++];
}
std::uint32_t ByteReader::Word32() {
    // All four bytes must be there before one is taken, so a failed read leaves at_ in place.
    if (failed_ || left() < 4) {
        failed_ = true;
        return 0;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[at_++]) << (8 * i);
    return v;
}
std::uint64_t ByteReader::Word64() {
    if (failed_ || left() < 8) {
        failed_ = true;
        return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(bytes_[at_++]) << (8 * i);
    return v;
}
float ByteReader::Float() { return std::bit_cast<float>(Word32()); }
double ByteReader::Double() { return std::bit_cast<double>(Word64()); }
std::string ByteReader::String(std::size_t longest) {
    const std::uint64_t n = Unsigned();
    // Checked before the string is built, so a damaged length cannot reach past the end.
    if (failed_ || n > longest || n > left()) {
        failed_ = true;
        return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<std::size_t>(n));
    at_ += static_cast<std::size_t>(n);
    return s;
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    // Built on the first call; entry i is byte i put through eight shifts, which lets the loop
    // below take a whole byte per step.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace engine
