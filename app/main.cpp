// Start-up: the application, its main form, and the event loop until the form is closed.
#include "ForkdrawIcon.h"
#include "Program.h"
#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    try {
        Application->Initialize(argc, argv, program::Info());
        Application->SetIcon({forkdraw_icon_width, forkdraw_icon_height, forkdraw_icon_pixels});
        Application->CreateForm(Form1);
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    }
    return 0;
}
