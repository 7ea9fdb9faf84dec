// The plain Qt programs of the start-up comparison, timed and ended as forkdraw's start is.
//
// Usage: forkdraw_bench_bare_qt --empty|--label|--plain
//   --empty  one empty widget: a start that never needs the font system
//   --label  one widget showing one label: the least any window with text costs
//   --plain  forkdraw's window written by hand in Qt: the same controls, geometry, captions,
//            font, icon and colour, without the layer and without a form file
#include "FirstFrame.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <string_view>

// The same icon forkdraw sets, made in the same way.
#include "ForkdrawIcon.h"

namespace {

// The client area: it paints the window's colour, as forkdraw's does before anything is drawn.
class Canvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
    }
};

// A label is never smaller than its text, whatever size the layout gives it.
void PlaceLabel(QLabel& label, const QRect& bounds) {
    const QSize hint = label.sizeHint();
    label.setGeometry(bounds.x(), bounds.y(), std::max(bounds.width(), hint.width()),
                      std::max(bounds.height(), hint.height()));
}

[[noreturn]] void ShowPlainWindow(StartClock::time_point start) {
    QApplication::setApplicationName(QStringLiteral("forkdraw"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.forkdraw.Forkdraw"));
    const QImage icon(reinterpret_cast<const uchar*>(forkdraw_icon_pixels), forkdraw_icon_width,
                      forkdraw_icon_height, QImage::Format_ARGB32);
    QApplication::setWindowIcon(QPixmap::fromImage(icon));

    QWidget window;
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.setWindowTitle(QStringLiteral("Form1"));
    // The face the system has for the form's sans-serif request, at 11 pixels.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    window.setFont(font);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    window.setPalette(palette);
    window.setGeometry(300, 141, 696, 376);

    auto* const canvas = new Canvas(&window);
    canvas->setAttribute(Qt::WA_OpaquePaintEvent);
    canvas->setFocusPolicy(Qt::ClickFocus);
    canvas->setGeometry(window.rect());
    canvas->setAccessibleName(QStringLiteral("Область рисования"));
    canvas->setAccessibleDescription(
        QStringLiteral("Левая кнопка мыши ставит круг, правая — вилку из двух линий с кругами"));

    auto* const radiusLabel = new QLabel(QStringLiteral("Радиус круга"), canvas);
    radiusLabel->setFocusPolicy(Qt::NoFocus);
    PlaceLabel(*radiusLabel, {8, 8, 67, 13});
    auto* const lengthLabel = new QLabel(QStringLiteral("Длина линии"), canvas);
    lengthLabel->setFocusPolicy(Qt::NoFocus);
    PlaceLabel(*lengthLabel, {8, 64, 66, 13});

    int lineLength = 10;
    int circleSize = 10;
    auto* const lengthField = new QLineEdit(canvas);
    lengthField->setFocusPolicy(Qt::StrongFocus);
    lengthField->setGeometry(8, 80, 121, 21);
    QObject::connect(lengthField, &QLineEdit::textChanged, lengthField,
                     [&lineLength](const QString& text) { lineLength = text.toInt(); });
    auto* const radiusField = new QLineEdit(canvas);
    radiusField->setFocusPolicy(Qt::StrongFocus);
    radiusField->setGeometry(8, 24, 121, 21);
    QObject::connect(radiusField, &QLineEdit::textChanged, radiusField,
                     [&circleSize](const QString& text) { circleSize = text.toInt(); });
    radiusLabel->setBuddy(radiusField);
    lengthLabel->setBuddy(lengthField);

    auto* const clear = new QPushButton(QStringLiteral("Очистка"), canvas);
    clear->setFocusPolicy(Qt::StrongFocus);
    clear->setAutoDefault(true);
    clear->setGeometry(8, 120, 121, 25);
    QObject::connect(clear, &QPushButton::clicked, canvas, [canvas] { canvas->update(); });

    QWidget::setTabOrder(lengthField, radiusField);
    QWidget::setTabOrder(radiusField, clear);
    lengthField->setFocus(Qt::OtherFocusReason);
    lengthField->setText(QString::number(lineLength));
    radiusField->setText(QString::number(circleSize));

    PaintWatch watch(*canvas);
    window.show();
    ReportFirstFrame(start, watch, "plain Qt");
}

} // namespace

int main(int argc, char** argv) {
    const auto start = StartClock::now();
    const std::string_view mode = argc >= 2 ? argv[1] : "";
    if (mode != "--empty" && mode != "--label" && mode != "--plain") {
        std::fputs("usage: forkdraw_bench_bare_qt --empty|--label|--plain\n", stderr);
        return 2;
    }
    // Qt keeps argc and argv for the life of the application; every mode passes the same.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    static QApplication application(qtArgc, qtArgv);
    if (mode == "--plain") {
        ShowPlainWindow(start);
    }
    QWidget widget;
    // The outer size of forkdraw's form, so that both first frames fill as many pixels.
    widget.resize(696, 376);
    if (mode == "--label") {
        auto* const label = new QLabel(QStringLiteral("Text"), &widget);
        label->move(8, 8);
    }
    PaintWatch watch(widget);
    widget.show();
    ReportFirstFrame(start, watch, "bare Qt");
}
