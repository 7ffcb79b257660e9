#include "icon/keypad_icon.hpp"

#include <algorithm>
#include <cmath>

namespace tovik {
namespace {

// Layers in unit coordinates (0..1 across the icon), painted in order, each over the last.
struct Layer {
    double left, top, right, bottom, radius;
    Argb colour;
};

constexpr Argb kOutline = 0xFF101828;
constexpr Argb kBody = 0xFF2850E0;  // blue, and still blue in sixteen colours
constexpr Argb kKeyFrame = 0xFF303030;
constexpr Argb kKey = 0xFFFFFFFF;
constexpr Argb kLitKey = 0xFF00FFFF;   // the highlighted key: cyan ...
constexpr Argb kLitMark = 0xFFFF0000;  // ... with red text

constexpr double kMargin = 0.03;
constexpr double kBodyInset = 0.045;  // outline width
constexpr double kGridLeft = 0.14, kGridTop = 0.14, kGridSize = 0.72;
constexpr int kGridKeys = 3;
constexpr double kKeyGap = 0.06;
constexpr double kFrame = 0.035;

bool inside(const Layer& l, double x, double y) {
    if (x < l.left || x >= l.right || y < l.top || y >= l.bottom) return false;
    const double cx = std::clamp(x, l.left + l.radius, l.right - l.radius);
    const double cy = std::clamp(y, l.top + l.radius, l.bottom - l.radius);
    const double dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= l.radius * l.radius;
}

// Edges on whole pixels, so small sizes stay crisp; only the rounded corners are smoothed.
Layer snapped(Layer l, int size) {
    auto snap = [size](double v) { return std::round(v * size) / size; };
    return {snap(l.left), snap(l.top), snap(l.right), snap(l.bottom), l.radius, l.colour};
}

std::vector<Layer> layers(int size) {
    std::vector<Layer> out{
        {kMargin, kMargin, 1 - kMargin, 1 - kMargin, 0.17, kOutline},
        {kMargin + kBodyInset, kMargin + kBodyInset, 1 - kMargin - kBodyInset,
         1 - kMargin - kBodyInset, 0.13, kBody},
    };
    const double pitch = (kGridSize + kKeyGap) / kGridKeys;
    const double key = pitch - kKeyGap;
    for (int row = 0; row < kGridKeys; ++row) {
        for (int col = 0; col < kGridKeys; ++col) {
            const double l = kGridLeft + col * pitch, t = kGridTop + row * pitch;
            const bool lit = row == 0 && col == kGridKeys - 1;
            out.push_back({l, t, l + key, t + key, 0.03, kKeyFrame});
            out.push_back({l + kFrame, t + kFrame, l + key - kFrame, t + key - kFrame, 0.015,
                           lit ? kLitKey : kKey});
            // A plus sign on the lit key where there are pixels enough to show it.
            if (lit && size >= 24) {
                const double c = l + key / 2, m = t + key / 2, arm = key * 0.3, bar = key * 0.09;
                out.push_back({c - arm, m - bar, c + arm, m + bar, 0, kLitMark});
                out.push_back({c - bar, m - arm, c + bar, m + arm, 0, kLitMark});
            }
        }
    }
    for (Layer& l : out) l = snapped(l, size);
    return out;
}

// "over" compositing of a straight-alpha colour with coverage onto a straight-alpha pixel.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

Rgba over(const Rgba& dst, Argb colour, double coverage) {
    const double a = coverage * ((colour >> 24) / 255.0);
    const double outA = a + dst.a * (1 - a);
    if (outA <= 0) return {};
    auto mix = [&](int shift, double d) {
        return (((colour >> shift) & 0xFF) / 255.0 * a + d * dst.a * (1 - a)) / outA;
    };
    return {mix(16, dst.r), mix(8, dst.g), mix(0, dst.b), outA};
}

Argb pack(const Rgba& p) {
    auto byte = [](double v) {
        return static_cast<Argb>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return byte(p.a) << 24 | byte(p.r) << 16 | byte(p.g) << 8 | byte(p.b);
}

}  // namespace

std::vector<Argb> renderKeypadIcon(int size) {
    // Each layer's coverage of a pixel from an n x n grid of samples: smooth edges at any size.
    constexpr int kSamples = 4;
    const std::vector<Layer> picture = layers(size);
    std::vector<Argb> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba p;
            for (const Layer& layer : picture) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        hits += inside(layer, (x + (sx + 0.5) / kSamples) / size,
                                       (y + (sy + 0.5) / kSamples) / size);
                    }
                }
                if (hits > 0) p = over(p, layer.colour, hits / double(kSamples * kSamples));
            }
            pixels[static_cast<std::size_t>(y) * size + x] = pack(p);
        }
    }
    return pixels;
}

}  // namespace tovik
