// Reading a printed PDF back: the content streams inflated and their operators counted, and
// the rendered page compared with the picture, square by square.
#include "PrintedPage.h"

#include "ChildProcess.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <unistd.h>

namespace {

// A Flate stream as Qt's uncompressor takes it: its expected length first, big-endian.
QByteArray Inflate(const QByteArray& stream) {
    // The four bytes stand for a length that a PDF stream does not carry, so a generous guess
    // fills them: 100 bytes in announce 2624 out. Data that does not inflate comes back empty and
    // so adds nothing to the counts in CountPaths.
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(stream.size() * 16 + 1024), framed.data());
    return qUncompress(framed + stream);
}

// The grey value weighs the channels by brightness, so pure blue (39) is dark and yellow (215)
// light. Page and picture are both judged by this one threshold.
bool Dark(QRgb pixel) {
    return qGray(pixel) < 128;
}

} // namespace

PathCounts CountPaths(const QByteArray& pdf) {
    PathCounts counts;
    static const QRegularExpression streams(QStringLiteral("stream\\r?\\n"));
    // Whitespace or an end must stand on both sides, so the B of BT is not taken for a path. The
    // lookahead leaves the space after an operator unread, so in "f S" that space can still
    // introduce the S.
    static const QRegularExpression ops(QStringLiteral("(?:^|\\s)(B\\*?|S|f\\*?|Do)(?=\\s|$)"));
    qsizetype at = 0;
    for (;;) {
        // Latin-1 turns each byte into exactly one character, so an offset found in the text is
        // also an offset into pdf.
        const QRegularExpressionMatch start = streams.match(QString::fromLatin1(pdf), at);
        if (!start.hasMatch()) {
            break;
        }
        const qsizetype begin = start.capturedEnd();
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0) {
            break;
        }
        const QByteArray content = Inflate(pdf.mid(begin, end - begin));
        auto found = ops.globalMatch(QString::fromLatin1(content));
        while (found.hasNext()) {
            const QString op = found.next().captured(1);
            if (op.startsWith(u'B')) {
                ++counts.filledAndStroked;
            } else if (op == u'S') {
                ++counts.stroked;
            } else if (op.startsWith(u'f')) {
                ++counts.filled;
            } else {
                ++counts.images;
            }
        }
        at = end;
    }
    return counts;
}

std::optional<QImage> RenderPage(const std::filesystem::path& pdf, double dpi) {
    // The process id keeps test programs that run at once in the same folder from overwriting each
    // other's files.
    const std::filesystem::path prefix =
        pdf.parent_path() / ("rendered-" + std::to_string(getpid()));
    const std::filesystem::path log = prefix.string() + ".log";
    // With -singlefile the output is the prefix plus .png, without a page number, which is the
    // name read back below.
    ChildProcess pdftoppm({"pdftoppm", "-png", "-singlefile", "-aa", "no", "-aaVector", "no", "-r",
                           std::to_string(dpi), pdf.string(), prefix.string()},
                          Environment::Inherited(), log);
    const std::optional<int> status = pdftoppm.WaitForExit(std::chrono::seconds(60));
    // The constructor reads the file at once, so both files can be removed before the result is
    // judged, and a failure leaves neither behind.
    QImage page(QString::fromStdString(prefix.string() + ".png"));
    std::filesystem::remove(prefix.string() + ".png");
    std::filesystem::remove(log);
    // An empty status also compares unequal to 0, so a run that gave no exit status fails here
    // too.
    if (status != 0 || page.isNull()) {
        ADD_FAILURE() << "pdftoppm could not render " << pdf << " (status "
                      << (status ? std::to_string(*status) : std::string("none")) << ')';
        return std::nullopt;
    }
    return page.convertToFormat(QImage::Format_RGB32);
}

