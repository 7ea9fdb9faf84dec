// The vector picture: the SVG of a drawing is well formed, holds one element for each drawing
// call in the order of the calls, and renders with every figure where the canvas draws it.
#include "Figures.h"
#include "PixelCanvas.h"
#include "TMetafile.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <climits>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs one drawing function on two canvases: TMetafileCanvas, whose result is read back as SVG
// text, and PixelCanvas, which writes into an image's memory. The SVG is checked twice, as XML for
// the names and order of its elements, and as a picture rendered by QSvgRenderer and compared with
// the pixels. Two smaller tests use the metafile alone, for its title and for drawing on it again.
// A metafile's text is read after the canvas drawing on it has gone out of scope.
constexpr int kWidth = 200;
constexpr int kHeight = 120;
// The three bytes are equal, so the colour is the same whether read from red or from blue. Its
// gray value of 239 is far from what Dark accepts.
constexpr TColor kPaper{0xEFEFEF};

// The picture as the program makes it: the form's colour, then the figures.
using Drawing = std::function<void(TCanvas&)>;
void Paint(TCanvas& canvas, const Drawing& figures) {
    canvas.Brush()->Color = kPaper;
    canvas.FillRect(TRect(0, 0, kWidth, kHeight));
    // Set after the background is filled, so that the figures start with a white brush and not
    // with the paper's colour.
    canvas.Brush()->Color = clWhite;
    figures(canvas);
}

struct DrawingCase {
    const char* name;
    Drawing figures;
    std::vector<QString> elements; // after the background's rect
};

void PrintTo(const DrawingCase& drawing, std::ostream* out) {
    *out << drawing.name;
}

// The arguments are captured by value because the drawing runs long after this call has returned.
// A new Figure is made on each run, so the two canvases share no state through it.
template <class Figure, class... Args> Drawing Figures(Args... args) {
    return [=](TCanvas& canvas) { Figure(args...).Draw(&canvas); };
}

const QString kLine = QStringLiteral("line");
const QString kEllipse = QStringLiteral("ellipse");

// The names of the drawing's elements in order, the title left out; fails on malformed XML.
std::vector<QString> Elements(const String& svg, QString* title = nullptr) {
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    std::vector<QString> names;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (reader.name() == QLatin1String("title")) {
            // Reads on to the closing tag and resolves the escapes, so the caller gets the title
            // as plain text.
            const QString text = reader.readElementText();
            if (title != nullptr) {
                *title = text;
            }
        } else if (reader.name() != QLatin1String("svg")) {
            names.push_back(reader.name().toString());
        }
    }
    // The loop also ends when the reader meets an error, so without this check malformed XML would
    // pass as a short list of elements.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << svg;
    return names;
}

bool Dark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// Whether every dark pixel of one picture has a dark pixel of the other within one pixel: the
// two agree on where every outline and line is, whatever their edges' anti-aliasing.
testing::AssertionResult SameFigures(const QImage& a, const QImage& b, const char* aName,
                                     const char* bName) {
    // Looks in one direction only: a figure that is in b but not in a goes unnoticed, so callers
    // compare both ways.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!Dark(a.pixel(x, y))) {
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    // At the border some of the nine neighbours lie outside the picture; valid()
                    // must come first to keep pixel() from reading them.
                    near = b.valid(x + dx, y + dy) && Dark(b.pixel(x + dx, y + dy));
                }
            }
            if (!near) {
                return testing::AssertionFailure()
                       << "the " << aName << " is dark at (" << x << ", " << y << "), the " << bName
                       << " is not, nor next to it";
            }
        }
    }
    return testing::AssertionSuccess();
}

class MetafileTest : public testing::TestWithParam<DrawingCase> {};

