// The application object: start-up, the forms it owns, the event loop and the error box.
#pragma once

#include "Events.h"
#include "Exception.h"
#include "TComponent.h"
#include "TForm.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// What the program tells the layer about itself: its name in messages and titles, the version
// that --version prints with the copyright and licence lines after it, the id of its desktop
// entry, and for --help a line saying what it is, the keys its window takes (one "KEY  what it
// does" a line), and where to report bugs and find its home page.
struct TProgramInfo {
    String Name;
    String Version;
    String DesktopId;
    String Description;
    String Keys;
    String Copyright;
    String BugReport;
    String HomePage;
};

// An image carried in the program as its pixels: Width times Height ARGB words, alpha in the
// top byte, row by row. The window system gets them as they are, with nothing to decode.
struct TIconImage {
    int Width = 0;
    int Height = 0;
    std::span<const std::uint32_t> Pixels;
};

class ErrorReporter;
class QWindow;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // The program's start-up: reads the command line (--help, --version and Qt's own options
    // such as -platform), then connects to the display. Ends the program after printing the
    // help or the version (status 0), after one line on stderr when no display can be reached
    // (status 1), or after a bad option (status 2).
    void Initialize(int& argc, char** argv, const TProgramInfo& program);

    // Constructs a form owned by the application, stores it in reference, then raises its
    // OnCreate. The first form created is the main form: closing it ends Run.
    template <class Form> void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>(this);
        reference = form.get();
        AddForm(std::move(form)).DoCreate();
    }

    // Shows the main form and dispatches events until it is closed; then destroys the forms.
    void Run();

    // The error box: modal, titled with Title(), closed by Enter or Escape.
    void ShowException(const Exception* E);
    // Called while an exception is being handled: shows it in the error box.
    void HandleException(TObject* Sender);

    [[nodiscard]] TForm* MainForm() const {
        return forms_.empty() ? nullptr : forms_.front().get();
    }
    [[nodiscard]] const String& Title() const { return title_; }

    // The window icon of every form, from pixels compiled into the program.
    void SetIcon(const TIconImage& icon);

    // Raised before each press or key while memory runs short, before any input is refused for
    // want of it: the program gives back a piece of what it keeps only in case it is asked for.
    TNotifyEvent OnLowMemory;

private:
    // A harness starts the application through vcl/qt/Internal.h.
    friend struct LayerAccess;

    TForm& AddForm(std::unique_ptr<TForm> form);
    // The window the error box stands over: the main form's, once it is shown.
    [[nodiscard]] QWindow* ErrorBoxParent() const;

    std::vector<std::unique_ptr<TForm>> forms_;
    String title_;
    std::unique_ptr<ErrorReporter> errors_;
};

extern TApplication* Application;
