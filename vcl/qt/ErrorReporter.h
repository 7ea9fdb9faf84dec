// The error box's life: built ahead of any error, shown one at a time over the main window, and
// the memory it needs kept for it; where no box can be shown, the message goes to stderr.
#pragma once

#include "../session-qt/MemoryGuard.h"
#include "ErrorBox.h"
#include "String.h"

#include <memory>

class QWindow;

class ErrorReporter {
public:
    // Sets the box's memory aside, once Qt has started.
    void Prepare() noexcept;
    // Builds the box ahead of any error: after a failed allocation there may be nothing left to
    // build it with. Without the memory for it, the box is built when an error comes. A want of
    // memory before this has run builds it then.
    void Build(const String& title) noexcept;
    // Shows the message in the box, modal and over parent, and returns once it is closed. An
    // error raised while the box is open (a repaint under it, say) shows nothing more.
    void Show(const String& title, const String& message, QWindow* parent);
    // Shows the exception being handled: a failed allocation is told apart, and the memory
    // set aside is given back before anything else, since even its text needs memory.
    void ShowCurrent(const String& title, QWindow* parent);
    // The message of an error that says nothing of itself, in the user's language.
    [[nodiscard]] static String UnknownError();
    // While Qt is whole: an error after this builds a box of its own.
    void Destroy() { box_.reset(); }

private:
    void ShowMessage(const String& title, const String& message, bool outOfMemory, QWindow* parent);

    std::unique_ptr<ErrorBox> box_;
    // Whether Build has run: a box it could not build is not tried again for want of memory.
    bool buildTried_ = false;
    MemoryReserve reserve_;
    bool open_ = false;
};
