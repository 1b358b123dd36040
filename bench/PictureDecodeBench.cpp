// Decoding a 1920 x 1080 PNG and JPEG through the sprite pipeline (TSprite::decodeFile with the
// picture loader current, as the picture cache does) beside the bare libpng / libjpeg decode of
// the same file. The "ratio" counter is pipeline time over bare time (goal: under 1.3).
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/Graphics.h"
#include "graphics/GraphicsPictureLoader.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/RendererGuard.h"
#include "graphics/Sprite.h"

namespace {

// Compares two ways of decoding one generated picture. decodeBeside makes a renderer current, has
// a writer put the picture into a temporary directory, and then in each iteration runs the bare
// library decode and the sprite pipeline on that file, adding up their times separately. Both
// writers draw their pixels from channel, so the PNG and the JPEG start from the same image.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A fresh directory for the bench's pictures, removed at the end.
class TTempDir {
public:
    TTempDir() {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable string,
        // which then holds the real directory name.
        std::string pattern = (std::filesystem::temp_directory_path() / "picturebench.XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TTempDir() {
        // With an error code, remove_all reports file system errors through it instead of throwing
        // out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::uint8_t channel(int x, int y, int c) {
    // The product is formed before the shift, and the mask wraps the sum into a byte. For x = 100,
    // y = 50, c = 0 it is 300 + 250 + 78 = 628, which becomes 116.
    return std::uint8_t((x * (3 + c) + y * (5 - c) + (x * y >> 6)) & 0xFF);
}

std::string writePng(const TTempDir& directory) {
    TPixelBuffer frame;
    frame.setPacked(kWidth, kHeight, 3);
    frame.redFirst = true;
    frame.allocatePixels();
    for (int y = 0; y < kHeight; ++y) {
        // writePixel answers where the next pixel goes, so p moves along the row, and getRow sets
        // it anew for the following one.
        std::uint8_t* p = frame.getRow(y);
        for (int x = 0; x < kWidth; ++x)
            p = frame.writePixel(p, channel(x, y, 0), channel(x, y, 1), channel(x, y, 2), 255);
    }
    TSprite sprite;
    sprite.fromSnapshot(frame);
    sprite.setTransparent(TPoint{-1, -1});
    const std::string name = directory.file("frame.png");
    sprite.saveAsPng(name);
    return name;
}

std::string writeJpeg(const TTempDir& directory) {
    const std::string name = directory.file("frame.jpg");
    std::FILE* file = std::fopen(name.c_str(), "wb");
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager must be in place before the compressor is created, because creation
    // already reports through it. The standard one ends the process on a fatal error.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality follows,
    // since the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(kWidth * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = channel(x, y, c);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing flushes the remaining compressed data to the file, so it has to come before the
    // file is closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return name;
}

void barePng(const std::string& name) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_file(&image, name.c_str());
    // The format is chosen between the two read calls: the first fills in the size, and
    // PNG_IMAGE_SIZE needs both. Three bytes a pixel make 1920 * 1080 * 3 = 6220800 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    benchmark::DoNotOptimize(pixels.data());
}

void bareJpeg(const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    // The output dimensions are valid once decompression has started, so the buffer can't be sized
    // earlier.
    std::vector<std::uint8_t> pixels(std::size_t(info.output_width) * info.output_components *
                                     info.output_height);
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, which ends the loop and gives the row's
        // offset: row 2 starts at 2 * 1920 * 3 = 11520.
        JSAMPROW rows[] = {pixels.data() +
                           std::size_t(info.output_scanline) * info.output_width * info.output_components};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    benchmark::DoNotOptimize(pixels.data());
}

void pipeline(const std::string& name) {
    // Declared before the sprite, the guard outlives it, so the loader is still current while the
    // sprite is destroyed.
    const auto decoding = TRendererGuard::pictureLoader();
    TSprite sprite;
    sprite.setPath(TFilePath(name));
    sprite.setRect(TRect{-1, -1, -1, -1});
    // A failure is printed but doesn't stop the run, so a ratio that comes with this message
    // doesn't describe a full decode.
    if (!sprite.decodeFile()) std::fprintf(stderr, "decode failed: %s\n", name.c_str());
    benchmark::DoNotOptimize(sprite.getPicture().pixels());
}

template <std::string (*Write)(const TTempDir&), void (*Bare)(const std::string&)>
void decodeBeside(benchmark::State& state) {
    // The renderer is declared before the guard that points to it, so it is destroyed after the
    // guard.
    TRecordingGraphics renderer;
    const TRendererGuard current(&renderer);
    TTempDir directory;
    const std::string name = Write(directory);
    using TClock = std::chrono::steady_clock;
    TClock::duration bare{};
    TClock::duration ours{};
    for (auto _ : state) {
        const auto start = TClock::now();
        Bare(name);
        const auto middle = TClock::now();
        pipeline(name);
        ours += TClock::now() - middle;
        bare += middle - start;
    }
    // This is a ratio of totals, not a mean of ratios: 100 ms bare and 120 ms in the pipeline give
    // 1.2. The framework's own time covers both decodes together.
    state.counters["ratio"] = double(ours.count()) / double(bare.count());
}

BENCHMARK_TEMPLATE(decodeBeside, writePng, barePng)
    ->Name("PngPipelineBesideLibpng")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(decodeBeside, writeJpeg, bareJpeg)
    ->Name("JpegPipelineBesideLibjpeg")
    ->Unit(benchmark::kMillisecond);

}  // namespace
