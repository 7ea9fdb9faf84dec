// The forms that several benchmarks share: built on first use, released before the end.
#pragma once

#include "Unit1.h"

#include <cstddef>

// The number of figures that a full repaint draws, and the counts a press is timed at.
inline constexpr int kRepaintFigures = 100'000;
inline constexpr int kManyFigures = 1'000'000;

enum class Fixture : std::size_t {
    Repaint,    // shown, kRepaintFigures mixed figures; only ever repainted
    Canvas,     // shown and empty: single canvas calls draw on its surface
    PressN0,    // shown, cleared when each repetition of the presses starts
    PressN100k, // shown, kRepaintFigures mixed figures
    PressN1m,   // shown, kManyFigures mixed figures
    NaiveN100k, // shown, kRepaintFigures mixed figures
    Resize100k, // shown, kRepaintFigures mixed figures; resized by 8 pixels and back
    Resize1m,   // shown, kManyFigures mixed figures; resized by 8 pixels and back
    Undo100k,   // shown, kRepaintFigures mixed figures; a circle placed, undone and redone
    Count
};

TForm1& FixtureForm(Fixture fixture);

// Destroys the shared forms while the toolkit is certainly still alive.
void ReleaseFixtures();

// A full repaint, as the window system asks for one: everything invalidated, painted at once.
void RepaintWhole(TForm1& form);
