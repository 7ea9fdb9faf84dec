// Keeping a dialog whole on the screen: every window the program opens besides the main one.
#pragma once

class QSize;
class QWidget;

// From its next show on, window is kept whole on the free area of the screen of the window it
// stands over (its transient parent, else its parent's window, else its own screen), as the main
// window is when it opens: a window that fits keeps its size and moves just enough, and only one
// larger than the area is made smaller, below its layout's minimum if it must. Its size is
// fitted before it is mapped, with the frame of the window it stands over for its own; once the
// window manager reports its own frame, it is fitted once more, and again whenever the frame it
// reports changes, which leaves the user's own moves and sizes standing. Every dialog it or a
// widget inside it opens in turn, as a file dialog opens its overwrite question and the print
// dialog's file field its file dialog, is kept on the screen alike.
void KeepOnScreen(QWidget& window);

// For a window kept on the screen while it is shown, as a dialog unfolding a pane: makes its
// client area as large as wanted, as far as the free area lets it, and moves it just enough to
// be whole there. A window not kept on the screen is left as it is.
void GrowOnScreen(QWidget& window, const QSize& wanted);
