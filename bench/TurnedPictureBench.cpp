// The turning disk's one copy a frame: a round, mostly solid picture as large as the disk of a
// 1080 x 1920 window, turned onto the window in bands of rows as the layers paint it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "app/draw/SoftRaster.h"

namespace eggspin {
namespace {

struct RoundPicture {
    std::vector<uint32_t> pixels;
    RasterImage image;
    float extent = 0;

    explicit RoundPicture(int side) : pixels(static_cast<size_t>(side) * static_cast<size_t>(side), 0) {
        image = {pixels.data(), side, side, side, true};
        const float centre = static_cast<float>(side) / 2, radius = centre - 2;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
                if (d > radius) continue;
                // Panels of colour with soft rings, like the disk's paint; its rim half clear.
                const auto a = static_cast<uint32_t>(d > radius - 1 ? 128 : 255);
                const auto panel = static_cast<uint32_t>(std::atan2(y - centre, x - centre) * 4 + 13) * 37u;
                const uint32_t r = (panel * a / 255) & 0xFF, g = ((panel >> 1) + (x & 31)) * a / 255 & 0xFF;
                pixels[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)] =
                    (a << 24) | (r << 16) | (g << 8) | (a / 2);
                extent = std::max(extent, d);
            }
    }
};

void BM_TurnedDisk(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const RoundPicture picture(side);
    constexpr int kWidth = 1080, kHeight = 1920, kBand = 32;
    std::vector<uint32_t> window(static_cast<size_t>(kWidth) * kHeight, 0xFF204060u);
    const RasterImage target{window.data(), kWidth, kHeight, kWidth, true};
    const RectF to{(kWidth - static_cast<float>(side)) / 2, 500, static_cast<float>(side), static_cast<float>(side)};
    const PointF pivot{static_cast<float>(side) / 2, static_cast<float>(side) / 2};
    double degrees = 0;
    for (auto _ : state) {
        degrees += 7.3;
        for (int y = static_cast<int>(to.y); y < static_cast<int>(to.y + to.h); y += kBand)
            SoftRaster::DrawTurned(target, {0, y, kWidth, kBand}, picture.image, to, degrees, pivot, picture.extent);
        benchmark::DoNotOptimize(window.data());
    }
    state.counters["Mpx/s"] =
        benchmark::Counter(static_cast<double>(side) * side * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TurnedDisk)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eggspin
