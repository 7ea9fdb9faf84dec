// Where an error reaches the user: the box, or a line on stderr when there can be no box.
#include "ErrorReporter.h"

#include "../session/ProblemLine.h"
#include "Exception.h"
#include "WidgetGeometry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWindow>
#include <new>

namespace {

constexpr const char* kContext = "ErrorReporter";
constexpr const char* kOutOfMemory =
    QT_TRANSLATE_NOOP("ErrorReporter", "Out of memory: the last action was not completed.");
constexpr const char* kUnknown = QT_TRANSLATE_NOOP("ErrorReporter", "An unknown error occurred.");

// The text in the user's language; as written where even that takes more memory than is left.
String Translated(const char* text) {
    try {
        return QCoreApplication::translate(kContext, text).toStdString();
    } catch (const std::bad_alloc&) {
        return text;
    }
}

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
        return Translated(kOutOfMemory);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return Translated(kUnknown);
    }
}

} // namespace

String ErrorReporter::UnknownError() {
    return Translated(kUnknown);
}

void ErrorReporter::Prepare() noexcept {
    reserve_.Take(LargestScreen);
}

void ErrorReporter::Build(const String& title) noexcept {
    if (box_ != nullptr) {
        return;
    }
    buildTried_ = true;
    try {
        box_ = std::make_unique<ErrorBox>(QString::fromStdString(title));
        // The native window too, so that showing the box later creates as little as it can.
        static_cast<void>(box_->winId());
    } catch (const std::bad_alloc&) {
        // Started with no memory to spare: a box is built when an error comes, unless that
        // error is the want of memory, which then goes to stderr.
        box_.reset();
    }
}

void ErrorReporter::Show(const String& title, const String& message, QWindow* parent) {
    ShowMessage(title, message, false, parent);
}

void ErrorReporter::ShowCurrent(const String& title, QWindow* parent) {
    const bool outOfMemory = CurrentIsOutOfMemory();
    if (outOfMemory) {
        reserve_.Release();
    }
    ShowMessage(title, MessageOfCurrentException(), outOfMemory, parent);
}

void ErrorReporter::ShowMessage(const String& title, const String& message, bool outOfMemory,
                                QWindow* parent) {
    if (QApplication::instance() == nullptr) {
        PrintProblem(message.c_str());
        return;
    }
    if (open_) {
        return;
    }
    // Open from here to the end, whatever happens; the reserve is taken again afterwards.
    struct OpenBox {
        ErrorReporter& reporter;
        explicit OpenBox(ErrorReporter& owner) : reporter(owner) { reporter.open_ = true; }
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;
        OpenBox(OpenBox&&) = delete;
        OpenBox& operator=(OpenBox&&) = delete;
        ~OpenBox() {
            reporter.open_ = false;
            reporter.reserve_.Take(LargestScreen);
        }
    } const openBox(*this);
    reserve_.Release();
    if (box_ == nullptr && outOfMemory && !buildTried_) {
        // The window takes presses from the moment it is mapped, before the idle moment after
        // its first paint that builds the box; started under a limit, the first of them may find
        // memory short already. Built now, the box takes no more than it would a moment later,
        // and has the reserve besides.
        Build(title);
    }
    if (box_ == nullptr) {
        if (outOfMemory) {
            // Building Qt's widgets with no memory could leave one half made; the figures are
            // kept, and the message goes where it needs none.
            PrintProblem(message.c_str(), " (the error box could not be shown)");
            return;
        }
        box_ = std::make_unique<ErrorBox>(QString::fromStdString(title));
    }
    static_cast<void>(box_->winId());
    box_->windowHandle()->setTransientParent(parent);
    box_->setWindowTitle(QString::fromStdString(title));
    box_->SetMessage(QString::fromStdString(message));
    box_->exec();
}