testing::AssertionResult PageShowsPicture(const QImage& page, const QRectF& printable,
                                          const QImage& picture, Fill fill) {
    // The picture's extent: every pixel that is not the paper's white.
    QRect drawn;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // The mask drops alpha. Any shade short of pure white counts, even one that Dark calls
            // light, so a pale background still marks the extent.
            if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                drawn |= QRect(x, y, 1, 1);
            }
        }
    }
    if (drawn.isEmpty()) {
        return testing::AssertionFailure() << "the page is blank";
    }
    // Its shape kept, in the middle of the printable area, and where it fills the area, as
    // large as that takes it: a pixel of rounding at each edge.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1.5; };
    // Fitted takes the tighter side: a 400x400 picture in a 1000x800 area gives min(2.5, 2) = 2.
    // AnySize takes the scale from the drawn width, so the check below then tests the height that
    // follows from it and the centring.
    const double scale =
        fill == Fill::Fitted
            ? std::min(printable.width() / picture.width(), printable.height() / picture.height())
            : drawn.width() / static_cast<double>(picture.width());
    const QRectF fitted(printable.center().x() - scale * picture.width() / 2,
                        printable.center().y() - scale * picture.height() / 2,
                        scale * picture.width(), scale * picture.height());
    // QRect's right and bottom name the last pixel inside, QRectF's the edge beyond it, hence the
    // + 1.
    if (!near(drawn.left(), fitted.left()) || !near(drawn.right() + 1, fitted.right()) ||
        !near(drawn.top(), fitted.top()) || !near(drawn.bottom() + 1, fitted.bottom())) {
        return testing::AssertionFailure()
               << "the picture covers (" << drawn.left() << ", " << drawn.top() << ")-("
               << drawn.right() + 1 << ", " << drawn.bottom() + 1 << ") of the page, not ("
               << fitted.left() << ", " << fitted.top() << ")-(" << fitted.right() << ", "
               << fitted.bottom() << ")";
    }
    // Each client pixel's square on the page is dark where at least half of it is.
    const auto darkOnPage = [&](int x, int y) {
        const int left = static_cast<int>(std::lround(fitted.left() + x * scale));
        const int top = static_cast<int>(std::lround(fitted.top() + y * scale));
        // Below a scale of 1 both edges can round to the same pixel: at 0.4 from 0, x = 2 spans
        // 0.8 to 1.2, so 1 to 1. Forcing one pixel keeps the square from being empty.
        const int right =
            std::max(left + 1, static_cast<int>(std::lround(fitted.left() + (x + 1) * scale)));
        const int bottom =
            std::max(top + 1, static_cast<int>(std::lround(fitted.top() + (y + 1) * scale)));
        int dark = 0;
        int all = 0;
        for (int py = top; py < bottom && py < page.height(); ++py) {
            for (int px = left; px < right && px < page.width(); ++px) {
                dark += Dark(page.pixel(px, py)) ? 1 : 0;
                ++all;
            }
        }
        // A square wholly off the page has no pixels and counts as light; without the first test,
        // 0 >= 0 would make it dark.
        return all > 0 && 2 * dark >= all;
    };
    const auto darkInPicture = [&](int x, int y) { return Dark(picture.pixel(x, y)); };
    // Exact outlines and the screen's pixels part by less than a pixel: a dark pixel of either
    // needs a dark one of the other within a pixel of it.
    const auto darkNear = [&](auto&& dark, int x, int y) {
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, picture.height() - 1); ++ny) {
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, picture.width() - 1); ++nx) {
                if (dark(nx, ny)) {
                    return true;
                }
            }
        }
        return false;
    };
    int darkPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool inPicture = darkInPicture(x, y);
            const bool onPage = darkOnPage(x, y);
            darkPixels += inPicture ? 1 : 0;
            // Only a dark side needs a match, and darkNear includes the pixel itself, so two dark
            // pixels agree at once and two light ones are never searched.
            if ((inPicture && !darkNear(darkOnPage, x, y)) ||
                (onPage && !darkNear(darkInPicture, x, y))) {
                return testing::AssertionFailure()
                       << "at client pixel (" << x << ", " << y << ") the page is "
                       << (onPage ? "dark" : "light") << " and the picture "
                       << (inPicture ? "dark" : "light") << ", with nothing alike next to it";
            }
        }
    }
    // A picture without dark pixels gets through the loop if the page has none either, which would
    // prove nothing, so it fails here.
    if (darkPixels == 0) {
        return testing::AssertionFailure() << "the picture holds no figure to compare";
    }
    return testing::AssertionSuccess();
}
