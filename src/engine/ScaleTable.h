#pragma once

#include <cstdint>
#include <vector>

class TDataRefList;

// A person's size in percent for every pixel row of a screen, interpolated from the PointSize
// of the screen's way points.
class TScaleTable {
public:
    // h rows of 100; none for h <= 0.
    void setHeight(int h);
    // Fills the rows from the way points that give a PointSize (not -1).
    void build(const TDataRefList& wayPoints);
    // The row's percent; 100 outside the rows.
    int16_t scaleAt(int y) const;
    int height() const { return static_cast<int>(rows_.size()); }

private:
    // Rows first to last (both included, within the table) from v, growing by t per row.
    void fill(int first, int last, double v, float t);

    std::vector<int16_t> rows_;
};
