/*
 * Turns ImageMagick's output into RGB frames in memory and compares them loosely enough for small
 * shifts and rounding to pass. Reading a file and grabbing a window share one path: a shell
 * command writes a binary pixmap to standard output, which is then parsed. Failure travels as an
 * empty frame, which differingShare counts as wholly different and isDark as not dark.
 */
#include "e2e/Frame.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "support/ShellCommand.h"

namespace {

// The next number of a portable pixmap's header, after blanks and comments; -1 when none.
int headerNumber(const std::string& bytes, std::size_t& at) {
    while (at < bytes.size()) {
        if (bytes[at] == '#') {
            while (at < bytes.size() && bytes[at] != '\n') ++at;
        } else if (std::isspace(static_cast<unsigned char>(bytes[at]))) {
            ++at;
        } else {
            break;
        }
    }
    // -1 stands for no digit seen; max lifts it to 0 at the first digit, so "640" builds 6, 64,
    // 640 while "0" still gives 0.
    int number = -1;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])))
        number = std::max(number, 0) * 10 + (bytes[at++] - '0');
    return number;
}

}  // namespace

TFrame::TFrame(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height * kChannels)) {}

TFrame TFrame::fromPortablePixmap(const std::string& bytes) {
    if (bytes.compare(0, 2, "P6") != 0) return TFrame();
    std::size_t at = 2;
    const int width = headerNumber(bytes, at);
    const int height = headerNumber(bytes, at);
    const int maximum = headerNumber(bytes, at);
    // One blank ends the header.
    ++at;
    // A maximum of 255 means one byte per sample, the only layout the copy below can take.
    if (width <= 0 || height <= 0 || maximum != 255) return TFrame();
    TFrame frame(width, height);
    // The step over the blank may have moved at past the end; min keeps the unsigned subtraction
    // from wrapping to a huge size.
    if (bytes.size() - std::min(bytes.size(), at) < frame.pixels_.size()) return TFrame();
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), frame.pixels_.size(), frame.pixels_.begin());
    return frame;
}

TFrame TFrame::read(const std::string& file) {
    return fromPortablePixmap(commandOutput("convert " + shellQuoted(file) + " -depth 8 ppm:- 2>/dev/null"));
}

TFrame TFrame::grabWindow(const std::string& windowId) {
    return fromPortablePixmap(
        commandOutput("import -window " + shellQuoted(windowId) + " -depth 8 ppm:- 2>/dev/null"));
}

// An empty frame answers false without running the command. The png: prefix fixes the format
// whatever the file's name ends in.
bool TFrame::write(const std::string& file) const {
    std::ostringstream header;
    header << "P6\n" << width_ << " " << height_ << "\n255\n";
    const std::string bytes = header.str() + std::string(pixels_.begin(), pixels_.end());
    return !empty() && commandWithInput("convert ppm:- " + shellQuoted("png:" + file), bytes);
}

// A rectangle that sticks out of the frame gives an empty frame, not a clipped one, unlike blank.
TFrame TFrame::crop(int left, int top, int width, int height) const {
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > width_ || top + height > height_)
        return TFrame();
    TFrame part(width, height);
    for (int y = 0; y < height; ++y)
        std::copy_n(pixel(left, top + y), static_cast<std::size_t>(width * kChannels),
                    &part.pixels_[part.index(0, y)]);
    return part;
}

TFrame TFrame::shrink(int factor) const {
    if (factor <= 0) return TFrame();
    // Division drops leftover columns and rows on the right and at the bottom: 640 x 480 by 4 and
    // 1440 x 1080 by 9 both give 160 x 120.
    TFrame small(width_ / factor, height_ / factor);
    const int area = factor * factor;
    for (int y = 0; y < small.height_; ++y) {
        for (int x = 0; x < small.width_; ++x) {
            int sums[kChannels] = {};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    for (int c = 0; c < kChannels; ++c) sums[c] += pixel(x * factor + dx, y * factor + dy)[c];
            for (int c = 0; c < kChannels; ++c)
                small.pixels_[small.index(x, y) + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(sums[c] / area);
        }
    }
    return small;
}

// The search is clamped to this frame's size but reads the other's pixels, so both must be equally
// large; differingShare checks that first.
bool TFrame::matchesNear(int x, int y, const TFrame& other, int threshold, int reach) const {
    const std::uint8_t* colour = pixel(x, y);
    for (int oy = std::max(0, y - reach); oy <= std::min(height_ - 1, y + reach); ++oy) {
        for (int ox = std::max(0, x - reach); ox <= std::min(width_ - 1, x + reach); ++ox) {
            const std::uint8_t* near = other.pixel(ox, oy);
            bool alike = true;
            for (int c = 0; c < kChannels; ++c) alike &= std::abs(colour[c] - near[c]) <= threshold;
            if (alike) return true;
        }
    }
    return false;
}

double TFrame::unmatchedShare(const TFrame& other, int threshold, int reach) const {
    std::size_t unmatched = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) unmatched += !matchesNear(x, y, other, threshold, reach);
    return static_cast<double>(unmatched) / static_cast<double>(width_ * height_);
}

// Both directions are needed. With a reach of 1, a lone white dot on black goes unnoticed from the
// plain frame, whose pixels all find black nearby; only from the dotted frame does the dot find no
// match.
double TFrame::differingShare(const TFrame& other, int threshold, int reach) const {
    if (width_ != other.width_ || height_ != other.height_ || empty()) return 1.0;
    return std::max(unmatchedShare(other, threshold, reach), other.unmatchedShare(*this, threshold, reach));
}

void TFrame::blank(int left, int top, int width, int height) {
    for (int y = std::max(0, top); y < std::min(height_, top + height); ++y)
        for (int x = std::max(0, left); x < std::min(width_, left + width); ++x)
            std::fill_n(&pixels_[index(x, y)], kChannels, std::uint8_t{0});
}

bool TFrame::isDark(int left, int top, int width, int height, int threshold) const {
    const TFrame part = crop(left, top, width, height);
    // A value equal to the threshold still passes: with 8, a channel of 8 is dark and 9 is not.
    // The check for empty matters because all_of is true of no pixels.
    return !part.empty() && std::all_of(part.pixels_.begin(), part.pixels_.end(),
                                        [threshold](std::uint8_t value) { return value <= threshold; });
}
