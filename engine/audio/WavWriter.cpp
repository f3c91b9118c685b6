/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, and writes it in
 * one go, replacing an existing file. Success returns an empty string, failure a message naming
 * the file.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// Lowest byte first, as WAV requires, whatever the machine's own byte order.
void Put(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Takes four characters and leaves out the literal's closing zero.
void Put(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::string WavWriter::Write(const std::filesystem::path& file, const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // Counts everything after these first 8 bytes: 1000 samples give 2000 data bytes and 2036
    // here.
    Put(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);  // bytes per second
    Put(out, 2, 2);         // bytes per frame
    Put(out, 16, 2);        // bits per sample
    Put(out, "data");
    Put(out, dataBytes, 4);
    for (float s : clip.samples) {
        // Clamping first keeps peaks above full scale from wrapping to the opposite sign.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put(out, static_cast<std::uint16_t>(v), 2);
    }
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) return fmt::format("{}: cannot open for writing", file.string());
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return f ? std::string() : fmt::format("{}: write failed", file.string());
}

}  // namespace engine
