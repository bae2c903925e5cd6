/*
 * Fits a glyph's strokes to a point limit on the font's integer grid. fitGlyph scales every point
 * from the data box to grid units, then tries tolerances 0, kToleranceStep, twice that and so on.
 * Each try simplifies every stroke with the Ramer–Douglas–Peucker recursion of simplifyPolyline
 * and keepFarthest, rounds it with roundOnGrid and counts the result with countPoints. The first
 * try that fits is returned with its tolerance, so a glyph that already fits keeps tolerance 0.
 */
#include "fontgen/glyph_fitting.hpp"

#include "support/error.hpp"
#include "support/rounding.hpp"

#include <cmath>
#include <string>

namespace fontgen {
namespace {

// Measures the distance from p to the closed segment ab; t is clamped to [0,1], so a point beyond
// an end is measured to that end. For p=(3,4), a=(0,0), b=(2,0): t=6/4=1.5, clamped to 1, gives
// hypot(1,4)≈4.12. A zero-length segment falls back to the distance to a.
double distanceToSegment(const DataPoint& p, const DataPoint& a, const DataPoint& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0) {
        return std::hypot(p.x - a.x, p.y - a.y);
    }
    double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Between two kept points, marks the point farthest from the chord and recurses on both halves
// while that distance exceeds the tolerance. Because the test is strict, tolerance 0 still drops
// points lying exactly on the chord.
void keepFarthest(const DataStroke& line, std::size_t first, std::size_t last, double tolerance,
                  std::vector<bool>& keep) {
    if (last <= first + 1) {
        return;
    }
    std::size_t farthest = first;
    double farthestDistance = -1;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double distance = distanceToSegment(line[i], line[first], line[last]);
        if (distance > farthestDistance) {
            farthest = i;
            farthestDistance = distance;
        }
    }
    if (farthestDistance > tolerance) {
        keep[farthest] = true;
        keepFarthest(line, first, farthest, tolerance, keep);
        keepFarthest(line, farthest, last, tolerance, keep);
    }
}

DataPoint scaleToGrid(const DataPoint& point) {
    return {point.x / kDataUnitsPerGridUnit, (point.y - kDataOriginY) / kDataUnitsPerGridUnit};
}

GridStroke roundOnGrid(const DataStroke& line) {
    GridStroke stroke;
    for (const DataPoint& point : line) {
        const GridPoint rounded{support::toInt32(point.x), support::toInt32(point.y)};
        // Consecutive points that round to the same grid point are merged, so no zero move is
        // emitted inside a stroke.
        if (stroke.empty() || !(stroke.back() == rounded)) {
            stroke.push_back(rounded);
        }
    }
    // A stroke whose points all rounded together keeps two equal points, so it is still drawn as a
    // dot and stays at the two-point floor the limit check assumes.
    if (stroke.size() == 1) {
        stroke.push_back(stroke.front());
    }
    return stroke;
}

std::vector<GridStroke> placeOnGrid(const std::vector<DataStroke>& scaled, double tolerance) {
    std::vector<GridStroke> strokes;
    strokes.reserve(scaled.size());
    for (const DataStroke& line : scaled) {
        strokes.push_back(roundOnGrid(simplifyPolyline(line, tolerance)));
    }
    return strokes;
}

} // namespace

// Counts one per stroke point, plus one for the closing move to the advance that formatShapeBody
// adds to every glyph.
int countPoints(const std::vector<GridStroke>& strokes) {
    std::size_t points = 1;
    for (const GridStroke& stroke : strokes) {
        points += stroke.size();
    }
    return static_cast<int>(points);
}

DataStroke simplifyPolyline(const DataStroke& line, double tolerance) {
    if (line.size() < 3) {
        return line;
    }
    std::vector<bool> keep(line.size(), false);
    keep.front() = true;
    keep.back() = true;
    // With tolerance 0.5, the middle point of (0,0),(1,1),(2,0) lies 1 from the chord (0,0)-(2,0)
    // and is kept. The middle point of (0,0),(1,0.2),(2,0) lies 0.2 away and is dropped.
    keepFarthest(line, 0, line.size() - 1, tolerance, keep);
    DataStroke kept;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (keep[i]) {
            kept.push_back(line[i]);
        }
    }
    return kept;
}

FittedGlyph fitGlyph(const std::vector<DataStroke>& strokes, int limit) {
    std::vector<DataStroke> scaled;
    scaled.reserve(strokes.size());
    for (const DataStroke& line : strokes) {
        if (line.empty()) {
            throw support::Error(support::ErrorKind::InvalidArgument, "a stroke without points");
        }
        DataStroke onGrid;
        for (const DataPoint& point : line) {
            onGrid.push_back(scaleToGrid(point));
        }
        scaled.push_back(std::move(onGrid));
    }
    // Two points a stroke is as far as simplification goes.
    if (2 * static_cast<long long>(strokes.size()) + 1 > limit) {
        throw support::Error(support::ErrorKind::InvalidArgument,
                             std::to_string(strokes.size()) + " strokes cannot fit in " +
                                 std::to_string(limit) + " points");
    }
    // Raising the tolerance step by step returns the smallest tried tolerance that fits. With a
    // positive step, the tolerance eventually exceeds every deviation and each stroke shrinks to
    // its end points, which the check above has shown to fit.
    for (int step = 0;; ++step) {
        const double tolerance = step * kToleranceStep;
        std::vector<GridStroke> placed = placeOnGrid(scaled, tolerance);
        if (countPoints(placed) <= limit) {
            return {std::move(placed), tolerance};
        }
    }
}

} // namespace fontgen
