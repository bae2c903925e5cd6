#include "pulvane/body_stl.hpp"

#include "pulvane/geometry_constants.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/messages.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

namespace pulvane {
namespace {

struct Vertex {
    float x, y, z;
};
using Facet = std::array<Vertex, 3>;

// A closed contour as a ring of distinct points: the repeated last point goes, and so do points
// that rounding to 0.01 mm made equal to their neighbour (they would make facets without area).
struct Ring {
    std::vector<PathPoint> points;
    std::vector<std::size_t> positions; // of each contour entry in points
};

Ring makeRing(std::span<const PathPoint> contour) {
    Ring ring;
    ring.points.reserve(contour.size());
    for (const PathPoint& p : contour.first(contour.size() - 1)) {
        if (ring.points.empty() || !(p == ring.points.back())) {
            ring.points.push_back(p);
        }
        ring.positions.push_back(ring.points.size() - 1);
    }
    while (ring.points.size() > 1 && ring.points.back() == ring.points.front()) {
        ring.points.pop_back();
        std::ranges::replace(ring.positions, ring.points.size(), std::size_t{0});
    }
    return ring;
}

constexpr float fullTurn = 2 * std::numbers::pi_v<float>;

float polarAngle(const PathPoint& p) {
    return std::atan2(p.y, p.x);
}

// Binary STL: an 80-byte header, the facet count, then per facet its normal, three vertices and
// two bytes of attributes, all little-endian.
class StlWriter {
  public:
    explicit StlWriter(std::size_t facets) {
        bytes_.reserve(84 + facets * 50);
        bytes_.resize(80, ' ');
        const char title[] = "pulvane pulley body, millimetres";
        std::memcpy(bytes_.data(), title, sizeof(title) - 1);
        appendCount(0);
    }

    void add(const Facet& f) {
        // In double precision: a sliver's normal in single precision can point anywhere.
        const double ux = double{f[1].x} - f[0].x, uy = double{f[1].y} - f[0].y,
                     uz = double{f[1].z} - f[0].z;
        const double vx = double{f[2].x} - f[0].x, vy = double{f[2].y} - f[0].y,
                     vz = double{f[2].z} - f[0].z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        const Vertex n =
            length > 0 ? Vertex{static_cast<float>(nx / length), static_cast<float>(ny / length),
                                static_cast<float>(nz / length)}
                       : Vertex{0, 0, 0};
        appendVertex(n);
        for (const Vertex& corner : f) {
            appendVertex(corner);
        }
        bytes_.append(2, '\0');
        ++facets_;
    }

    std::string take() {
        std::memcpy(bytes_.data() + 80, countBytes(facets_).data(), 4);
        return std::move(bytes_);
    }

  private:
    static std::array<char, 4> countBytes(std::uint32_t count) {
        return {static_cast<char>(count), static_cast<char>(count >> 8),
                static_cast<char>(count >> 16), static_cast<char>(count >> 24)};
    }
    void appendCount(std::uint32_t count) {
        const auto b = countBytes(count);
        bytes_.append(b.data(), b.size());
    }
    void appendFloat(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        appendCount(bits);
    }
    void appendVertex(const Vertex& v) {
        appendFloat(v.x);
        appendFloat(v.y);
        appendFloat(v.z);
    }

    std::string bytes_;
    std::uint32_t facets_ = 0;
};

Vertex at(const PathPoint& p, float z) {
    return {p.x, p.y, z};
}

// The wall along a ring, facing away from the body: outward for the outline, which runs
// clockwise, and into the hole for the bore, which runs counter-clockwise.
void addWall(StlWriter& stl, const std::vector<PathPoint>& ring, float width) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PathPoint& a = ring[i];
        const PathPoint& b = ring[(i + 1) % ring.size()];
        stl.add({at(a, 0), at(a, width), at(b, width)});
        stl.add({at(a, 0), at(b, width), at(b, 0)});
    }
}

double cross(const PathPoint& o, const PathPoint& a, const PathPoint& b) {
    return (double{a.x} - o.x) * (double{b.y} - o.y) - (double{a.y} - o.y) * (double{b.x} - o.x);
}

