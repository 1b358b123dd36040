#include "engine/ScaleTable.h"

#include <algorithm>
#include <utility>

#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

constexpr int kNoSize = -1;
constexpr int16_t kUnscaled = 100;
constexpr double kSmallest = 1;
constexpr double kLargest = 200;

// (row, size) of every way point that gives a size, ascending by row; of several on one row
// the first in list order.
std::vector<std::pair<int, int>> sizedRows(const TDataRefList& wayPoints) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < wayPoints.count(); ++i) {
        const TDataRef& point = wayPoints.at(i);
        const int size = point.getInt(XmlId::PointSize);
        if (size != kNoSize) pairs.emplace_back(point.getPoint(XmlId::PointPosition).y, size);
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                pairs.end());
    return pairs;
}

float slope(const std::pair<int, int>& a, const std::pair<int, int>& b) {
    return static_cast<float>(b.second - a.second + 1) / static_cast<float>(b.first - a.first + 1);
}

}  // namespace

void TScaleTable::setHeight(int h) {
    rows_.assign(h > 0 ? static_cast<size_t>(h) : 0, kUnscaled);
}

void TScaleTable::build(const TDataRefList& wayPoints) {
    const std::vector<std::pair<int, int>> pairs = sizedRows(wayPoints);
    if (pairs.empty()) {
        std::fill(rows_.begin(), rows_.end(), kUnscaled);
        return;
    }
    if (pairs.size() == 1) {
        // A single size is used as it is, only kept a valid scale.
        const int size = std::clamp(pairs[0].second, 1, static_cast<int>(INT16_MAX));
        std::fill(rows_.begin(), rows_.end(), static_cast<int16_t>(size));
        return;
    }
    // Accumulated in double: a single-precision sum drifts below the sizes the points give.
    float t = slope(pairs[0], pairs[1]);
    fill(0, pairs[1].first, pairs[0].second - pairs[0].first * static_cast<double>(t), t);
    for (size_t j = 2; j < pairs.size(); ++j) {
        t = slope(pairs[j - 1], pairs[j]);
        fill(pairs[j - 1].first, pairs[j].first, pairs[j - 1].second, t);
    }
    fill(pairs.back().first, height() - 1, pairs.back().second, t);
}

void TScaleTable::fill(int first, int last, double v, float t) {
    // Rows above the table are stepped over at once, rows below it not at all.
    if (first < 0) {
        v += -static_cast<double>(first) * t;
        first = 0;
    }
    last = std::min(last, height() - 1);
    for (int row = first; row <= last; ++row, v += t) {
        const double clamped = std::clamp(v, kSmallest, kLargest);
        rows_[static_cast<size_t>(row)] = static_cast<int16_t>(clamped);
    }
}

int16_t TScaleTable::scaleAt(int y) const {
    return y >= 0 && y < height() ? rows_[static_cast<size_t>(y)] : kUnscaled;
}
