#include "program_meaning.hpp"

#include "pulvane/layer_depths.hpp"

#include <cmath>
#include <cstdio>

namespace rs274 {
namespace {

// The interpreter prints four decimals; our numbers carry seven significant digits.
constexpr double tolerance = 0.0002;
constexpr std::size_t mostDifferences = 5;

using Kind = CanonicalMove::Kind;

CanonicalMove straight(Kind kind, double x, double y, double z) {
    CanonicalMove move;
    move.kind = kind;
    move.x = x;
    move.y = y;
    move.z = z;
    return move;
}

CanonicalMove arcAboutAxis(double x, double y, double z) {
    CanonicalMove move = straight(Kind::Arc, x, y, z);
    move.rotation = 1;
    return move;
}

std::vector<float> layerHeights(float layerDepth, float fullDepth) {
    std::vector<float> heights;
    pulvane::forEachLayerHeight(layerDepth, fullDepth, [&](float z) { heights.push_back(z); });
    heights.push_back(-fullDepth); // the last layer, always cut at the full depth
    return heights;
}

void addContour(std::vector<CanonicalMove>& moves, const PulleyJobMeaning& job,
                const std::vector<pulvane::PathPoint>& contour) {
    const pulvane::PathPoint start = contour.front();
    moves.push_back(straight(Kind::Traverse, start.x, start.y, job.safeHeight));
    moves.push_back(straight(Kind::Traverse, start.x, start.y, job.plungeHeight));
    for (const float z : layerHeights(job.layerDepth, job.toothWidth)) {
        moves.push_back(straight(Kind::Feed, start.x, start.y, z));
        for (std::size_t i = 1; i < contour.size(); ++i) {
            moves.push_back(straight(Kind::Feed, contour[i].x, contour[i].y, z));
        }
    }
    moves.push_back(straight(Kind::Traverse, contour.back().x, contour.back().y, job.safeHeight));
}

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Traverse:
        return "STRAIGHT_TRAVERSE";
    case Kind::Feed:
        return "STRAIGHT_FEED";
    case Kind::Arc:
        return "ARC_FEED";
    }
    return "?";
}

std::string describe(const CanonicalMove& move) {
    char text[200];
    if (move.kind == Kind::Arc) {
        std::snprintf(text, sizeof text,
                      "ARC_FEED to (%.4f, %.4f, %.4f) about (%.4f, %.4f) turn %d", move.x, move.y,
                      move.z, move.centreX, move.centreY, move.rotation);
    } else {
        std::snprintf(text, sizeof text, "%s to (%.4f, %.4f, %.4f)", kindName(move.kind), move.x,
                      move.y, move.z);
    }
    return text;
}

bool near(double a, double b) {
    return std::fabs(a - b) <= tolerance;
}

bool sameMove(const CanonicalMove& a, const CanonicalMove& b) {
    const bool samePlace = a.kind == b.kind && near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
    if (!samePlace || a.kind != Kind::Arc) {
        return samePlace;
    }
    return near(a.centreX, b.centreX) && near(a.centreY, b.centreY) && a.rotation == b.rotation;
}

} // namespace

std::vector<CanonicalMove> expectedPulleyMoves(const PulleyJobMeaning& job) {
    std::vector<CanonicalMove> moves;
    moves.push_back(straight(Kind::Traverse, 0, 0, job.safeHeight));
    if (job.includeBore) {
        const float r = job.boreRadius - job.toolRadius;
        moves.push_back(straight(Kind::Traverse, r, 0, job.safeHeight));
        moves.push_back(straight(Kind::Traverse, r, 0, job.plungeHeight));
        for (const float z : layerHeights(job.layerDepth, job.toothWidth)) {
            moves.push_back(straight(Kind::Feed, r, 0, z));
            moves.push_back(arcAboutAxis(-r, 0, z));
            moves.push_back(arcAboutAxis(r, 0, z));
        }
        moves.push_back(straight(Kind::Traverse, r, 0, job.safeHeight));
    }
    if (!job.roughing.empty()) {
        addContour(moves, job, job.roughing);
    }
    addContour(moves, job, job.finishing);
    return moves;
}

std::vector<std::string> compareMoves(const std::vector<CanonicalMove>& interpreted,
                                      const std::vector<CanonicalMove>& meant) {
    std::vector<std::string> differences;
    double x = 0;
    double y = 0;
    for (std::size_t i = 0; i < std::min(interpreted.size(), meant.size()); ++i) {
        const CanonicalMove& got = interpreted[i];
        if (got.kind == Kind::Arc) {
            // The arc's own geometry: its radius at the start and at the end must agree.
            const double startRadius = std::hypot(x - got.centreX, y - got.centreY);
            const double endRadius = std::hypot(got.x - got.centreX, got.y - got.centreY);
            if (!near(startRadius, endRadius) && differences.size() < mostDifferences) {
                differences.push_back(got.block + ": arc radius " + std::to_string(startRadius) +
                                      " at its start, " + std::to_string(endRadius) +
                                      " at its end");
            }
        }
        if (!sameMove(got, meant[i]) && differences.size() < mostDifferences) {
            differences.push_back(got.block + ": " + describe(got) + ", meant " +
                                  describe(meant[i]));
        }
        x = got.x;
        y = got.y;
    }
    if (interpreted.size() != meant.size()) {
        differences.push_back(std::to_string(interpreted.size()) + " motions, meant " +
                              std::to_string(meant.size()));
    }
    return differences;
}

std::vector<Segment> engravedSegments(const std::vector<CanonicalMove>& moves,
                                      double engravingDepth) {
    std::vector<Segment> segments;
    CanonicalMove at; // the interpreter starts at the origin
    for (const CanonicalMove& move : moves) {
        if (move.kind == Kind::Feed && near(at.z, engravingDepth) && near(move.z, engravingDepth)) {
            segments.push_back({at.x, at.y, move.x, move.y});
        }
        at = move;
    }
    return segments;
}

std::vector<std::string> compareSegments(const std::vector<Segment>& interpreted,
                                         const std::vector<Segment>& meant) {
    std::vector<std::string> differences;
    const auto text = [](const Segment& s) {
        char buffer[120];
        std::snprintf(buffer, sizeof buffer, "(%.4f, %.4f)-(%.4f, %.4f)", s.fromX, s.fromY, s.toX,
                      s.toY);
        return std::string(buffer);
    };
    for (std::size_t i = 0; i < std::min(interpreted.size(), meant.size()); ++i) {
        const Segment& a = interpreted[i];
        const Segment& b = meant[i];
        const bool same = near(a.fromX, b.fromX) && near(a.fromY, b.fromY) && near(a.toX, b.toX) &&
                          near(a.toY, b.toY);
        if (!same && differences.size() < mostDifferences) {
            differences.push_back("engraved segment " + std::to_string(i + 1) + " " + text(a) +
                                  ", meant " + text(b));
        }
    }
    if (interpreted.size() != meant.size()) {
        differences.push_back(std::to_string(interpreted.size()) + " engraved segments, meant " +
                              std::to_string(meant.size()));
    }
    return differences;
}

} // namespace rs274
