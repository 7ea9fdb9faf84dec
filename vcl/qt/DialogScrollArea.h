// A dialog whose content scrolls where the screen is too small for its layout.
#pragma once

class QDialog;

// Puts everything in dialog's layout but its row of buttons into a scroll area without a frame.
// While the dialog has room for its layout, the area asks for the content's own sizes and shows
// no scroll bar, so the dialog opens, grows and shrinks as it would without it; once the dialog is
// made smaller than its layout's minimum, as KeepOnScreen makes one larger than the screen, the
// content keeps its minimum and scrolls, a control that takes the keyboard is scrolled into view,
// and the buttons stay in sight. When the content grows while the dialog is shown, as a pane
// unfolds, the dialog grows with it as far as the screen lets it. Applied once; the dialog is to
// be kept on the screen (KeepOnScreen).
void ScrollContentWhereLarge(QDialog& dialog);
