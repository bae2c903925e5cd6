#include "pulvane/body_stl.hpp"

#include "pulvane/geometry_constants.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/messages.hpp"
#include "pulvane/pulley_body.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <numbers>
#include <optional>
#include <set>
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
void addWall(StlWriter& stl, const std::vector<PathPoint>& ring, float bottom, float top) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PathPoint& a = ring[i];
        const PathPoint& b = ring[(i + 1) % ring.size()];
        stl.add({at(a, bottom), at(a, top), at(b, top)});
        stl.add({at(a, bottom), at(b, top), at(b, bottom)});
    }
}

void addWall(StlWriter& stl, const std::vector<PathPoint>& ring, float width) {
    addWall(stl, ring, 0, width);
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

// The corners of a polygon sorted into square cells, so that the corners near a triangle are found
// without walking the whole polygon; a corner cut off is marked and skipped.
class CornerGrid {
  public:
    explicit CornerGrid(const std::vector<PathPoint>& polygon) : alive_(polygon.size(), true) {
        float minX = polygon[0].x, maxX = minX, minY = polygon[0].y, maxY = minY;
        for (const PathPoint& p : polygon) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        originX_ = minX;
        originY_ = minY;
        // About one corner a cell on average.
        const double side = std::max({double{maxX} - minX, double{maxY} - minY, 1e-6});
        columns_ = std::max<std::size_t>(1, static_cast<std::size_t>(std::sqrt(polygon.size())));
        cell_ = side / static_cast<double>(columns_) * (1 + 1e-9);
        cells_.resize(columns_ * columns_);
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            cells_[cellOf(polygon[k].x, polygon[k].y)].push_back(k);
        }
    }

    void remove(std::size_t k) { alive_[k] = false; }
    bool holds(std::size_t k) const { return alive_[k]; }

    // Calls visit(k) for every corner still in the polygon whose cell meets the triangle, row by
    // row over the triangle's extent in that row (a little wider, so that a corner on an edge is
    // never missed); stops at the first visit that returns true, and says whether one did.
    template <typename Visit>
    bool findIn(const PathPoint& a, const PathPoint& b, const PathPoint& c, Visit visit) const {
        const PathPoint corners[] = {a, b, c};
        const double minY = std::min({a.y, b.y, c.y});
        const double maxY = std::max({a.y, b.y, c.y});
        const std::size_t y0 = column(minY - originY_), y1 = column(maxY - originY_);
        for (std::size_t y = y0; y <= y1; ++y) {
            // The row's slab, clamped to the triangle's own height.
            const double low = std::max(minY, originY_ + cell_ * static_cast<double>(y));
            const double high = std::min(maxY, originY_ + cell_ * static_cast<double>(y + 1));
            double left = INFINITY;
            double right = -INFINITY;
            for (int e = 0; e < 3; ++e) {
                const PathPoint& p = corners[e];
                const PathPoint& q = corners[(e + 1) % 3];
                for (double edgeY : {low, high}) {
                    const double py = p.y, qy = q.y;
                    if ((py <= edgeY && edgeY <= qy) || (qy <= edgeY && edgeY <= py)) {
                        const double x = py == qy
                                             ? std::min(double{p.x}, double{q.x})
                                             : p.x + (q.x - double{p.x}) * (edgeY - py) / (qy - py);
                        const double far = py == qy ? std::max(double{p.x}, double{q.x}) : x;
                        left = std::min(left, x);
                        right = std::max(right, far);
                    }
                }
                if (low <= p.y && p.y <= high) {
                    left = std::min(left, double{p.x});
                    right = std::max(right, double{p.x});
                }
            }
            if (left > right) {
                continue;
            }
            const double margin = 1e-6 * (1 + std::fabs(left) + std::fabs(right));
            const std::size_t x0 = column(left - margin - originX_);
            const std::size_t x1 = column(right + margin - originX_);
            for (std::size_t x = x0; x <= x1; ++x) {
                for (std::size_t k : cells_[y * columns_ + x]) {
                    if (alive_[k] && visit(k)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

  private:
    std::size_t column(double offset) const {
        if (!(offset > 0)) {
            return 0;
        }
        return std::min(columns_ - 1, static_cast<std::size_t>(offset / cell_));
    }
    std::size_t cellOf(float x, float y) const {
        return column(double{y} - originY_) * columns_ + column(double{x} - originX_);
    }

    std::vector<bool> alive_;
    std::vector<std::vector<std::size_t>> cells_;
    double originX_ = 0;
    double originY_ = 0;
    double cell_ = 1;
    std::size_t columns_ = 1;
};

// Ear clipping of a simple counter-clockwise polygon: each step cuts off a convex corner whose
// triangle holds no other corner, a well-shaped one while there is one, the first such going
// round from the last cut. Corners on a straight line are cut only when nothing else is left.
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
    CornerGrid grid(polygon);
    // Any other corner still in the polygon inside the corner's triangle (or on its edges) keeps
    // it from being an ear, as long as it stays and the corner keeps its neighbours: the one found
    // is remembered.
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::vector<std::size_t> blocker(polygon.size(), none);
    const auto isBlocked = [&](std::size_t i) {
        if (blocker[i] != none && grid.holds(blocker[i])) {
            return true;
        }
        const PathPoint& a = polygon[previous[i]];
        const PathPoint& b = polygon[i];
        const PathPoint& c = polygon[next[i]];
        blocker[i] = none;
        return grid.findIn(a, b, c, [&](std::size_t k) {
            const PathPoint& p = polygon[k];
            if (k != i && k != next[i] && k != previous[i] && !(p == a) && !(p == b) && !(p == c) &&
                liesInTriangle(p, a, b, c)) {
                blocker[i] = k;
                return true;
            }
            return false;
        });
    };
    // The convex corners, and those of them that are well shaped, in the polygon's order (which
    // cutting corners off keeps), less those known to be blocked: a corner's shape changes only
    // with its neighbours, and a blocked corner comes back when its blocker is cut off.
    std::vector<char> isConvex(polygon.size(), 0);
    std::vector<char> isShapely(polygon.size(), 0);
    std::set<std::size_t> convex;
    std::set<std::size_t> shapely;
    std::vector<std::vector<std::size_t>> blocking(polygon.size());
    const auto offer = [&](std::size_t i) {
        if (isConvex[i] != 0) {
            convex.insert(i);
        }
        if (isShapely[i] != 0) {
            shapely.insert(i);
        }
    };
    const auto sortCorner = [&](std::size_t i) {
        const PathPoint& a = polygon[previous[i]];
        const PathPoint& b = polygon[i];
        const PathPoint& c = polygon[next[i]];
        convex.erase(i);
        shapely.erase(i);
        blocker[i] = none;
        isConvex[i] = cross(a, b, c) > 0 ? 1 : 0;
        isShapely[i] = isConvex[i] != 0 && measureShape(a, b, c) >= wellShaped ? 1 : 0;
        offer(i);
    };
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        sortCorner(k);
    }
    // The first unblocked corner of a set from a corner on (with it or after it), round the
    // polygon once; the blocked ones met leave both sets until their blocker goes.
    const auto findEar = [&](std::set<std::size_t>& corners, std::size_t from,
                             bool includeFrom) -> std::optional<std::size_t> {
        const auto take = [&](std::set<std::size_t>::iterator k) {
            const std::size_t corner = *k;
            if (!isBlocked(corner)) {
                return std::pair{corners.end(), true};
            }
            blocking[blocker[corner]].push_back(corner);
            auto after = corners.erase(k);
            (&corners == &convex ? shapely : convex).erase(corner);
            return std::pair{after, false};
        };
        for (auto k = includeFrom ? corners.lower_bound(from) : corners.upper_bound(from);
             k != corners.end();) {
            const std::size_t corner = *k;
            const auto [after, ear] = take(k);
            if (ear) {
                return corner;
            }
            k = after;
        }
        for (auto k = corners.begin();
             k != corners.end() && (includeFrom ? *k < from : *k <= from);) {
            const std::size_t corner = *k;
            const auto [after, ear] = take(k);
            if (ear) {
                return corner;
            }
            k = after;
        }
        return std::nullopt;
    };
    std::size_t left = polygon.size();
    std::size_t i = 0;
    while (left > 3) {
        // Going round from the last cut: the first well-shaped ear; failing one, the first ear
        // from the next corner on; failing that only straight corners are left: the next one.
        std::optional<std::size_t> ear = findEar(shapely, i, true);
        if (!ear) {
            ear = findEar(convex, i, false);
        }
        const std::size_t cut = ear ? *ear : next[i];
        triangles.push_back({polygon[previous[cut]], polygon[cut], polygon[next[cut]]});
        grid.remove(cut);
        convex.erase(cut);
        shapely.erase(cut);
        for (std::size_t freed : blocking[cut]) {
            if (grid.holds(freed) && blocker[freed] == cut) {
                blocker[freed] = none;
                offer(freed);
            }
        }
        blocking[cut].clear();
        next[previous[cut]] = next[cut];
        previous[next[cut]] = previous[cut];
        sortCorner(previous[cut]);
        sortCorner(next[cut]);
        i = previous[cut];
        --left;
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

using Triangle = std::array<PathPoint, 3>;

// The face between a clockwise outer ring and a clockwise inner ring (or the axis alone), cut at
// the given pairs of corners into pieces that ear clipping triangulates; counter-clockwise
// triangles, piece after piece.
std::vector<Triangle> triangulateAnnulus(const std::vector<PathPoint>& outer,
                                         const std::vector<std::size_t>& outerCuts,
                                         const std::vector<PathPoint>& inner,
                                         const std::vector<std::size_t>& innerCuts) {
    std::vector<Triangle> triangles;
    for (std::size_t t = 0; t < outerCuts.size(); ++t) {
        const std::size_t from = outerCuts[t];
        const std::size_t to = outerCuts[(t + 1) % outerCuts.size()];
        // Clockwise: along the outer ring, in to the inner ring, back along it, out again.
        std::vector<PathPoint> piece;
        for (std::size_t i = from;; i = (i + 1) % outer.size()) {
            piece.push_back(outer[i]);
            if (i == to) {
                break;
            }
        }
        const std::size_t innerFrom = innerCuts[(t + 1) % outerCuts.size()];
        const std::size_t innerTo = innerCuts[t];
        for (std::size_t j = innerFrom;; j = (j + inner.size() - 1) % inner.size()) {
            piece.push_back(inner[j]);
            if (j == innerTo) {
                break;
            }
        }
        std::ranges::reverse(piece);
        std::ranges::copy(clipEars(piece), std::back_inserter(triangles));
    }
    return triangles;
}

// The corners of a ring nearest in angle to the given points.
std::vector<std::size_t> findNearestCorners(const std::vector<PathPoint>& ring,
                                            const std::vector<PathPoint>& points,
                                            const std::vector<std::size_t>& indices) {
    std::vector<std::size_t> nearest;
    for (std::size_t i : indices) {
        nearest.push_back(findNearestInAngle(ring, points[i]));
    }
    return nearest;
}

// The top and bottom faces between the clockwise outline and the inner ring (the bore, clockwise
// too, or the axis alone), cut tooth by tooth into pieces that ear clipping triangulates.
void addFaces(StlWriter& stl, const Ring& outlineRing, std::int16_t toothCount,
              const std::vector<PathPoint>& inner, float width) {
    const std::vector<std::size_t> middles = findToothMiddles(outlineRing, toothCount);
    for (const auto& [a, b, c] :
         triangulateAnnulus(outlineRing.points, middles, inner,
                            findNearestCorners(inner, outlineRing.points, middles))) {
        stl.add({at(a, width), at(b, width), at(c, width)});
        stl.add({at(a, 0), at(c, 0), at(b, 0)});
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

// One band of a printed pulley between two heights: the toothed band, a flange or the hub.
struct Band {
    std::vector<PathPoint> outer; // clockwise
    std::vector<std::size_t>
        cuts; // where faces against it are cut: tooth middles, or every 10 degrees
    bool toothed = false;
    bool drilled = false; // the hub, with a set screw's hole
    float bottom = 0;
    float top = 0;
};

// Corners enough that a printed circle's facets stay well below a printer's resolution.
constexpr std::size_t circleCorners = 720;

// A clockwise circle of circleCorners corners from +X, cut every 10 degrees.
Band makeCircleBand(double radius, float bottom, float top) {
    Band band;
    for (std::size_t i = 0; i < circleCorners; ++i) {
        const double a = -2 * std::numbers::pi * static_cast<double>(i) / circleCorners;
        band.outer.push_back(
            {static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a))});
        if (i % (circleCorners / 36) == 0) {
            band.cuts.push_back(i);
        }
    }
    band.bottom = bottom;
    band.top = top;
    return band;
}

// How far a band reaches from the axis.
float reachOf(const Band& band) {
    return std::hypot(
        std::ranges::max(band.outer, {}, [](const PathPoint& p) { return std::hypot(p.x, p.y); }).x,
        std::ranges::max(band.outer, {}, [](const PathPoint& p) {
            return std::hypot(p.x, p.y);
        }).y);
}

// The face at a height between a larger band and a smaller one (or the bore), facing up or down,
// cut where the toothed ring wants it cut if there is one.
void addAnnulus(StlWriter& stl, const Band& outer, const std::vector<PathPoint>& inner,
                const Band* innerBand, float z, bool up) {
    std::vector<Triangle> triangles;
    if (innerBand != nullptr && innerBand->toothed) {
        triangles =
            triangulateAnnulus(outer.outer, findNearestCorners(outer.outer, inner, innerBand->cuts),
                               inner, innerBand->cuts);
    } else {
        triangles = triangulateAnnulus(outer.outer, outer.cuts, inner,
                                       findNearestCorners(inner, outer.outer, outer.cuts));
    }
    for (const auto& [a, b, c] : triangles) {
        if (up) {
            stl.add({at(a, z), at(b, z), at(c, z)});
        } else {
            stl.add({at(a, z), at(c, z), at(b, z)});
        }
    }
}

// A set screw's hole along +X through a hub's wall: the wall's rings keep their corners, and a
// window of them around +X, a little wider and higher than the hole, is filled by a fan between
// its border and the hole's edge on that cylinder; the hole's own wall joins the two edges.
struct SetScrewHole {
    double radius = 0;
    double centre = 0; // Z of the axis
    double reach = 0;  // half the window's height
};

using Vertex3 = std::array<double, 3>;

Vertex toVertex(const Vertex3& v) {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

// A facet whose normal points along `outward`, whichever way round it was given.
void addFacing(StlWriter& stl, const Vertex3& a, const Vertex3& b, const Vertex3& c,
               const Vertex3& outward) {
    const Vertex3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const Vertex3 v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const Vertex3 n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                    u[0] * v[1] - u[1] * v[0]};
    if (n[0] * outward[0] + n[1] * outward[1] + n[2] * outward[2] >= 0) {
        stl.add({toVertex(a), toVertex(b), toVertex(c)});
    } else {
        stl.add({toVertex(a), toVertex(c), toVertex(b)});
    }
}

// The corners of a ring within the window's angle of +X.
bool inWindow(const PathPoint& p, double halfAngle) {
    return std::fabs(std::atan2(double{p.y}, double{p.x})) <= halfAngle;
}

// The hole's edge on a cylinder of the given radius, counter-clockwise seen from outside.
std::vector<Vertex3> traceHoleEdge(const SetScrewHole& hole, double radius, std::size_t corners) {
    std::vector<Vertex3> edge;
    for (std::size_t k = 0; k < corners; ++k) {
        const double psi = 2 * std::numbers::pi * static_cast<double>(k) / corners;
        const double y = -hole.radius * std::cos(psi);
        edge.push_back(
            {std::sqrt(radius * radius - y * y), y, hole.centre + hole.radius * std::sin(psi)});
    }
    return edge;
}

// One cylinder's wall between two heights with the hole's window left open and filled: `into`
// is +1 where the wall faces away from the axis (the hub), -1 towards it (the bore).
void addDrilledWall(StlWriter& stl, const std::vector<PathPoint>& ring, float bottom, float top,
                    const SetScrewHole& hole, const std::vector<Vertex3>& edge, double into) {
    const double radius = std::hypot(double{ring.front().x}, double{ring.front().y});
    const double halfAngle = std::asin(hole.radius / radius) + (hole.reach - hole.radius) / radius;
    const float low = static_cast<float>(hole.centre - hole.reach);
    const float high = static_cast<float>(hole.centre + hole.reach);
    const auto radial = [into](const PathPoint& p) { return Vertex3{into * p.x, into * p.y, 0}; };
    // The window's height is cut into levels that every column shares, so that its sides have
    // corners all the way and the fan has no long slivers.
    constexpr int windowLevels = 8;
    std::vector<float> levels{bottom};
    for (int k = 0; k <= windowLevels; ++k) {
        levels.push_back(low + (high - low) * static_cast<float>(k) / windowLevels);
    }
    levels.push_back(top);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PathPoint& a = ring[i];
        const PathPoint& b = ring[(i + 1) % ring.size()];
        const Vertex3 out = radial(PathPoint{a.x + b.x, a.y + b.y});
        const bool open = inWindow(a, halfAngle) && inWindow(b, halfAngle);
        for (std::size_t band = 0; band + 1 < levels.size(); ++band) {
            if (open && band > 0 && band + 2 < levels.size()) {
                continue;
            }
            const Vertex3 a0{a.x, a.y, levels[band]}, a1{a.x, a.y, levels[band + 1]};
            const Vertex3 b0{b.x, b.y, levels[band]}, b1{b.x, b.y, levels[band + 1]};
            addFacing(stl, a0, a1, b1, out);
            addFacing(stl, a0, b1, b0, out);
        }
    }
    // The window's border in the turning sense of the hole's edge: from -Y over the top to +Y,
    // down that side, back along the bottom and up the -Y side; the fan joins the two by angle
    // about the hole's axis.
    std::vector<PathPoint> corners;
    std::ranges::copy_if(ring, std::back_inserter(corners),
                         [&](const PathPoint& p) { return inWindow(p, halfAngle); });
    std::ranges::sort(corners, {}, [](const PathPoint& p) { return std::atan2(p.y, p.x); });
    // A ring that is no circle about the axis (or a hole as wide as it) leaves no window.
    if (corners.size() < 2) {
        throw JobRefused(messages::parametersIncorrect);
    }
    std::vector<Vertex3> border;
    for (const PathPoint& p : corners) {
        border.push_back({p.x, p.y, high});
    }
    for (int k = windowLevels - 1; k > 0; --k) {
        border.push_back(
            {corners.back().x, corners.back().y, levels[static_cast<std::size_t>(k) + 1]});
    }
    for (auto p = corners.rbegin(); p != corners.rend(); ++p) {
        border.push_back({p->x, p->y, low});
    }
    for (int k = 1; k < windowLevels; ++k) {
        border.push_back(
            {corners.front().x, corners.front().y, levels[static_cast<std::size_t>(k) + 1]});
    }
    const auto angleAbout = [&](const Vertex3& v) {
        const double a = std::atan2(v[2] - hole.centre, -v[1]);
        return a < 0 ? a + 2 * std::numbers::pi : a;
    };
    const auto startOf = [&](const std::vector<Vertex3>& loop) {
        return static_cast<std::size_t>(std::ranges::min_element(loop, {}, angleAbout) -
                                        loop.begin());
    };
    const std::size_t b0 = startOf(border);
    const std::size_t e0 = startOf(edge);
    std::size_t i = 0;
    std::size_t j = 0;
    const auto at = [](const std::vector<Vertex3>& loop, std::size_t start, std::size_t k) {
        return loop[(start + k) % loop.size()];
    };
    const auto unwrapped = [&](const std::vector<Vertex3>& loop, std::size_t start, std::size_t k) {
        return k >= loop.size() ? 2 * std::numbers::pi + angleAbout(at(loop, start, k))
                                : angleAbout(at(loop, start, k));
    };
    while (i < border.size() || j < edge.size()) {
        const Vertex3 w = at(border, b0, i);
        const Vertex3 h = at(edge, e0, j);
        const Vertex3 out{into * (w[0] + h[0]), into * (w[1] + h[1]), 0};
        const bool stepBorder =
            j >= edge.size() ||
            (i < border.size() && unwrapped(border, b0, i + 1) <= unwrapped(edge, e0, j + 1));
        if (stepBorder) {
            addFacing(stl, w, at(border, b0, i + 1), h, out);
            ++i;
        } else {
            addFacing(stl, w, at(edge, e0, j + 1), h, out);
            ++j;
        }
    }
}

// The hole's own wall between its edge on the hub and its edge on the bore, facing its axis.
void addHoleWall(StlWriter& stl, const SetScrewHole& hole, const std::vector<Vertex3>& outer,
                 const std::vector<Vertex3>& inner) {
    for (std::size_t k = 0; k < outer.size(); ++k) {
        const std::size_t n = (k + 1) % outer.size();
        const Vertex3 towardsAxis{0, -(outer[k][1] + outer[n][1]),
                                  2 * hole.centre - outer[k][2] - outer[n][2]};
        addFacing(stl, outer[k], outer[n], inner[n], towardsAxis);
        addFacing(stl, outer[k], inner[n], inner[k], towardsAxis);
    }
}

// The bands from the bottom up: flanges against the toothed band, the hub beyond the lower one
// (or above a single flange's teeth).
std::vector<Band> stackBands(Band teeth, const PulleyBody& body) {
    const float width = teeth.top;
    const float fh = static_cast<float>(body.flangeHeight);
    const float hh = static_cast<float>(body.hubHeight);
    const bool flanged = body.flangeDiameter > 0;
    const bool hubbed = body.hubDiameter > 0;
    std::vector<Band> bands;
    if (hubbed && !(flanged && body.flangeSides == 1)) {
        const float below = flanged ? -fh : 0;
        bands.push_back(makeCircleBand(body.hubDiameter / 2, below - hh, below));
        bands.back().drilled = body.setScrewDiameter > 0;
    }
    if (flanged) {
        bands.push_back(makeCircleBand(body.flangeDiameter / 2, -fh, 0));
    }
    bands.push_back(std::move(teeth));
    if (flanged && body.flangeSides == 2) {
        bands.push_back(makeCircleBand(body.flangeDiameter / 2, width, width + fh));
    }
    if (hubbed && flanged && body.flangeSides == 1) {
        bands.push_back(makeCircleBand(body.hubDiameter / 2, width, width + hh));
        bands.back().drilled = body.setScrewDiameter > 0;
    }
    return bands;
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

std::string buildPulleyStl(const ToolPaths& paths, std::int16_t toothCount,
                           const PulleyParameters& job, bool includeBore, const PulleyBody& body) {
    if (!body.hasParts()) {
        return buildBodyStl(paths, toothCount, job, includeBore);
    }
    // The toothed band alone must make a body; the parts are checked against it.
    buildBodyStl(paths, toothCount, job, includeBore);
    checkPulleyBody(body, paths, job, includeBore);
    const Ring outline = makeRing(paths.nominalProfile);
    Band teeth;
    teeth.outer = outline.points;
    teeth.cuts = findToothMiddles(outline, toothCount);
    teeth.toothed = true;
    teeth.top = job.toothWidth;
    const std::vector<Band> bands = stackBands(std::move(teeth), body);
    std::vector<PathPoint> bore =
        includeBore ? makeRing(paths.boreCircle).points : std::vector<PathPoint>{PathPoint{0, 0}};
    std::size_t corners = bore.size();
    for (const Band& band : bands) {
        corners += band.outer.size();
    }
    StlWriter stl(4 * corners * bands.size());
    for (const Band& band : bands) {
        if (band.drilled) {
            // Corners enough that the hole is as round as the circles.
            constexpr std::size_t holeCorners = 96;
            const double height = double{band.top} - band.bottom;
            const double radius = body.setScrewDiameter / 2;
            const SetScrewHole hole{radius, (double{band.bottom} + band.top) / 2,
                                    radius + std::min(0.5, (height / 2 - radius) / 2)};
            const auto outerEdge =
                traceHoleEdge(hole, std::hypot(band.outer[0].x, band.outer[0].y), holeCorners);
            const auto innerEdge =
                traceHoleEdge(hole, std::hypot(bore[0].x, bore[0].y), holeCorners);
            addDrilledWall(stl, band.outer, band.bottom, band.top, hole, outerEdge, 1);
            addDrilledWall(stl, bore, band.bottom, band.top, hole, innerEdge, -1);
            addHoleWall(stl, hole, outerEdge, innerEdge);
            continue;
        }
        addWall(stl, band.outer, band.bottom, band.top);
        if (includeBore) {
            // Walked counter-clockwise, as the circle is drawn, the bore's wall faces into the
            // hole.
            addWall(stl, bore, band.bottom, band.top);
        }
    }
    std::ranges::reverse(bore);
    addAnnulus(stl, bands.front(), bore, nullptr, bands.front().bottom, false);
    addAnnulus(stl, bands.back(), bore, nullptr, bands.back().top, true);
    for (std::size_t i = 1; i < bands.size(); ++i) {
        const Band& below = bands[i - 1];
        const Band& above = bands[i];
        // The larger band's face shows between the two rings.
        const bool belowLarger = reachOf(below) > reachOf(above);
        if (belowLarger) {
            addAnnulus(stl, below, above.outer, &above, below.top, true);
        } else {
            addAnnulus(stl, above, below.outer, &below, below.top, false);
        }
    }
    return stl.take();
}

} // namespace pulvane
