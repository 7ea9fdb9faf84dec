// Start-up: the application, its main form, and the event loop until the form is closed.
#include "TApplication.h"
#include "Unit1.h"

#include <string_view>

extern const std::string_view forkdraw_xpm_text;

int main() {
    try {
        Application->Initialize();
        Application->SetIcon(forkdraw_xpm_text);
        Application->CreateForm(Form1);
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    }
    return 0;
}
