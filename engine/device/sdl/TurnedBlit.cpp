/*
 * Draws a scaled, flipped and turned picture by walking the target's pixels and mapping each one
 * back into the source. Draw settles what it need not or cannot draw, then sets up that mapping
 * and the blending step put, which both of its paths share. An upright, unscaled placement on
 * whole pixels takes texels one to one; everything else goes through the loop that mixes four
 * texels, with Within narrowing each row first. Both paths hand InBands a function that draws a
 * range of rows, and no row depends on another.
 */
#include "engine/device/sdl/TurnedBlit.h"

#include <algorithm>
#include <cmath>

#include "engine/device/sdl/RowBands.h"

namespace engine::sdl {
namespace {

// Divides by 255 with rounding and no division, for products of two bytes: 128 * 255 is 32640 and
// gives 128.
std::uint32_t Div255(std::uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// The x range of a row where a sample coordinate s0 + ds * x lies in (-1, size): there at
// least one of its two nearest texels is inside the picture.
void Within(double s0, double ds, int size, double& lo, double& hi) {
    if (std::fabs(ds) < 1e-12) {
        // The coordinate is constant along the row, so the row is wholly in or wholly out. The
        // range 1 to 0 is empty, and a further call can only narrow it.
        if (!(s0 > -1 && s0 < size)) lo = 1, hi = 0;
        return;
    }
    // With s0 = -3, ds = 0.5 and size = 10 the range runs from x = 4 to 26. A negative ds yields
    // the ends in reverse, hence the swap.
    double a = (-1 - s0) / ds, b = (size - s0) / ds;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

}  // namespace

bool TurnedBlit::Draw(SDL_Surface* target, const SDL_Rect& clip) const {
    // True also covers the cases with nothing to draw; false is kept for a format it cannot write
    // or a failed lock.
    if (!target || !pixels || width <= 0 || height <= 0) return true;
    const Uint32 format = target->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    if (box.w <= 0 || box.h <= 0 || mod.a == 0) return true;
    SDL_Rect area{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &clip, &area)) return true;

    const double rad = degrees * M_PI / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    // The turned rectangle's bounds limit the rows.
    double top = 1e30, bottom = -1e30;
    for (const auto& [cx, cy] : {std::pair{box.x, box.y}, std::pair{box.x + box.w, box.y},
                                 std::pair{box.x, box.y + box.h}, std::pair{box.x + box.w, box.y + box.h}}) {
        const double ry = s * (cx - pivot.x) + c * (cy - pivot.y) + pivot.y;
        top = std::min(top, ry);
        bottom = std::max(bottom, ry);
    }
    const int y0 = std::max(area.y, static_cast<int>(std::floor(top)) - 1);
    const int y1 = std::min(area.y + area.h - 1, static_cast<int>(std::ceil(bottom)) + 1);

    // A target pixel's centre (px, py) comes from the box point turned back about the pivot,
    // then from the picture's texels: sample coordinates su, sv, affine in px and py.
    const double scaleX = width / static_cast<double>(box.w), scaleY = height / static_cast<double>(box.h);
    const double signX = flipX ? -1 : 1, signY = flipY ? -1 : 1;
    // These must stay the x derivatives of sampleAt, flips included, since the row loop steps by
    // them instead of calling it for each pixel.
    const double dsuDx = c * scaleX * signX, dsvDx = -s * scaleY * signY;  // per pixel along a row
    auto sampleAt = [&](double px, double py, double& su, double& sv) {
        const double rx = px - pivot.x, ry = py - pivot.y;
        double u = (pivot.x + c * rx + s * ry - box.x) * scaleX;
        double v = (pivot.y - s * rx + c * ry - box.y) * scaleY;
        if (flipX) u = width - u;
        if (flipY) v = height - v;
        // Texel i has its centre at i + 0.5, so a whole su falls exactly on a texel.
        su = u - 0.5;
        sv = v - 0.5;
    };

    const bool hasAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    const bool modded = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    const std::uint32_t fullAlpha = opaque ? 0xff000000u : 0u;
    auto texel = [&](int i, int j) -> std::uint32_t {
        // As unsigned, a negative index becomes huge and fails the same test. The clear texels
        // outside the picture make its edges fade out smoothly.
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(width) ||
            static_cast<unsigned>(j) >= static_cast<unsigned>(height))
            return 0;
        return pixels[static_cast<std::ptrdiff_t>(j) * pitch + i] | fullAlpha;
    };

    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    // Blends a pixel of alpha `alpha` and premultiplied colour over the target's.
    auto put = [&](std::uint32_t& out, std::uint32_t alpha, std::uint32_t pr, std::uint32_t pg, std::uint32_t pb) {
        if (modded) {
            // Premultiplied colour takes the modulating alpha as well as the modulating colour, or
            // it would be too bright for its reduced alpha.
            pr = Div255(Div255(pr * mod.r) * mod.a);
            pg = Div255(Div255(pg * mod.g) * mod.a);
            pb = Div255(Div255(pb * mod.b) * mod.a);
            alpha = Div255(alpha * mod.a);
        }
        // Rounding can leave a colour above its alpha; capped, the sum below cannot pass 255 and
        // spill into the next channel.
        pr = std::min(pr, alpha);
        pg = std::min(pg, alpha);
        pb = std::min(pb, alpha);
        const std::uint32_t d = out, keep = 255 - alpha;
        const std::uint32_t da = hasAlpha ? alpha + Div255((d >> 24) * keep) : 255;
        out = (da << 24) | ((pr + Div255(((d >> 16) & 0xff) * keep)) << 16) |
              ((pg + Div255(((d >> 8) & 0xff) * keep)) << 8) | (pb + Div255((d & 0xff) * keep));
    };
    const double turns = degrees / 360.0;
    // Whole turns such as 360 or -720 count as upright too.
    if (turns == std::floor(turns) && !flipX && !flipY && box.w == static_cast<float>(width) &&
        box.h == static_cast<float>(height) && box.x == std::floor(box.x) && box.y == std::floor(box.y)) {
        // Upright and unscaled (a fading splat): each texel lands on one pixel.
        const int left = static_cast<int>(box.x), topRow = static_cast<int>(box.y);
        const int xa = std::max(area.x, left), xb = std::min(area.x + area.w, left + width);
        const int ya = std::max(area.y, topRow), yb = std::min(area.y + area.h, topRow + height);
        InBands(ya, yb, static_cast<double>(xb - xa) * (yb - ya), [&](int from, int to) {
            for (int y = from; y < to; ++y) {
                auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
                // Shifted by left so that the target's x indexes it: with left = 100, in[100] is
                // the row's first texel.
                const std::uint32_t* in = pixels + static_cast<std::ptrdiff_t>(y - topRow) * pitch - left;
                for (int x = xa; x < xb; ++x) {
                    const std::uint32_t p = in[x] | fullAlpha, alpha = p >> 24;
                    if (alpha == 0) continue;
                    if (alpha == 255 && !modded) {
                        out[x] = p;
                        continue;
                    }
                    put(out[x], alpha, Div255(((p >> 16) & 0xff) * alpha), Div255(((p >> 8) & 0xff) * alpha),
                        Div255((p & 0xff) * alpha));
                }
            }
        });
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        return true;
    }
    constexpr double kOne = 65536.0;  // sample coordinates in 16.16 fixed point along a row
    InBands(y0, y1 + 1, static_cast<double>(box.w) * box.h, [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            double su0 = 0, sv0 = 0;
            sampleAt(0.5, y + 0.5, su0, sv0);  // at x = 0
            double lo = area.x, hi = area.x + area.w - 1;
            Within(su0, dsuDx, width, lo, hi);
            Within(sv0, dsvDx, height, lo, hi);
            if (lo > hi) continue;
            // Widened by a pixel against rounding; the loop's own test skips what lies outside.
            const int x0 = std::max(area.x, static_cast<int>(std::floor(lo)) - 1);
            const int x1 = std::min(area.x + area.w - 1, static_cast<int>(std::ceil(hi)) + 1);
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
            // Offset by one texel so the fixed-point values stay positive where they matter.
            auto fu = static_cast<std::int64_t>(std::llround((su0 + dsuDx * x0 + 1) * kOne));
            auto fv = static_cast<std::int64_t>(std::llround((sv0 + dsvDx * x0 + 1) * kOne));
            // The rounded step is off by at most half a 65536th of a texel, so over 2000 pixels
            // the drift stays below a 64th; each row starts afresh from sampleAt.
            const auto du = static_cast<std::int64_t>(std::llround(dsuDx * kOne));
            const auto dv = static_cast<std::int64_t>(std::llround(dsvDx * kOne));
            const std::int64_t maxU = static_cast<std::int64_t>(width + 1) << 16;
            const std::int64_t maxV = static_cast<std::int64_t>(height + 1) << 16;
            for (int x = x0; x <= x1; ++x, fu += du, fv += dv) {
                // With the offset of one, these bounds are the open ranges (-1, width) and (-1,
                // height) that Within solves for.
                if (fu <= 0 || fv <= 0 || fu >= maxU || fv >= maxV) continue;
                // A su of 2.25 is held as 3.25 * 65536 = 212992, giving ix = 2 and wx = 64, a
                // quarter of the way to the next texel.
                const int ix = static_cast<int>(fu >> 16) - 1, iy = static_cast<int>(fv >> 16) - 1;
                const auto wx = static_cast<std::uint32_t>((fu >> 8) & 0xff);
                const auto wy = static_cast<std::uint32_t>((fv >> 8) & 0xff);
                std::uint32_t p0, p1, p2, p3;
                if (ix >= 0 && iy >= 0 && ix + 1 < width && iy + 1 < height) {
                    const std::uint32_t* t = pixels + static_cast<std::ptrdiff_t>(iy) * pitch + ix;
                    p0 = t[0] | fullAlpha;
                    p1 = t[1] | fullAlpha;
                    p2 = t[pitch] | fullAlpha;
                    p3 = t[pitch + 1] | fullAlpha;
                } else {
                    p0 = texel(ix, iy);
                    p1 = texel(ix + 1, iy);
                    p2 = texel(ix, iy + 1);
                    p3 = texel(ix + 1, iy + 1);
                }
                if (((p0 | p1 | p2 | p3) >> 24) == 0) continue;  // all clear
                if (p0 == p1 && p0 == p2 && p0 == p3) {
                    // Inside a flat area (most of vector art): the texel itself.
                    const std::uint32_t alpha = p0 >> 24;
                    if (alpha == 255 && !modded) {
                        row[x] = p0;
                        continue;
                    }
                    put(row[x], alpha, Div255(((p0 >> 16) & 0xff) * alpha), Div255(((p0 >> 8) & 0xff) * alpha),
                        Div255((p0 & 0xff) * alpha));
                    continue;
                }
                // The weights sum to 65536: wx = 64 and wy = 0 give 49152, 16384, 0 and 0.
                const std::uint32_t w0 = (256 - wx) * (256 - wy), w1 = wx * (256 - wy), w2 = (256 - wx) * wy,
                                    w3 = wx * wy;
                // Weighted by each texel's alpha: a clear texel lends no colour to its neighbours.
                const std::uint32_t a0 = w0 * (p0 >> 24), a1 = w1 * (p1 >> 24), a2 = w2 * (p2 >> 24),
                                    a3 = w3 * (p3 >> 24);
                const std::uint32_t a = a0 + a1 + a2 + a3;  // at most 255 * 65536
                auto channel = [&](int shift) {
                    const std::uint32_t sum = a0 * ((p0 >> shift) & 0xff) + a1 * ((p1 >> shift) & 0xff) +
                                              a2 * ((p2 >> shift) & 0xff) + a3 * ((p3 >> shift) & 0xff);
                    // The shift removes the weights' scale and leaves colour times alpha, so
                    // Div255 yields the premultiplied byte that put expects.
                    return Div255(sum >> 16);  // fits: at most 255 * 255 * 65536
                };
                put(row[x], (a + 32768) >> 16, channel(16), channel(8), channel(0));
            }
        }
    });
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

}  // namespace engine::sdl
