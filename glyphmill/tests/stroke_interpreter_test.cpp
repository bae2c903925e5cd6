#include "glyphmill/stroke_interpreter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

using glyphmill::StrokeError;
using glyphmill::StrokePoint;

namespace {

struct Point {
    int x, y, pen;
    bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << '(' << p.x << ',' << p.y << ",pen " << p.pen << ')';
}

std::variant<std::vector<Point>, StrokeError> parse(std::u32string_view body) {
    const glyphmill::StrokeParse parsed = glyphmill::parseStrokes(body);
    if (const StrokeError* error = std::get_if<StrokeError>(&parsed)) {
        return *error;
    }
    const glyphmill::StrokeTable& table = std::get<glyphmill::StrokeTable>(parsed);
    std::vector<Point> points;
    for (int i = 1; i <= table.size(); ++i) {
        const StrokePoint& p = table.at(i);
        points.push_back({p.x, p.y, p.pen});
    }
    return points;
}

std::vector<Point> points(std::u32string_view body) {
    const auto parsed = parse(body);
    EXPECT_TRUE(std::holds_alternative<std::vector<Point>>(parsed));
    return std::holds_alternative<std::vector<Point>>(parsed) ? std::get<std::vector<Point>>(parsed)
                                                              : std::vector<Point>{};
}

std::u32string repeatedPairs(int count, std::u32string_view pair) {
    std::u32string body;
    for (int i = 0; i < count; ++i) {
        body += pair;
        body += U",";
    }
    return body;
}

} // namespace

TEST(StrokeInterpreter, ReadsPairsWithThePenCodesBeforeThem) {
    const struct {
        std::u32string body;
        std::vector<Point> points;
    } cases[] = {
        {U"2,14,8,(-7,-22),1,8,(2,3),8,(4,5),2,8,(3,-6),0",
         {{-7, -22, 0}, {-5, -19, 1}, {-1, -14, 1}, {2, -20, 2}}},
        {U"", {}},
        {U"1,8,(100,5)", {{100, 5, 1}}},
        {U"1,8,(-12,7)", {{-12, 7, 1}}},
        {U"1,8,(0,9)", {{0, 9, 1}}},
        {U"8,(-7, -22)", {{-7, -22, 0}}},
        {U"2,8,(-7, -22),1,8,( 2 , 3 )", {{-7, -22, 2}, {-5, -19, 1}}},
        {U"(4)", {{4, 0, 0}}},
        {U"9,(1,2),(3,4),(0,0)", {{1, 2, 0}, {4, 6, 0}, {4, 6, 0}}},
        {U"10,(5,-043)", {{5, -43, 0}}},
        {U"2,8,(1,1),8,(1,1),1,8,(1,1),8,(1,1)", {{1, 1, 2}, {2, 2, 2}, {3, 3, 1}, {4, 4, 1}}},
        {U"2,8,(&H10,&O10)", {{16, 8, 2}}},
        {U"2,8,(1.5,2.5),8,(1,0.5)", {{2, 2, 2}, {3, 2, 2}}},
        {U"2,8,(1,1),7,143,1,8,(5,5)", {{1, 1, 2}}},
        {U"2,8,(1,1),7,142,1,8,(5,5)", {{1, 1, 2}, {6, 6, 1}}},
        {U"2,8,(1,1),7,0143", {{1, 1, 2}}},
        {U"1,8,(1,1)),7,143", {{1, 1, 1}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(points(c.body), c.points) << std::string(c.body.begin(), c.body.end());
    }
}

TEST(StrokeInterpreter, EveryBodyStartsAtTheOriginWithThePenLifted) {
    const std::u32string body = U"8,(3,4),1,8,(1,1),),8,(2,2)";
    const auto first = points(body);
    EXPECT_EQ(first, (std::vector<Point>{{3, 4, 0}, {4, 5, 1}, {6, 7, 1}}));
    EXPECT_EQ(points(body), first);
    EXPECT_EQ(points(U"),8,(1,1)"), (std::vector<Point>{{1, 1, 2}}));
}

TEST(StrokeInterpreter, HoldsAtMostOneHundredPoints) {
    EXPECT_EQ(points(repeatedPairs(100, U"2,8,(1,1)")).size(), 100u);
    EXPECT_EQ(parse(repeatedPairs(101, U"2,8,(1,1)")),
              (std::variant<std::vector<Point>, StrokeError>(StrokeError::TooManyPoints)));
}

TEST(StrokeInterpreter, RunningPositionBeyondSixteenBitsOverflows) {
    const struct {
        std::u32string body;
        bool fits;
    } cases[] = {
        {U"2,8,(32767,-32768)", true},
        {U"2,8,(32767,0),8,(1,0)", false},
        {U"2,8,(0,-32768),8,(0,-1)", false},
        {U"2,8,(32768,0)", false},
        {U"2,8,(1e20,0)", false},
        {U"2,8,(2147483648,0)", false},
        {U"2,8,(1e400,0)", false},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.body);
        if (c.fits) {
            EXPECT_TRUE(std::holds_alternative<std::vector<Point>>(parsed));
        } else {
            EXPECT_EQ(parsed, (std::variant<std::vector<Point>, StrokeError>(
                                  StrokeError::CoordinateOverflow)));
        }
    }
}
