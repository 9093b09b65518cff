// The two layers of a tint: each region in the shade of how the outline winds round it, and
// numbers that each keep a halo and a box of their own, inside the surface.

#include "platform/tint_layers.h"

#include <QRegion>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

namespace {

constexpr platform::Shade Shades[2] = {{0xffa5cdff}, {0xffffc382}};

// x and y pixels, and w boxes of a one-digit number across and h down.
using Spot = std::array<int, 4>;

struct Tint {
    const char* name;
    std::vector<Spot> corners;
    std::vector<int> numbers; // negative for one that must give way
    Spot surface = {160, 100};
    // A pixel, the way round it (0 clockwise, 1 the other, -1 none), and whether twice.
    std::vector<std::tuple<QPoint, int, bool>> probes = {};
};

class TintLayers : public ::testing::TestWithParam<Tint> {};

TEST_P(TintLayers, ShadeEachWindingAndGiveEveryNumberItsHaloAndBox)
{
    platform::TintLayers layers;
    std::vector<std::pair<int, QRect>> placed;
    layers.numberLayer({{10, 40}, {40, 40}}, {8, 88}, {80, 80}, 1, QFont(), placed);
    const int height = placed.at(0).second.height();
    // A digit's room and a pixel of halo either side.
    const int one = placed.at(1).second.width() - placed.at(0).second.width() + 2;
    auto pixels = [&](Spot s) { return QPoint(s[0] + s[2] * one, s[1] + s[3] * height); };
    const Tint& t = GetParam();
    const QSize surface(pixels(t.surface).x(), pixels(t.surface).y());
    std::vector<QPoint> corners;
    std::vector<int> numbers, shown;
    for (std::size_t k = 0; k < t.corners.size(); ++k) {
        corners.push_back(pixels(t.corners[k]));
        numbers.push_back(std::abs(t.numbers[k]));
        if (t.numbers[k] > 0)
            shown.push_back(t.numbers[k]);
    }
    QRect changed;
    int windings = -1, expected = 0;
    const QImage colours = layers.colourLayer(corners, surface, Shades, changed, windings);
    for (const auto& [at, way, deep] : t.probes) {
        const QRgb hue = way < 0 ? 0xffffffff : Shades[way].hue;
        // Wound round twice, the hue laid over itself.
        const QRgb twice = qRgb(qRed(hue) * qRed(hue) / 255, qGreen(hue) * qGreen(hue) / 255,
                                qBlue(hue) * qBlue(hue) / 255);
        EXPECT_EQ(colours.pixel(at), deep ? twice : hue) << at.x() << "," << at.y();
        expected |= way < 0 ? 0 : 1 << way;
    }
    EXPECT_EQ(windings, expected);
    const QImage layer = layers.numberLayer(corners, numbers, surface, 1, QFont(), placed)
                             .convertToFormat(QImage::Format_ARGB32);
    QRegion boxes;
    std::vector<int> placedNumbers;
    for (const auto& [number, box] : placed) {
        EXPECT_TRUE(QRect(QPoint(0, 0), surface).contains(box)) << number;
        EXPECT_FALSE(boxes.intersects(box)) << number << " overlaps another";
        boxes += box;
        placedNumbers.push_back(number);
    }
    EXPECT_EQ(placedNumbers, shown);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            ASSERT_TRUE(qAlpha(layer.pixel(x, y)) == 0 || boxes.contains(QPoint(x, y)));
            // Ink has its halo all round it.
            const bool ink = qAlpha(layer.pixel(x, y)) > 0 && qGray(layer.pixel(x, y)) < 128;
            for (int dy = -1; dy <= 1 && ink; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    ASSERT_GT(qAlpha(layer.pixel(x + dx, y + dy)), 0) << x << "," << y;
        }
}

// The pentagram winds twice round its middle. The numbers that give way overlap the first by a
// row or a column; the others lie just beside it, or in the corners touch two edges each.
INSTANTIATE_TEST_SUITE_P(
    Cases, TintLayers,
    ::testing::Values(Tint{"Pentagram",
                           {{80, 5}, {106, 86}, {37, 36}, {123, 36}, {54, 86}},
                           {1, 2, 3, 4, 5},
                           {160, 100},
                           {{{80, 50}, 0, true}, {{80, 20}, 0, false}, {{10, 90}, -1, false}}},
                      Tint{"OneToFiveDigits",
                           {{2, 2, 0, 1}, {2, 4, 0, 2}, {2, 6, 0, 3}, {2, 8, 0, 4}, {2, 10, 0, 5}},
                           {7, 10, 100, 1000, 10000}},
                      Tint{"AboveAndBelow",
                           {{60, 50}, {60, 49, 0, 1}, {60, 51, 0, -1}, {60, 50, 0, -1}},
                           {1, -2, -3, 4}},
                      Tint{"Sideways",
                           {{60, 50}, {59, 50, 1}, {60, 50, 1}, {61, 50, -1}, {60, 50, -1}},
                           {1, -2, 3, -4, 5}},
                      Tint{"Corners",
                           {{1, 2, 1, 1}, {2, 2, 1, 1}, {1, 1, 1, 1}, {2, 1, 1, 1}},
                           {1, 2, 3, 4},
                           {4, 4, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
