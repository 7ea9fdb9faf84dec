// The application on Qt: start-up, the forms, the event loop and the error box.
#include "../TApplication.h"

#include "../AddressSpace.h"
#include "../EventGuard.h"
#include "../SessionBus.h"
#include "../StartChecks.h"
#include "CommandLine.h"
#include "DisplayProbe.h"
#include "ErrorBox.h"
#include "FormWindow.h"
#include "Internal.h"
#include "SessionEnd.h"
#include "WidgetGeometry.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <new>
#include <optional>
#include <vector>

namespace {

TApplication theApplication;

// Qt's -geometry for the main form, read from the command line.
std::optional<GeometryRequest> requestedGeometry;

constexpr const char* kOutOfMemory = "Out of memory: the last action was not completed.";

// What the box may need beyond itself when it is first shown: its window's backing store, the
// layout of its text, the event loop's own allocations while it is open. No more than that:
// under a limit set before start, every MiB held here is one the main window cannot have.
constexpr std::size_t kReserveBytes = std::size_t{2} << 20;
// Below this a reserve would not show the box, and is not worth holding.
constexpr std::size_t kSmallestReserve = std::size_t{256} << 10;

// Address space that must be free before a press or a key reaches a handler. Qt allocates for
// every event it delivers, outside any handler and with no way to report a failure, and so does
// the X connection for every event it reads; a figure must never take the last of the memory
// they need to carry on. The C library's heap grows by at least 1 MiB at a time once the limit
// stops it growing in place, so less than twice that can fail the smallest allocation.
constexpr std::size_t kEventHeadroom = std::size_t{2} << 20;

// The headroom kept between presses: the events' own, and room for the window to be resized
// or maximised at any moment, which takes Qt's picture of the window and the drawing surface
// at the new size. Qt cannot survive a picture it fails to get.
bool HasEventHeadroom() {
    const QSize screen = LargestScreen();
    const std::size_t picture = static_cast<std::size_t>(screen.width()) *
                                static_cast<std::size_t>(screen.height()) * sizeof(std::uint32_t);
    return HasHeadroom(kEventHeadroom + 2 * picture);
}

// One heap for every thread. Qt's event thread would otherwise reserve an arena of 64 MiB of
// address space for its few allocations, which counts in full against an address-space limit
// and decides, by where it falls, whether Qt's own allocations at start-up succeed.
void LimitAllocatorArenas() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

// Refuses input that starts an action while memory is nearly gone, the way a failed allocation
// in the action's handler would be reported: the action is not done, and the box says so.
class HeadroomGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
            // Where a handler would run: at the widget, not at its window, which Qt's own
            // dispatch is still busy with. The box itself must take Enter and Escape.
            if (watched->isWidgetType() && QApplication::activeModalWidget() == nullptr &&
                !HasEventHeadroom()) {
                ReportOutOfMemory();
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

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

bool CurrentIsOutOfMemory() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

String MessageOfCurrentException() {
    try {
        throw;
    } catch (const Exception& error) {
        return error.Message();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "An unknown error occurred.";
    }
}

// One line on stderr, after the program's name; written piece by piece, since it may be all that
// is left to say when memory has run out.
void PrintProblem(const String& name, const char* text, const char* more = "") noexcept {
    if (!name.empty()) {
        std::fputs(name.c_str(), stderr);
        std::fputs(": ", stderr);
    }
    std::fputs(text, stderr);
    std::fputs(more, stderr);
    std::fputc('\n', stderr);
}

// The event guard's sink: what escapes a handler is shown in the error box.
void ShowCurrentException() noexcept {
    try {
        Application->HandleException(nullptr);
    } catch (...) {
        // Not even the box could be shown; the program still carries on.
        PrintProblem(Application->Title(), "an error could not be shown");
    }
}

// Qt's own strings (a field's context menu, the box's button) in the user's language, where Qt's
// translations for it are installed; without them they stay English.
void LoadQtTranslations() {
    static auto* const translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

} // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() {
    SetErrorSink(&ShowCurrentException);
}

TApplication::~TApplication() {
    // Qt's own statics may be gone this late; a box still here stays to the end of the process.
    static ErrorBox* const left = box_.release();
    static_cast<void>(left);
}

void TApplication::Initialize(int& argc, char** argv, const TProgramInfo& program) {
    if (QApplication::instance() != nullptr) {
        return;
    }
    title_ = program.Name;
    const QString name = QString::fromStdString(program.Name);
    SetEndingName(name);
    const DisplayRequest request = ReadCommandLine(argc, argv, program);
    LimitAllocatorArenas();
    if (const std::optional<StartRefusal> refusal = CheckStart(); refusal) {
        EndProgram(QString::fromStdString(refusal->problem), refusal->status);
    }
    if (const QString problem = DisplayProblem(request, name); !problem.isEmpty()) {
        EndProgram(problem);
    }
    if (const std::optional<std::string> notice = LeaveOutSilentSessionBus(); notice) {
        PrintProblem(title_, notice->c_str());
    }
    // Qt keeps argc and argv for the life of the application and takes its own options out.
    static int qtArgc = argc;
    static std::vector<char*> qtArgv(argv, argv + argc + 1);
    requestedGeometry = request.geometry;
    RemoveGeometryOptions(qtArgv);
    qtArgc = static_cast<int>(qtArgv.size()) - 1;
    StartQt(qtArgc, qtArgv.data());
    EndWhenDisplayIsLost(request.display);
    LoadQtTranslations();
    QApplication::setApplicationName(name);
    QApplication::setApplicationVersion(QString::fromStdString(program.Version));
    // Ties the windows to the installed desktop entry: the icon and name a desktop shows, and
    // the app id on Wayland.
    QGuiApplication::setDesktopFileName(QString::fromStdString(program.DesktopId));
    PrepareErrorBox();
}

void TApplication::PrepareErrorBox() {
    // Owned by the application object, which outlives every window; installed once however
    // often this runs.
    static auto* const guard = new HeadroomGuard(QApplication::instance());
    QApplication::instance()->installEventFilter(guard);
    TakeReserve();
}

void TApplication::BuildErrorBox() noexcept {
    if (box_ != nullptr) {
        return;
    }
    try {
        box_ = std::make_unique<ErrorBox>(QString::fromStdString(Title()));
        // The native window too, so that showing the box later creates as little as it can.
        static_cast<void>(box_->winId());
    } catch (const std::bad_alloc&) {
        // Started with no memory to spare: a box is built when an error comes, unless that
        // error is the want of memory, which then goes to stderr.
        box_.reset();
    }
}

void TApplication::TakeReserve() noexcept {
    for (std::size_t size = kReserveBytes; reserve_ == nullptr && size >= kSmallestReserve;
         size /= 2) {
        // Left uninitialised: address space only, until the box needs it.
        reserve_.reset(new (std::nothrow) std::byte[size]);
        // Never at the cost of the headroom that Qt needs between presses.
        if (reserve_ != nullptr && !HasEventHeadroom()) {
            reserve_.reset();
        }
    }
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
        // The box is built once the window has been painted: it is ready long before the first
        // press can use memory up, and start-up does not wait for it.
        auto* const firstPaint = new FirstPaintHook(AreaOf(*main), [this] { BuildErrorBox(); });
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
    // While Qt is whole; an error after this builds a box of its own.
    box_.reset();
}

void TApplication::ShowException(const Exception* E) {
    ShowMessageBox(E != nullptr ? E->Message() : String("An unknown error occurred."), false);
}

void TApplication::HandleException(TObject* /*Sender*/) {
    const bool outOfMemory = CurrentIsOutOfMemory();
    if (outOfMemory) {
        // Before anything else: even the message's text needs memory.
        reserve_.reset();
    }
    ShowMessageBox(MessageOfCurrentException(), outOfMemory);
}

void TApplication::ShowMessageBox(const String& message, bool outOfMemory) {
    if (QApplication::instance() == nullptr) {
        const char* const separator = Title().empty() ? "" : ": ";
        std::fprintf(stderr, "%s%s%s\n", Title().c_str(), separator, message.c_str());
        return;
    }
    // An error raised while the box is open (a repaint under it, say) must not stack boxes.
    if (boxOpen_) {
        return;
    }
    // Open from here to the end, whatever happens; the reserve is taken again afterwards.
    struct OpenBox {
        TApplication& application;
        explicit OpenBox(TApplication& owner) : application(owner) { application.boxOpen_ = true; }
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;
        OpenBox(OpenBox&&) = delete;
        OpenBox& operator=(OpenBox&&) = delete;
        ~OpenBox() {
            application.boxOpen_ = false;
            application.TakeReserve();
        }
    } const openBox(*this);
    reserve_.reset();
    if (box_ == nullptr) {
        if (outOfMemory) {
            // Building Qt's widgets with no memory could leave one half made; the figures are
            // kept, and the message goes where it needs none.
            PrintProblem(Title(), message.c_str(), " (the error box could not be shown)");
            return;
        }
        box_ = std::make_unique<ErrorBox>(QString::fromStdString(Title()));
    }
    // Over the main window, and kept above it by the window manager while it is open.
    QWindow* parent = nullptr;
    if (TForm* main = MainForm(); main != nullptr && main->Visible()) {
        parent = WindowOf(*main).windowHandle();
    }
    static_cast<void>(box_->winId());
    box_->windowHandle()->setTransientParent(parent);
    box_->setWindowTitle(QString::fromStdString(Title()));
    box_->SetMessage(QString::fromStdString(message));
    box_->exec();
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
