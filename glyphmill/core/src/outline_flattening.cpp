#include "glyphmill/outline_flattening.hpp"

#include "support/error.hpp"
#include "support/rounding.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace glyphmill {
namespace {

[[noreturn]] void refuseContour() {
    throw support::Error(support::ErrorKind::InvalidArgument, "字形的轮廓无效");
}

FlatPoint midpoint(const FlatPoint& a, const FlatPoint& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

double secondDifference(const FlatPoint& a, const FlatPoint& b, const FlatPoint& c) {
    return std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y);
}

// The steps a curve needs: a polynomial curve cut into n equal parameter steps stays within
// max|B''| / (8 n^2) of its chords (the interpolation error of a C2 function over a step h is at
// most h^2/8 max|f''|). A quadratic's B'' is 2(p0 - 2p1 + p2); a cubic's is at most
// 6 max(|p0 - 2p1 + p2|, |p1 - 2p2 + p3|).
double stepsFor(double maxSecondDerivative, double tolerance) {
    return std::max(1.0, std::ceil(std::sqrt(maxSecondDerivative / (8 * tolerance))));
}

// One contour as straight, quadratic and cubic pieces from its first on-curve point (or, with
// none, from the point implied between its last and first control points), back to it.
class ContourWalker {
  public:
    virtual ~ContourWalker() = default;
    void walk(const std::vector<OutlinePoint>& contour) {
        if (contour.empty()) {
            return;
        }
        const auto onCurve = std::ranges::find_if(
            contour, [](const OutlinePoint& p) { return p.kind == OutlinePointKind::OnCurve; });
        const std::size_t n = contour.size();
        std::size_t first = 0;
        FlatPoint start;
        if (onCurve != contour.end()) {
            first = static_cast<std::size_t>(onCurve - contour.begin());
            start = pointOf(contour[first]);
        } else if (std::ranges::all_of(contour, [](const OutlinePoint& p) {
                       return p.kind == OutlinePointKind::Quadratic;
                   })) {
            start = midpoint(pointOf(contour[n - 1]), pointOf(contour[0]));
            first = n - 1;
        } else {
            refuseContour();
        }
        begin(start);
        current_ = start;
        for (std::size_t k = 1; k <= n; ++k) {
            const OutlinePoint& raw = contour[(first + k) % n];
            if (raw.kind != OutlinePointKind::OnCurve) {
                control(raw);
            }
            // The walk ends on the start itself, an implied one included.
            if (k == n) {
                finish(start);
            } else if (raw.kind == OutlinePointKind::OnCurve) {
                finish(pointOf(raw));
            }
        }
        if (quadratic_ || !cubics_.empty()) {
            refuseContour();
        }
    }

  protected:
    virtual void begin(const FlatPoint& start) = 0;
    virtual void line(const FlatPoint& to) = 0;
    virtual void quadratic(const FlatPoint& from, const FlatPoint& control,
                           const FlatPoint& to) = 0;
    virtual void cubic(const FlatPoint& from, const FlatPoint& c1, const FlatPoint& c2,
                       const FlatPoint& to) = 0;

  private:
    static FlatPoint pointOf(const OutlinePoint& p) {
        return {support::roundHalfEven(p.x), support::roundHalfEven(p.y)};
    }

    void control(const OutlinePoint& raw) {
        const FlatPoint point = pointOf(raw);
        if (raw.kind == OutlinePointKind::Cubic) {
            if (quadratic_ || cubics_.size() == 2) {
                refuseContour();
            }
            cubics_.push_back(point);
            return;
        }
        if (!cubics_.empty()) {
            refuseContour();
        }
        if (quadratic_) {
            const FlatPoint implied = midpoint(*quadratic_, point);
            quadratic(current_, *quadratic_, implied);
            current_ = implied;
        }
        quadratic_ = point;
    }

    void finish(const FlatPoint& to) {
        if (quadratic_) {
            quadratic(current_, *quadratic_, to);
            quadratic_.reset();
        } else if (cubics_.size() == 2) {
            cubic(current_, cubics_[0], cubics_[1], to);
            cubics_.clear();
        } else if (cubics_.empty()) {
            line(to);
        } else {
            refuseContour();
        }
        current_ = to;
    }

    FlatPoint current_;
    std::optional<FlatPoint> quadratic_;
    std::vector<FlatPoint> cubics_;
};

class PathMaker final : public ContourWalker {
  public:
    explicit PathMaker(double tolerance) : tolerance_(tolerance) {}
    std::vector<FlatPath> paths;

  protected:
    void begin(const FlatPoint& start) override { paths.push_back({start}); }
    void line(const FlatPoint& to) override { add(to); }
    void quadratic(const FlatPoint& p0, const FlatPoint& p1, const FlatPoint& p2) override {
        const double steps = stepsFor(2 * secondDifference(p0, p1, p2), tolerance_);
        for (double i = 1; i < steps; ++i) {
            const double t = i / steps;
            const double u = 1 - t;
            add({u * u * p0.x + 2 * t * u * p1.x + t * t * p2.x,
                 u * u * p0.y + 2 * t * u * p1.y + t * t * p2.y});
        }
        add(p2);
    }
    void cubic(const FlatPoint& p0, const FlatPoint& p1, const FlatPoint& p2,
               const FlatPoint& p3) override {
        const double steps = stepsFor(
            6 * std::max(secondDifference(p0, p1, p2), secondDifference(p1, p2, p3)), tolerance_);
        for (double i = 1; i < steps; ++i) {
            const double t = i / steps;
            const double u = 1 - t;
            const double a = u * u * u;
            const double b = 3 * t * u * u;
            const double c = 3 * t * t * u;
            const double d = t * t * t;
            add({a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                 a * p0.y + b * p1.y + c * p2.y + d * p3.y});
        }
        add(p3);
    }

  private:
    // A point where the path already is adds no move.
    void add(const FlatPoint& point) {
        if (paths.back().back() != point) {
            paths.back().push_back(point);
        }
    }
    double tolerance_;
};

class PointCounter final : public ContourWalker {
  public:
    explicit PointCounter(double tolerance) : tolerance_(tolerance) {}
    double count = 0;

  protected:
    void begin(const FlatPoint&) override { count += 1; }
    void line(const FlatPoint&) override { count += 1; }
    void quadratic(const FlatPoint& p0, const FlatPoint& p1, const FlatPoint& p2) override {
        count += stepsFor(2 * secondDifference(p0, p1, p2), tolerance_);
    }
    void cubic(const FlatPoint& p0, const FlatPoint& p1, const FlatPoint& p2,
               const FlatPoint& p3) override {
        count += stepsFor(6 * std::max(secondDifference(p0, p1, p2), secondDifference(p1, p2, p3)),
                          tolerance_);
    }

  private:
    double tolerance_;
};

} // namespace

std::vector<FlatPath> flattenOutline(const GlyphOutline& outline, double tolerance) {
    PathMaker maker(tolerance);
    for (const auto& contour : outline.contours) {
        maker.walk(contour);
    }
    // A contour that encloses nothing (every point the same) has no path to cut.
    std::erase_if(maker.paths, [](const FlatPath& path) { return path.size() < 2; });
    return std::move(maker.paths);
}

std::size_t countFlatPoints(const GlyphOutline& outline, double tolerance, std::size_t limit) {
    PointCounter counter(tolerance);
    for (const auto& contour : outline.contours) {
        counter.walk(contour);
        if (!(counter.count <= static_cast<double>(limit))) {
            return limit + 1;
        }
    }
    return static_cast<std::size_t>(counter.count);
}

} // namespace glyphmill
