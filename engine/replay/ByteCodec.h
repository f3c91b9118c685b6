#pragma once
// Bytes in and out for compact files: unsigned varints (seven bits a byte), zigzag for signed
// numbers, fixed-width little-endian words and short strings. The reader never reads past its
// end: a short or malformed input sets failed() and every later read answers 0.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ByteWriter {
public:
    void Unsigned(std::uint64_t v);
    void Signed(std::int64_t v);
    void Byte(std::uint8_t v) { bytes_.push_back(v); }
    void Word32(std::uint32_t v);
    void Word64(std::uint64_t v);
    void Float(float v);
    void Double(double v);
    void String(const std::string& s);
    void Append(std::span<const std::uint8_t> more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t Unsigned();
    std::int64_t Signed();
    std::uint8_t Byte();
    std::uint32_t Word32();
    std::uint64_t Word64();
    float Float();
    double Double();
    /// A string of at most `longest` bytes; a longer one fails the reader.
    std::string String(std::size_t longest);
    /// Marks the input as malformed (a value out of range, say).
    void Fail() { failed_ = true; }
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    std::size_t offset() const { return at_; }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

std::uint64_t ZigZag(std::int64_t v);
std::int64_t UnZigZag(std::uint64_t v);
/// CRC-32 (the common polynomial 0xEDB88320).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace engine
