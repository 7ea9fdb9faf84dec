// A form's face is asked for by a name the system has, and draws exactly as the face it was
// designed with would after Qt's own search for a substitute.
#include "Exception.h"
#include "FormReader.h"
#include "TApplication.h"
#include "TEdit.h"
#include "TFont.h"
#include "TForm.h"
#include "TLabel.h"
#include "qt/FormWindow.h"
#include "qt/QtFont.h"
#include "qt/TestHooks.h"

#include <QApplication>
#include <QColor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

bool Installed(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    return std::ranges::any_of(installed, [&family](const QString& entry) {
        return entry == family || entry.startsWith(family + QStringLiteral(" ["));
    });
}

// The caption as the font draws it, black on white.
QImage Drawn(const QFont& font) {
    QImage image(160, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 28, QStringLiteral("Радиус круга Clear 0123"));
    return image;
}

struct FaceCase {
    const char* face;
    int height;
    bool bold;
    bool italic;
};

constexpr FaceCase faceCases[] = {
    {"MS Sans Serif", -11, false, false}, // the program's own form
    {"MS Sans Serif", 16, true, false},   // a cell height, bold
    {"Tahoma", -13, false, true},
    {"Times New Roman", -11, false, false},
    {"No Such Face At All", -11, false, false},
    {"DejaVu Sans Mono", -12, false, false}, // installed: kept as it is
    {"dejavu serif", -11, true, true},       // installed, in other letter case
};

TEST(FontTest, TheFaceIsAnInstalledFamilyThatDrawsAsTheDesignedRequest) {
    for (const FaceCase& c : faceCases) {
        SCOPED_TRACE(c.face);
        TFont font;
        font.Name = c.face;
        font.Height = c.height;
        font.Bold = c.bold;
        font.Italic = c.italic;
        const QFont asked = ToQFont(font);
        // One family, and one the system has: nothing is left for Qt to search for.
        ASSERT_EQ(asked.families().size(), 1);
        EXPECT_TRUE(Installed(asked.families().front())) << asked.families().front().toStdString();

        // The request as designed, the face's name first, left to Qt's own search.
        QFont designed = asked;
        designed.setFamilies({QString::fromUtf8(c.face), QStringLiteral("DejaVu Sans")});
        const QFontInfo got(asked);
        const QFontInfo wanted(designed);
        EXPECT_EQ(got.family(), wanted.family());
        EXPECT_EQ(got.styleName(), wanted.styleName());
        EXPECT_EQ(got.pixelSize(), wanted.pixelSize());
        EXPECT_TRUE(Drawn(asked) == Drawn(designed));
    }
}

// A form with one edit whose OnChange, raised by its Text while the form file is read, notes
// the default font at that moment.
class TFontForm : public TForm {
public:
    TEdit* Edit1 = nullptr;
    QFont defaultWhileReading;

    explicit TFontForm(std::string_view editProperties) : TForm(Application) {
        Published names("TFontForm");
        names.Field("Edit1", Edit1).Handler("Changed", TNotifyEvent([this](TObject*) {
                                                defaultWhileReading = QApplication::font();
                                            }));
        const std::string text = "object Font1: TFontForm\n"
                                 "  Font.Name = 'MS Sans Serif'\n"
                                 "  Font.Height = -15\n"
                                 "  Font.Style = [fsItalic]\n"
                                 "  object Edit1: TEdit\n" +
                                 std::string(editProperties) + "  end\nend\n";
        ReadForm(*this, "Font.dfm", text, names);
    }
};

TEST(FontTest, ControlsAreMadeWithTheFormsFontAsTheDefaultWhichComesBackAfter) {
    const QFont before = QApplication::font();
    {
        TFontForm form("    OnChange = Changed\n    Text = 'x'\n");
        EXPECT_EQ(form.defaultWhileReading, WindowOf(form).font());
        EXPECT_EQ(QApplication::font(), before);
        ASSERT_NE(form.Edit1, nullptr);
        EXPECT_EQ(WidgetOf(*form.Edit1).font(), WindowOf(form).font());
        EXPECT_EQ(QFontInfo(WidgetOf(*form.Edit1).font()).pixelSize(), 15);
    }
    // A form file that fails half-way through its controls leaves the default as it was.
    EXPECT_THROW(TFontForm("    Wobble = 1\n"), Exception);
    EXPECT_EQ(QApplication::font(), before);
}

} // namespace

namespace {

// A form whose font colour is the one given, with one label on it.
class TColourForm : public TForm {
public:
    TLabel* Label1 = nullptr;

    explicit TColourForm(std::string_view colour) : TForm(Application) {
        Published names("TColourForm");
        names.Field("Label1", Label1);
        const std::string text = "object Colour1: TColourForm\n"
                                 "  Font.Color = " +
                                 std::string(colour) +
                                 "\n"
                                 "  object Label1: TLabel\n"
                                 "    Caption = 'MWMW'\n"
                                 "  end\n"
                                 "end\n";
        ReadForm(*this, "Colour.dfm", text, names);
    }
};

// The darkest pixel of the caption as the label draws it: its ink, where a stroke covers a pixel.
QColor Ink(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    QColor darkest = Qt::white;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.lightness() < darkest.lightness()) {
                darkest = pixel;
            }
        }
    }
    return darkest;
}

// The form's Font.Color is the colour of the captions drawn in its font; the system's text
// colour leaves the style's own.
TEST(FontTest, TheFontsColourIsTheCaptionsInk) {
    struct Case {
        const char* colour;
        QColor ink;
    };
    const Case cases[] = {
        {"255", QColor(255, 0, 0)},   // $000000FF: red, written blue-green-red
        {"32768", QColor(0, 128, 0)}, // $00008000: green
        {"clWindowText", QApplication::palette().color(QPalette::WindowText)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        TColourForm form(c.colour);
        ASSERT_NE(form.Label1, nullptr);
        QWidget& label = WidgetOf(*form.Label1);
        EXPECT_EQ(label.palette().color(QPalette::WindowText).name().toStdString(),
                  c.ink.name().toStdString());
        // Text is drawn with antialiasing: the darkest pixel is the ink itself, or near it.
        const QColor ink = Ink(label);
        EXPECT_NEAR(ink.red(), c.ink.red(), 40);
        EXPECT_NEAR(ink.green(), c.ink.green(), 40);
        EXPECT_NEAR(ink.blue(), c.ink.blue(), 40);
    }
}

} // namespace
