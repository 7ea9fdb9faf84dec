// The application object: start-up, the forms it owns, the event loop and the error box.
#pragma once

#include "Exception.h"
#include "TComponent.h"
#include "TForm.h"

#include <cstddef>
#include <memory>
#include <vector>

class ErrorBox;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Connects to the display; with none, says so in one line and ends the program.
    void Initialize();

    // Constructs a form owned by the application, stores it in reference, then raises its
    // OnCreate. The first form created is the main form: closing it ends Run.
    template <class Form> void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>(this);
        reference = form.get();
        AddForm(std::move(form)).DoCreate();
    }

    // Shows the main form and dispatches events until it is closed; then destroys the forms.
    void Run();

    // Builds the error box and sets memory aside for showing it, so that running out of memory
    // can still be reported: after a failed allocation there is nothing left to build it with.
    void PrepareErrorBox();

    // The error box: modal, titled with Title(), closed by Enter or Escape.
    void ShowException(const Exception* E);
    // Called while an exception is being handled: shows it in the error box.
    void HandleException(TObject* Sender);

    [[nodiscard]] TForm* MainForm() const {
        return forms_.empty() ? nullptr : forms_.front().get();
    }
    [[nodiscard]] String Title() const { return "forkdraw"; }

    // The window icon of every form, from an XPM image compiled into the program.
    void SetIcon(const char* const* xpm);

private:
    TForm& AddForm(std::unique_ptr<TForm> form);
    void ShowMessageBox(const String& message, bool outOfMemory);
    // Takes the memory set aside again, as much of it as can be had.
    void TakeReserve() noexcept;

    std::vector<std::unique_ptr<TForm>> forms_;
    std::unique_ptr<ErrorBox> box_;
    // Address space kept for the box and given back just before it is shown; never touched, so
    // it costs no resident memory.
    std::unique_ptr<std::byte[]> reserve_;
    bool boxOpen_ = false;
};

extern TApplication* Application;