bool liesInTriangle(const PathPoint& p, const PathPoint& a, const PathPoint& b,
                    const PathPoint& c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Twice the area of a triangle over the square of its longest side: small for slivers, whose
// normals and neighbours fare badly in slicers.
double measureShape(const PathPoint& a, const PathPoint& b, const PathPoint& c) {
    const auto square = [](const PathPoint& p, const PathPoint& q) {
        const double dx = double{p.x} - q.x;
        const double dy = double{p.y} - q.y;
        return dx * dx + dy * dy;
    };
    return cross(a, b, c) / std::max({square(a, b), square(b, c), square(c, a)});
}

// Ear clipping of a simple counter-clockwise polygon: each step cuts off a convex corner whose
// triangle holds no other corner, a well-shaped one while there is one. Corners on a straight
// line are cut only when nothing else is left.
std::vector<std::array<PathPoint, 3>> clipEars(const std::vector<PathPoint>& polygon) {
    constexpr double wellShaped = 0.01;
    std::vector<std::array<PathPoint, 3>> triangles;
    if (polygon.size() < 3) {
        return triangles;
    }
    std::vector<std::size_t> next(polygon.size());
    std::vector<std::size_t> previous(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        next[i] = (i + 1) % polygon.size();
        previous[i] = (i + polygon.size() - 1) % polygon.size();
    }
    const auto isEar = [&](std::size_t i, double leastShape) {
        const PathPoint& a = polygon[previous[i]];
        const PathPoint& b = polygon[i];
        const PathPoint& c = polygon[next[i]];
        if (cross(a, b, c) <= 0 || measureShape(a, b, c) < leastShape) {
            return false;
        }
        for (std::size_t k = next[next[i]]; k != previous[i]; k = next[k]) {
            const PathPoint& p = polygon[k];
            if (!(p == a) && !(p == b) && !(p == c) && liesInTriangle(p, a, b, c)) {
                return false;
            }
        }
        return true;
    };
    std::size_t left = polygon.size();
    std::size_t i = 0;
    std::size_t misses = 0;
    while (left > 3) {
        // A round without a well-shaped ear takes any ear; a second round without one finds only
        // straight corners left, and cuts one of them.
        const double leastShape = misses <= left ? wellShaped : 0;
        if (isEar(i, leastShape) || misses > 2 * left) {
            triangles.push_back({polygon[previous[i]], polygon[i], polygon[next[i]]});
            next[previous[i]] = next[i];
            previous[next[i]] = previous[i];
            i = previous[i];
            --left;
            misses = 0;
        } else {
            i = next[i];
            ++misses;
        }
    }
    triangles.push_back({polygon[previous[i]], polygon[i], polygon[next[i]]});
    return triangles;
}

// Where the faces are cut into pieces, one per tooth: the middle of each tooth's land, where
// each gap of the contour starts, from where a straight line to the bore stays in the body.
std::vector<std::size_t> findToothMiddles(const Ring& outline, std::int16_t toothCount) {
    const std::size_t gapLength = outline.positions.size() / static_cast<std::size_t>(toothCount);
    std::vector<std::size_t> middles;
    for (std::size_t t = 0; t < static_cast<std::size_t>(toothCount); ++t) {
        middles.push_back(outline.positions[t * gapLength]);
    }
    return middles;
}

// The index of the inner ring's point nearest in polar angle to p.
std::size_t findNearestInAngle(const std::vector<PathPoint>& inner, const PathPoint& p) {
    const float angle = polarAngle(p);
    const auto distance = [angle](const PathPoint& q) {
        const float d = std::fabs(polarAngle(q) - angle);
        return std::min(d, fullTurn - d);
    };
    return static_cast<std::size_t>(std::ranges::min_element(inner, {}, distance) - inner.begin());
}

// The top and bottom faces between the clockwise outline and the inner ring (the bore, clockwise
// too, or the axis alone), cut tooth by tooth into pieces that ear clipping triangulates.
void addFaces(StlWriter& stl, const Ring& outlineRing, std::int16_t toothCount,
              const std::vector<PathPoint>& inner, float width) {
    const std::vector<PathPoint>& outline = outlineRing.points;
    const std::vector<std::size_t> middles = findToothMiddles(outlineRing, toothCount);
    std::vector<std::size_t> innerMiddles;
    for (std::size_t m : middles) {
        innerMiddles.push_back(findNearestInAngle(inner, outline[m]));
    }
    for (std::size_t t = 0; t < middles.size(); ++t) {
        const std::size_t from = middles[t];
        const std::size_t to = middles[(t + 1) % middles.size()];
        // Clockwise: along the outline, in to the inner ring, back along it, out again.
        std::vector<PathPoint> piece;
        for (std::size_t i = from;; i = (i + 1) % outline.size()) {
            piece.push_back(outline[i]);
            if (i == to) {
                break;
            }
        }
        const std::size_t innerFrom = innerMiddles[(t + 1) % middles.size()];
        const std::size_t innerTo = innerMiddles[t];
        for (std::size_t j = innerFrom;; j = (j + inner.size() - 1) % inner.size()) {
            piece.push_back(inner[j]);
            if (j == innerTo) {
                break;
            }
        }
        std::ranges::reverse(piece);
        for (const auto& [a, b, c] : clipEars(piece)) {
            stl.add({at(a, width), at(b, width), at(c, width)});
            stl.add({at(a, 0), at(c, 0), at(b, 0)});
        }
    }
}

// With few teeth a gap can reach past the middle of the tooth beside it, into the next gap: the
// outline then crosses itself and bounds no body. Gap 0, the first of the contour's equal parts,
// must keep within half the tooth angle on either side, give or take the 0.01 mm of rounding.
bool gapsOverlap(std::span<const PathPoint> nominal, std::int16_t toothCount) {
    const float halfToothAngle = twoPiApprox / 2 / toothCount;
    const std::size_t gapLength = (nominal.size() - 1) / static_cast<std::size_t>(toothCount);
    return std::ranges::any_of(nominal.first(gapLength), [&](const PathPoint& p) {
        return std::fabs(polarAngle(p)) > halfToothAngle + 0.01f / std::hypot(p.x, p.y);
    });
}

// A ring of at least three points, every coordinate a number: anything less bounds no face.
bool boundsAFace(std::span<const PathPoint> contour) {
    return contour.size() > 3 && std::ranges::all_of(contour, [](const PathPoint& p) {
               return std::isfinite(p.x) && std::isfinite(p.y);
           });
}

} // namespace

