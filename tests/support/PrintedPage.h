// What a printed PDF holds: its paths, counted by kind, and its page as pdftoppm renders it,
// held against the picture that the window shows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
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

// Whether the page shows the picture (the window's surface at a scale of 1): the picture's
// background marks where it lies, which must be the largest rectangle of the picture's shape
// that the printable area (in the page's pixels) holds, in the middle of it; and each client
// pixel's square there is dark where the picture is dark, within a pixel of slack for the
// difference between exact outlines and the screen's pixels.
testing::AssertionResult PageShowsPicture(const QImage& page, const QRectF& printable,
                                          const QImage& picture);
