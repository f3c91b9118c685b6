/*
 * Measures how strong each frequency band of a clip is at evenly spaced moments. Levels first
 * works out which FFT bins each row covers, then for each column weights the samples around that
 * moment with the window, runs Fft on them and keeps the strongest bin per row. RowFrequency and
 * FrequencyRow are the two directions of one logarithmic axis, so a change to one needs the
 * matching change in the other.
 */
#include "engine/audio/Spectrogram.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace engine {
namespace {

constexpr std::size_t kWindow = 1024;

// Transforms in place; the length must be a power of two, as kWindow is. The first loop puts the
// values in bit-reversed order (of 8 values, 1 trades places with 4), so the butterflies below can
// join ever longer halves without a second buffer.
void Fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2.0f * std::numbers::pi_v<float> / static_cast<float>(len);
        const std::complex<float> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> w(1.0f, 0.0f);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<float> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

float Spectrogram::RowFrequency(int row, int rows) {
    // A single row has no span to divide and shows lowestHz.
    const float u = rows > 1 ? 1.0f - static_cast<float>(row) / static_cast<float>(rows - 1) : 0.0f;
    return lowestHz * std::pow(highestHz / lowestHz, u);
}

int Spectrogram::FrequencyRow(float hz, int rows) {
    const float u = std::log(hz / lowestHz) / std::log(highestHz / lowestHz);
    return std::clamp(static_cast<int>(std::lround((1.0f - u) * static_cast<float>(rows - 1))), 0, rows - 1);
}

std::vector<float> Spectrogram::Levels(const AudioClip& clip, int columns, int rows) {
    std::vector<float> out(static_cast<std::size_t>(columns * rows), -120.0f);
    if (clip.samples.empty() || columns <= 0 || rows <= 0) return out;
    std::vector<float> window(kWindow);
    float sum = 0.0f;
    for (std::size_t i = 0; i < kWindow; ++i) {
        window[i] = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kWindow);
        sum += window[i];
    }
    const float rate = static_cast<float>(clip.sampleRate);
    const float binHz = rate / kWindow;
    // Each row takes the strongest bin between its edges (at least its nearest bin).
    std::vector<std::pair<std::size_t, std::size_t>> bins(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        // Edges are geometric means with the neighbouring rows, halfway on the logarithmic axis;
        // the outermost rows end at their own frequency.
        const float hi = std::sqrt(RowFrequency(r, rows) * RowFrequency(std::max(0, r - 1), rows));
        const float lo = std::sqrt(RowFrequency(r, rows) * RowFrequency(std::min(rows - 1, r + 1), rows));
        const auto centre = static_cast<std::size_t>(std::lround(RowFrequency(r, rows) / binHz));
        // At 44100 Hz a bin is about 43 Hz wide, so the 50 Hz bottom row has its centre at bin 1
        // while ceil(lo / binHz) gives 2; the minimum keeps bin 1, so no row is left without a
        // bin.
        const std::size_t from = std::min(centre, static_cast<std::size_t>(std::ceil(lo / binHz)));
        const std::size_t to = std::max(centre, static_cast<std::size_t>(std::floor(hi / binHz)));
        bins[static_cast<std::size_t>(r)] = {std::min(from, kWindow / 2), std::min(to, kWindow / 2)};
    }
    std::vector<std::complex<float>> frame(kWindow);
    const auto n = static_cast<std::ptrdiff_t>(clip.samples.size());
    for (int c = 0; c < columns; ++c) {
        const auto centre =
            static_cast<std::ptrdiff_t>((static_cast<double>(c) + 0.5) / columns * static_cast<double>(n));
        for (std::size_t i = 0; i < kWindow; ++i) {
            const std::ptrdiff_t at =
                centre - static_cast<std::ptrdiff_t>(kWindow / 2) + static_cast<std::ptrdiff_t>(i);
            // Window positions before the clip's start or past its end count as silence.
            frame[i] = {at >= 0 && at < n ? clip.samples[static_cast<std::size_t>(at)] * window[i] : 0.0f, 0.0f};
        }
        Fft(frame);
        for (int r = 0; r < rows; ++r) {
            float strongest = 0.0f;
            for (std::size_t b = bins[static_cast<std::size_t>(r)].first; b <= bins[static_cast<std::size_t>(r)].second;
                 ++b)
                strongest = std::max(strongest, std::abs(frame[b]));
            // A full-scale sine centred on a bin has magnitude sum / 2 there, so 2 / sum brings it
            // to 1, or 0 dB. The 1e-7 floor holds silence at -140 dB instead of minus infinity.
            out[static_cast<std::size_t>(c * rows + r)] = 20.0f * std::log10(std::max(1e-7f, 2.0f * strongest / sum));
        }
    }
    return out;
}

}  // namespace engine
