// A dialog fitted onto the free area of its screen, by the rule the main window opens by.
#include "ScreenFit.h"

#include "WidgetGeometry.h"

#include <QChildEvent>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace {

// The name by which a window's fitting is found, so that it is added once.
const QString kName = QStringLiteral("screenFit");

// Whether frame is one the window manager gave: until it has framed the window Qt reports none,
// or, while the frame is being made, sides worked out from a frame window not yet in place,
// some of them negative.
bool FrameKnown(const QMargins& frame) {
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
           frame.bottom() >= 0;
}

class ScreenFit : public QObject {
public:
    explicit ScreenFit(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(kName);
        window.installEventFilter(this);
        // A dialog is opened by any widget inside the window, as the print dialog's file field
        // opens its file dialog over its own row: each is watched for the dialogs it opens.
        for (QWidget* inner : window.findChildren<QWidget*>()) {
            if (inner->window() == &window) {
                inner->installEventFilter(this);
            }
        }
    }

    // As large as wanted, where it stands now, as far as the free area lets it; with the frame
    // the window manager reports once it has one, else with the guess made at the show.
    void Grow(const QSize& wanted) {
        if (!window_.isVisible()) {
            return;
        }
        const QWindow* own = window_.windowHandle();
        const QMargins frame =
            own != nullptr && !own->frameMargins().isNull()
                ? own->frameMargins()
                : (OverWindow() != nullptr ? OverWindow()->frameMargins() : QMargins());
        Fit(frame, QRect(window_.geometry().topLeft(), wanted));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
                child != nullptr) {
                if (!child->isWindow()) {
                    child->installEventFilter(this);
                } else if (auto* dialog = qobject_cast<QDialog*>(child); dialog != nullptr) {
                    KeepOnScreen(*dialog);
                }
            }
        }
        if (watched != &window_) {
            return QObject::eventFilter(watched, event);
        }
        switch (event->type()) {
        case QEvent::Show:
            // Before the window is mapped, with a guess of its frame.
            fittedFrame_ = QMargins();
            Fit(GuessedFrame(), window_.geometry());
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Fitted again whenever the frame differs from the one it was last fitted with, as
            // Qt's reading of it settles while the window is being framed; a move or a size of
            // the user's within the same frame stands.
            if (window_.isVisible() && window_.windowHandle() != nullptr) {
                const QMargins frame = window_.windowHandle()->frameMargins();
                if (FrameKnown(frame) && frame != fittedFrame_) {
                    fittedFrame_ = frame;
                    Fit(frame, window_.geometry());
                }
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    [[nodiscard]] const QWindow* OverWindow() const {
        if (const QWindow* own = window_.windowHandle(); own != nullptr) {
            if (const QWindow* over = own->transientParent(); over != nullptr) {
                return over;
            }
        }
        const QWidget* parent = window_.parentWidget();
        return parent != nullptr ? parent->window()->windowHandle() : nullptr;
    }

    // Before the window manager has framed the window: most likely the frame of the window it
    // stands over.
    [[nodiscard]] QMargins GuessedFrame() const {
        return OverWindow() != nullptr ? OverWindow()->frameMargins() : QMargins();
    }

    [[nodiscard]] QRect FreeArea() const {
        const QScreen* screen = OverWindow() != nullptr ? OverWindow()->screen() : window_.screen();
        if (screen == nullptr) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen == nullptr) {
            return {};
        }
        // At a fractional scale the window's place, size and frame are each rounded to logical
        // pixels apart: a logical pixel kept free at each edge takes up the rounding.
        const qreal ratio = screen->devicePixelRatio();
        const int spare = ratio == std::floor(ratio) ? 0 : 1;
        return screen->availableGeometry().adjusted(spare, spare, -spare, -spare);
    }

    // Makes the window's client wanted, or as near to it as the free area lets it.
    void Fit(const QMargins& frame, const QRect& wanted) {
        const QRect area = FreeArea();
        if (area.isEmpty()) {
            return;
        }
        const QRect fitted = FitToArea(wanted.marginsAdded(frame), area);
        if (fitted == window_.geometry().marginsAdded(frame)) {
            return;
        }
        const QSize client = fitted.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
        if (client != window_.size()) {
            // The layout's minimum gives way: squeezed fields are better than a button off the
            // screen.
            window_.setMinimumSize(window_.minimumSize().boundedTo(client));
            window_.resize(client);
        }
        window_.move(fitted.topLeft());
    }

    QWidget& window_;
    // The window manager's frame the window was last fitted with; none since its show.
    QMargins fittedFrame_;
};

} // namespace

void KeepOnScreen(QWidget& window) {
    if (window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly) == nullptr) {
        new ScreenFit(window);
    }
}

void GrowOnScreen(QWidget& window, const QSize& wanted) {
    // Found by its name, as the class has no meta-object of its own to cast by.
    if (auto* fit = window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly); fit != nullptr) {
        static_cast<ScreenFit*>(fit)->Grow(wanted);
    }
}
