// Start-up: the application, its main form, and the event loop until the form is closed.
#include "Program.h"
#include "TApplication.h"
#include "Unit1.h"

// The icon is an XPM image, which is C source.
#include "forkdraw.xpm"

int main(int argc, char** argv) {
    try {
        Application->Initialize(argc, argv, program::Info());
        Application->SetIcon(forkdraw_xpm);
        Application->CreateForm(Form1);
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    }
    return 0;
}
