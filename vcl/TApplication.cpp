#include "TApplication.h"

#include "EventGuard.h"
#include "qt/CommandLine.h"
#include "qt/DisplayProbe.h"
#include "qt/ErrorBox.h"
#include "qt/FormWindow.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

TApplication theApplication;

String MessageOfCurrentException() {
    try {
        throw;
    } catch (const Exception& error) {
        return error.Message();
    } catch (const std::bad_alloc&) {
        return "Out of memory: the last action was not completed.";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "An unknown error occurred.";
    }
}

// The event guard's sink: what escapes a handler is shown in the error box.
void ShowCurrentException() noexcept {
    try {
        Application->HandleException(nullptr);
    } catch (...) {
        // Not even the box could be shown; the program still carries on.
        std::fputs("forkdraw: an error could not be shown\n", stderr);
    }
}

} // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() {
    SetErrorSink(&ShowCurrentException);
}
TApplication::~TApplication() = default;

void TApplication::Initialize(int& argc, char** argv, const TProgramInfo& program) {
    if (QApplication::instance() != nullptr) {
        return;
    }
    title_ = program.Name;
    const QString name = QString::fromStdString(program.Name);
    const DisplayRequest request = ReadCommandLine(argc, argv, program);
    if (const QString problem = DisplayProblem(request, name); !problem.isEmpty()) {
        std::fputs(QStringLiteral("%1: %2\n").arg(name, problem).toLocal8Bit().constData(), stderr);
        std::exit(1);
    }
    // Qt keeps argc and argv for the life of the application and takes its own options out.
    static int qtArgc = argc;
    static std::vector<char*> qtArgv(argv, argv + argc + 1);
    StartQt(qtArgc, qtArgv.data(), name);
    QApplication::setApplicationName(name);
    QApplication::setApplicationVersion(QString::fromStdString(program.Version));
    // Ties the windows to the installed desktop entry: the icon and name a desktop shows, and
    // the app id on Wayland.
    QGuiApplication::setDesktopFileName(QString::fromStdString(program.DesktopId));
}

void TApplication::Initialize() {
    static int argc = 1;
    static char name[] = "harness";
    static char* argv[] = {name, nullptr};
    Initialize(argc, argv, {.Name = name, .Version = {}, .DesktopId = {}, .Description = {}});
}

TForm& TApplication::AddForm(std::unique_ptr<TForm> form) {
    forms_.push_back(std::move(form));
    TForm& added = *forms_.back();
    added.Win().SetMainForm(forms_.size() == 1);
    return added;
}

void TApplication::Run() {
    if (TForm* main = MainForm(); main != nullptr) {
        main->Show();
        QApplication::exec();
    }
    // The forms end with the application, newest first, their figures with them.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
}

void TApplication::ShowException(const Exception* E) {
    ShowMessageBox(E != nullptr ? E->Message() : String("An unknown error occurred."));
}

void TApplication::HandleException(TObject* /*Sender*/) {
    ShowMessageBox(MessageOfCurrentException());
}

void TApplication::ShowMessageBox(const String& message) {
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "forkdraw: %s\n", message.c_str());
        return;
    }
    // An error raised while the box is open (a repaint under it, say) must not stack boxes.
    if (boxOpen_) {
        return;
    }
    struct OpenBox {
        bool& open;
        explicit OpenBox(bool& flag) : open(flag) { open = true; }
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;
        ~OpenBox() { open = false; }
    } const openBox(boxOpen_);
    QWidget* parent = nullptr;
    if (TForm* main = MainForm(); main != nullptr && main->Visible()) {
        parent = &main->Win();
    }
    ErrorBox box(QString::fromStdString(Title()), QString::fromStdString(message), parent);
    box.exec();
}

void TApplication::SetIcon(const char* const* xpm) {
    // Qt's own XPM reader: no image plugin needs loading at start-up.
    QApplication::setWindowIcon(QPixmap(xpm));
}
