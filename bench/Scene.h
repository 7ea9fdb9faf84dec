// The forms the benchmarks work on, filled and pressed the way a user fills and presses them.
#pragma once

#include "Unit1.h"

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

// Every random choice of the suite starts from this seed, so that each run draws the same.
inline constexpr std::uint32_t kSeed = 20240611U;

// The circle size of every placed figure, and the range of the forks' lengths.
inline constexpr int kFigureSize = 10;
inline constexpr int kShortestLength = 10;
inline constexpr int kLongestLength = 100;

// A main form constructed and created as the application does it, not yet shown.
std::unique_ptr<TForm1> MakeForm();

// Places count figures through the form's own press handler: circles and forks in turn, size
// kFigureSize, fork lengths from kShortestLength to kLongestLength set through Edit1 as a user
// types them, anchors spread over the client area. On a hidden form nothing reaches the screen.
void PlaceMixedFigures(TForm1& form, int count, std::uint32_t seed);

// Shows the form and returns once its first frame has been painted.
void ShowAndSettle(TForm1& form);

// Delivers every posted event, so that a pending update request paints the window now.
void FlushPaints();

// Delivers a press of one button at a client position to the window, as the window system
// hands it to the toolkit.
void SendPress(QWidget& window, Qt::MouseButton button, QPoint at);

// count positions spread uniformly over the form's drawing area where no control lies, so
// that a press at each of them places a figure.
std::vector<QPoint> DrawingPoints(TForm1& form, std::size_t count, std::uint32_t seed);

// How many pixels of the window's surface differ from the form's colour: a check that the
// rasterizer really draws, since a stub that draws nothing would measure as free.
std::int64_t PaintedPixels(TForm1& form);
