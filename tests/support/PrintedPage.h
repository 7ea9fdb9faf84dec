// What a printed PDF holds: its paths, counted by kind, and its page as pdftoppm renders it,
// held against the picture that the window shows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

// The painting operators of every page's content: one a path.
struct PathCounts {
    int filledAndStroked = 0; // B, B*: an ellipse's outline and fill
    int stroked = 0;          // S: a line
    int filled = 0;           // f, f*: a filled rectangle, or an ellipse all outline
    int images = 0;           // Do: a picture placed whole, which a vector page never holds
};
PathCounts CountPaths(const QByteArray& pdf);

// The first page rendered by pdftoppm at dpi, without smoothing; empty, with the reason on
// failure added to the test's output, when it cannot be rendered.
std::optional<QImage> RenderPage(const std::filesystem::path& pdf, double dpi);

// How the picture lies on the page: as large as the printable area takes it, or at whatever
// size a print system's filters give it.
enum class Fill : std::uint8_t { Fitted, AnySize };

// Whether the page shows the picture (the window's client area at a scale of 1): the picture's
// background marks where it lies, which must keep the picture's shape, lie in the middle of
// the printable area (in the page's pixels) and, Fitted, be as large as that area takes it; and
// each client pixel's square there is dark where the picture is dark, within a pixel of slack
// for the difference between exact outlines and the screen's pixels.
testing::AssertionResult PageShowsPicture(const QImage& page, const QRectF& printable,
                                          const QImage& picture, Fill fill);
