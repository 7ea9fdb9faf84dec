// Checks that the scalable icon shows the same picture as the program's own XPM icon, so the
// menu, the dock and the window's title bar show one icon at every size.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <utility>

namespace {

// Set by the test's CMakeLists.txt: the XPM that the window uses and the SVG that is installed.
const char* const xpmPath = FORKDRAW_XPM;
const char* const svgPath = FORKDRAW_SVG;

// Colours closer than this per channel count as the same; the icon's own colours lie further
// apart (the tile's grey and the circles' white 63, say).
constexpr int colourTolerance = 32;

QImage RenderSvg(QSize size, QPoint shift) {
    QSvgRenderer renderer(QString::fromUtf8(svgPath));
    EXPECT_TRUE(renderer.isValid()) << svgPath;
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(shift), QSizeF(size)));
    return image;
}

bool SameColour(QRgb a, QRgb b) {
    // Both see-through: the colour underneath does not matter.
    if (qAlpha(a) < 128 && qAlpha(b) < 128) {
        return true;
    }
    return std::abs(qAlpha(a) - qAlpha(b)) <= colourTolerance &&
           std::abs(qRed(a) - qRed(b)) <= colourTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= colourTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= colourTolerance;
}

// At 1:1 the SVG's antialiased edges differ from the XPM's hard ones in every outline pixel, so
// the pictures are compared with each XPM pixel an 8 x 8 square.
constexpr int scale = 8;

// For each colour of the XPM, the share of its pixels that the SVG shows in that colour too.
// Taken per colour, a thin part such as the arms counts as much as the large tile.
std::map<QRgb, double> Agreement(QPoint shift) {
    QImage xpm;
    EXPECT_TRUE(xpm.load(QString::fromUtf8(xpmPath), "XPM")) << xpmPath;
    xpm = xpm.convertToFormat(QImage::Format_ARGB32);
    const QImage reference =
        xpm.scaled(xpm.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage svg = RenderSvg(reference.size(), shift * scale);
    std::map<QRgb, std::pair<int, int>> counts; // colour -> (matching, all)
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb colour = reference.pixel(x, y);
            auto& [matching, all] = counts[colour];
            matching += SameColour(colour, svg.pixel(x, y)) ? 1 : 0;
            ++all;
        }
    }
    std::map<QRgb, double> shares;
    for (const auto& [colour, count] : counts) {
        shares[colour] = static_cast<double>(count.first) / count.second;
    }
    return shares;
}

struct Case {
    std::string name;
    QPoint shift; // moves the SVG, in XPM pixels, to prove that the comparison sees a difference
    bool same;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class IconMatch : public testing::TestWithParam<Case> {};

// Each colour must agree in at least this share of its pixels; the rest lies along the SVG's
// smooth edges, where the XPM has steps.
constexpr double requiredAgreement = 0.75;

TEST_P(IconMatch, ScalableIconShowsTheXpmPicture) {
    const Case& c = GetParam();
    double worst = 1.0;
    std::string shares;
    for (const auto& [colour, share] : Agreement(c.shift)) {
        worst = std::min(worst, share);
        shares += " " + QColor::fromRgba(colour).name(QColor::HexArgb).toStdString() + " " +
                  std::to_string(share);
    }
    if (c.same) {
        EXPECT_GE(worst, requiredAgreement)
            << "the SVG no longer matches " << xpmPath << "; agreement per colour:" << shares;
    } else {
        EXPECT_LT(worst, requiredAgreement)
            << "the comparison cannot tell these icons apart; agreement per colour:" << shares;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, IconMatch,
    testing::Values(Case{"Aligned", {0, 0}, true},
                    // A picture one pixel off is a different icon and must be told apart.
                    Case{"Moved1Right", {1, 0}, false}, Case{"Moved1Down", {0, 1}, false}),
    [](const testing::TestParamInfo<Case>& each) { return each.param.name; });

} // namespace