std::string buildBodyStl(const ToolPaths& paths, std::int16_t toothCount,
                         const PulleyParameters& job, bool includeBore) {
    if (toothCount < 1 || !boundsAFace(paths.nominalProfile) ||
        (includeBore && !boundsAFace(paths.boreCircle)) || !std::isfinite(job.toothWidth) ||
        gapsOverlap(paths.nominalProfile, toothCount)) {
        throw JobRefused(messages::parametersIncorrect);
    }
    const Ring outline = makeRing(paths.nominalProfile);
    const float width = job.toothWidth;
    if (!includeBore) {
        StlWriter stl(4 * outline.points.size());
        addWall(stl, outline.points, width);
        addFaces(stl, outline, toothCount, {PathPoint{0, 0}}, width);
        return stl.take();
    }
    std::vector<PathPoint> bore = makeRing(paths.boreCircle).points;
    const auto radius = [](const PathPoint& p) { return std::hypot(p.x, p.y); };
    if (!(radius(std::ranges::max(bore, {}, radius)) <
          radius(std::ranges::min(outline.points, {}, radius)))) {
        throw JobRefused(messages::parametersIncorrect);
    }
    StlWriter stl(4 * (outline.points.size() + bore.size()));
    addWall(stl, outline.points, width);
    // Walked counter-clockwise, as the circle is drawn, the bore's wall faces into the hole.
    addWall(stl, bore, width);
    std::ranges::reverse(bore);
    addFaces(stl, outline, toothCount, bore, width);
    return stl.take();
}

} // namespace pulvane