TEST_P(MetafileTest, HoldsTheCallsInOrderAndRendersWhereTheCanvasDraws) {
    const DrawingCase& drawing = GetParam();
    TMetafile metafile;
    metafile.SetWidth(kWidth);
    metafile.SetHeight(kHeight);
    {
        // The inner block destroys the canvas before SvgText is called, so the text is taken from
        // a finished drawing.
        TMetafileCanvas canvas(&metafile, 0);
        Paint(canvas, drawing.figures);
    }
    const String svg = metafile.SvgText();
    // The first rect is Paint's FillRect; the case named Empty expects nothing else.
    std::vector<QString> expected{QStringLiteral("rect")};
    expected.insert(expected.end(), drawing.elements.begin(), drawing.elements.end());
    EXPECT_EQ(Elements(svg), expected);

    QImage raster(kWidth, kHeight, QImage::Format_RGB32);
    PixelCanvas canvas;
    // Rows of 32-bit pixels have no padding, so a row is exactly kWidth words long. The image's
    // memory starts out unset, but Paint's first fill covers all of it.
    canvas.Attach({reinterpret_cast<std::uint32_t*>(raster.bits()), kWidth, kHeight, kWidth}, {});
    Paint(canvas, drawing.figures);

    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(kWidth, kHeight));
    QImage rendered(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds arbitrary pixels, which could otherwise count as dark wherever the SVG
    // paints nothing.
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    EXPECT_TRUE(SameFigures(raster, rendered, "window's picture", "SVG"));
    EXPECT_TRUE(SameFigures(rendered, raster, "SVG", "window's picture"));
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, MetafileTest,
    testing::Values(DrawingCase{"Empty", [](TCanvas&) {}, {}},
                    DrawingCase{"Circle", Figures<CCircle>(50, 40, 10), {kEllipse}},
                    DrawingCase{"LargeCircle", Figures<CCircle>(100, 60, 90), {kEllipse}},
                    DrawingCase{
                        "Fork", Figures<CCLC>(100, 20, 10, 60), {kLine, kEllipse, kLine, kEllipse}},
                    DrawingCase{"WidePen",
                                [](TCanvas& canvas) {
                                    // The width is set inside the drawing so that both canvases
                                    // get it; each has a pen of its own.
                                    canvas.Pen()->Width = 3;
                                    CCLC(100, 20, 30, 60).Draw(&canvas);
                                },
                                {kLine, kEllipse, kLine, kEllipse}},
                    DrawingCase{"NegativeSettings",
                                [](TCanvas& canvas) {
                                    // Negative settings must still leave one element for each
                                    // call, in the usual order.
                                    CCircle(40, 60, -20).Draw(&canvas);
                                    CCLC(120, 30, -10, -30).Draw(&canvas);
                                },
                                {kEllipse, kLine, kEllipse, kLine, kEllipse}},
                    DrawingCase{"HugeSettings",
                                [](TCanvas& canvas) {
                                    CCircle(80, 50, 300).Draw(&canvas);
                                    // Twice 2000000000 is above INT_MAX, 2147483647, and nothing
                                    // positive can be added to the INT_MAX below without overflow.
                                    // The elements are still expected, and both pictures must
                                    // still agree.
                                    CCircle(80, 50, 2000000000).Draw(&canvas);
                                    CCLC(60, 10, 10, INT_MAX).Draw(&canvas);
                                },
                                {kEllipse, kEllipse, kLine, kEllipse, kLine, kEllipse}},
                    DrawingCase{"Overlapping",
                                [](TCanvas& canvas) {
                                    CCircle(60, 60, 40).Draw(&canvas);
                                    CCircle(70, 60, 40).Draw(&canvas);
                                },
                                {kEllipse, kEllipse}}),
    [](const testing::TestParamInfo<DrawingCase>& tested) { return tested.param.name; });

TEST(MetafileTextTest, TheTitleIsEscapedAndComesBackAsWritten) {
    TMetafile metafile;
    metafile.SetWidth(10);
    metafile.SetHeight(10);
    // Unescaped, the ampersand would make the XML malformed, <b> would count as an element and
    // </svg> would be a stray closing tag.
    const String title = R"(<b> & "quoted" 'single' </svg>)";
    metafile.SetDescription(title);
    QString read;
    // No canvas was opened on this metafile, so its text must hold a title and no drawing
    // elements.
    EXPECT_TRUE(Elements(metafile.SvgText(), &read).empty());
    EXPECT_EQ(read.toStdString(), title);
}

TEST(MetafileTextTest, ANewCanvasReplacesWhatTheMetafileHeld) {
    TMetafile metafile;
    {
        TMetafileCanvas canvas(&metafile, 0);
        canvas.Ellipse(0, 0, 5, 5);
        canvas.Ellipse(0, 0, 5, 5);
    }
    {
        TMetafileCanvas canvas(&metafile, 0);
        canvas.MoveTo(1, 1);
        canvas.LineTo(4, 4);
    }
    // Had the second canvas added to the first one's drawing, two ellipses would come before the
    // line. MoveTo sets the starting point and leaves no element.
    EXPECT_EQ(Elements(metafile.SvgText()), std::vector<QString>{kLine});
}

} // namespace
