// One screen change on the texture pages: 1000 and 8000 pictures of mixed sizes placed, all
// freed, and placed again, with the cost per picture placed ("per_picture", in seconds; goal: the
// two within 1.5x of each other, since the search grows with the pictures only by a logarithm);
// and one page filled with 16 x 16 sprites, whose rows cross many overlapping free strips. Both
// report the tree nodes left on the pages.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "graphics/RecordingGraphics.h"
#include "graphics/TexturePages.h"

namespace {

int countNodes(const TRectNode& node) {
    int count = 1;
    for (const TRectNode& child : node.children) count += countNodes(child);
    return count;
}

int countPageNodes(const TTexturePages& pages) {
    int nodes = 0;
    for (int p = 0; p < pages.getPageCount(); ++p) nodes += countNodes(pages.getPage(p).allocator.getRoot());
    return nodes;
}

void placeAll(TTexturePages& pages, const std::vector<std::pair<int, int>>& sizes,
              std::vector<std::unique_ptr<TTiledImage>>& images) {
    for (const auto& size : sizes) {
        images.push_back(std::make_unique<TTiledImage>());
        pages.allocateImage(size.first, size.second, *images.back(), false);
    }
}

void screenChange(benchmark::State& state) {
    const int pictures = int(state.range(0));
    std::mt19937 random(7);
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < pictures; ++i) sizes.emplace_back(8 + int(random() % 300), 8 + int(random() % 200));
    int nodes = 0;
    for (auto _ : state) {
        TRecordingGraphics renderer;
        TTexturePages pages(renderer);
        std::vector<std::unique_ptr<TTiledImage>> images;
        placeAll(pages, sizes, images);
        for (auto& image : images) pages.freeImage(std::move(image));
        images.clear();
        placeAll(pages, sizes, images);
        nodes = countPageNodes(pages);
        state.counters["pages"] = pages.getPageCount();
        pages.freeAll();
    }
    state.counters["nodes"] = nodes;
    state.counters["per_picture"] = benchmark::Counter(
        2.0 * pictures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void smallSpriteFill(benchmark::State& state) {
    constexpr int kSide = 16;
    constexpr int kTiles = (TTexturePages::kPageSize / kSide) * (TTexturePages::kPageSize / kSide);
    int nodes = 0;
    for (auto _ : state) {
        TRecordingGraphics renderer;
        TTexturePages pages(renderer);
        for (int i = 0; i < kTiles; ++i) pages.allocateTile(kSide, kSide, false);
        nodes = countPageNodes(pages);
        state.counters["pages"] = pages.getPageCount();
        pages.freeAll();
    }
    state.counters["nodes"] = nodes;
}

BENCHMARK(screenChange)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(smallSpriteFill)->Unit(benchmark::kMillisecond);

}  // namespace
