// The application on Qt: its start, the forms it owns, the event loop, and errors handed to the
// error reporter.
#include "../TApplication.h"

#include "../EventGuard.h"
#include "../session-qt/SessionEnd.h"
#include "../session-qt/SessionStart.h"
#include "../session/ProblemLine.h"
#include "ErrorReporter.h"
#include "FormWindow.h"
#include "Internal.h"
#include "Translation.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>

namespace {

TApplication theApplication;

// Qt's -geometry for the main form, read from the command line.
std::optional<GeometryRequest> requestedGeometry;

// Runs an action once, when the event loop is next idle after the watched widget's first paint.
class FirstPaintHook : public QObject {
public:
    FirstPaintHook(QWidget& widget, std::function<void()> action)
        : QObject(&widget), action_(std::move(action)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                action_();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

// The event guard's sink: what escapes a handler is shown in the error box.
void ShowCurrentException() noexcept {
    try {
        Application->HandleException(nullptr);
    } catch (...) {
        // Not even the box could be shown; the program still carries on.
        PrintProblem("an error could not be shown");
    }
}

} // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() : errors_(std::make_unique<ErrorReporter>()) {
    SetErrorSink(&ShowCurrentException);
}

TApplication::~TApplication() {
    // Qt's own statics may be gone this late; a box still here stays to the end of the process.
    static ErrorReporter* const left = errors_.release();
    static_cast<void>(left);
}

void TApplication::Initialize(int& argc, char** argv, const TProgramInfo& program) {
    if (QApplication::instance() != nullptr) {
        return;
    }
    title_ = program.Name;
    requestedGeometry = StartSession(argc, argv, program);
    // After the command line, so that --help and --version stay as written.
    LoadTranslations(program.Name);
    QApplication::setApplicationName(QString::fromStdString(program.Name));
    QApplication::setApplicationVersion(QString::fromStdString(program.Version));
    // Ties the windows to the installed desktop entry: the icon and name a desktop shows, and
    // the app id on Wayland.
    QGuiApplication::setDesktopFileName(QString::fromStdString(program.DesktopId));
    errors_->Prepare();
}

TForm& TApplication::AddForm(std::unique_ptr<TForm> form) {
    forms_.push_back(std::move(form));
    TForm& added = *forms_.back();
    WindowOf(added).SetMainForm(forms_.size() == 1);
    if (forms_.size() == 1 && requestedGeometry) {
        WindowOf(added).SetGeometryRequest(*requestedGeometry);
    }
    return added;
}

void TApplication::Run() {
    if (TForm* main = MainForm(); main != nullptr) {
        // The box is built once the window has been painted, so that start-up does not wait for
        // it; a press that comes first and finds memory short builds it itself.
        auto* const firstPaint =
            new FirstPaintHook(AreaOf(*main), [this] { errors_->Build(Title()); });
        static_cast<void>(firstPaint);
        main->Show();
        SetLoopRunning(true);
        QApplication::exec();
        SetLoopRunning(false);
    }
    // The forms end with the application, newest first, their figures with them.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    errors_->Destroy();
}

QWindow* TApplication::ErrorBoxParent() const {
    // Over the main window, and kept above it by the window manager while it is open.
    if (TForm* main = MainForm(); main != nullptr && main->Visible()) {
        return WindowOf(*main).windowHandle();
    }
    return nullptr;
}

void TApplication::ShowException(const Exception* E) {
    errors_->Show(Title(), E != nullptr ? E->Message() : ErrorReporter::UnknownError(),
                  ErrorBoxParent());
}

void TApplication::HandleException(TObject* /*Sender*/) {
    errors_->ShowCurrent(Title(), ErrorBoxParent());
}

void TApplication::SetIcon(const TIconImage& icon) {
    if (icon.Width <= 0 || icon.Height <= 0 ||
        icon.Pixels.size() !=
            static_cast<std::size_t>(icon.Width) * static_cast<std::size_t>(icon.Height)) {
        return;
    }
    // Read in place: no image format to decode, whose reader alone would add about 90 kB to the
    // memory a start leaves resident.
    const QImage image(reinterpret_cast<const uchar*>(icon.Pixels.data()), icon.Width, icon.Height,
                       QImage::Format_ARGB32);
    QApplication::setWindowIcon(QPixmap::fromImage(image));
}
