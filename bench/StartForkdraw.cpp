// forkdraw's side of the start-up comparison: the program's own start, as main makes it, timed
// to the main form's first painted frame.
#include "FirstFrame.h"
#include "Program.h"
#include "TApplication.h"
#include "Unit1.h"
#include "qt/FormWindow.h"
#include "qt/Internal.h"

#include <cstdio>

// The same icon the program sets, made in the same way.
#include "ForkdrawIcon.h"

int main(int argc, char** argv) {
    const auto start = StartClock::now();
    // The program's own start-up: its command line and its check of the display included.
    Application->Initialize(argc, argv, program::Info());
    Application->SetIcon({forkdraw_icon_width, forkdraw_icon_height, forkdraw_icon_pixels});
    Application->CreateForm(Form1);
    TForm* const main = Application->MainForm();
    if (main == nullptr) {
        std::fputs("forkdraw: no main form\n", stderr);
        return 1;
    }
    PaintWatch watch(AreaOf(*main));
    main->Show();
    ReportFirstFrame(start, watch, "forkdraw");
}
