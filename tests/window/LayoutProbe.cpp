// A probe the window tier loads into the real program as one of Qt's generic plugins
// (QT_QPA_GENERIC_PLUGINS=forkdrawlayoutprobe:REPORT): whenever a dialog is shown, laid out,
// moved, scrolled or takes the keyboard, it writes to REPORT what a user of the program's open
// dialogs could not reach, judged from the widgets themselves, which the X server cannot tell:
//   dialog TITLE               each visible dialog, the bottom of the stack first
//   button TEXT                each visible push button, its mnemonic marks left out
//   offscreen TITLE RECT       a dialog's frame outside the free area of its screen
//   squeezed WIDGET SIZE MIN   a visible widget smaller than the least its layout would give it
//   clipped WIDGET RECT        a visible widget reaching out of its parent, where no scroll
//                              area's viewport lets it be scrolled into view
//   scrollbars N               the scroll bars shown in the dialogs
//   focus WIDGET shown|hidden  the widget with the keyboard, and whether as much of it is in
//                              view as the dialog can show
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGenericPlugin>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

QString Name(const QWidget& widget) {
    return QStringLiteral("%1#%2@%3")
        .arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName())
        .arg(reinterpret_cast<quintptr>(&widget), 0, 16);
}

QString Text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString Text(const QSize& s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The least size a layout gives the widget, by the rule Qt's layouts follow: the minimum size
// where one is set, else the minimum hint, or the size hint for a policy that cannot shrink.
QSize LeastSize(const QWidget& widget) {
    const QSizePolicy policy = widget.sizePolicy();
    const QSize hint = widget.sizeHint();
    const QSize least = widget.minimumSizeHint();
    const auto side = [](QSizePolicy::Policy p, int hinted, int leastHinted) {
        if (p == QSizePolicy::Ignored) {
            return 0;
        }
        return (p & QSizePolicy::ShrinkFlag) != 0 ? leastHinted : std::max(hinted, leastHinted);
    };
    QSize size(side(policy.horizontalPolicy(), hint.width(), least.width()),
               side(policy.verticalPolicy(), hint.height(), least.height()));
    size = size.boundedTo(widget.maximumSize());
    if (widget.minimumWidth() > 0) {
        size.setWidth(widget.minimumWidth());
    }
    if (widget.minimumHeight() > 0) {
        size.setHeight(widget.minimumHeight());
    }
    return size.expandedTo(QSize(0, 0));
}

// A scroll area's own parts, its viewport and its scroll bars, which the area lays out itself.
bool PartOfScrollArea(const QWidget& widget) {
    return qobject_cast<const QAbstractScrollArea*>(widget.parentWidget()) != nullptr ||
           qobject_cast<const QScrollBar*>(&widget) != nullptr;
}

bool InScrollAreaViewport(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    const auto* area = parent != nullptr
                           ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())
                           : nullptr;
    return area != nullptr && area->viewport() == parent;
}

// Whether as much of widget is in view as its window can show: all of it, or, in a scroll
// area's viewport it is larger than, the whole viewport's width or height.
// Whether the widget is in view: whole, or where it is larger than a scroll area's view, from
// its top-left corner over at least half the view each way.
bool InView(const QWidget& widget) {
    QRect visible = widget.rect();
    QSize room = widget.size();
    const QWidget* inner = &widget;
    QPoint offset;
    while (!inner->isWindow() && inner->parentWidget() != nullptr) {
        offset += inner->pos();
        inner = inner->parentWidget();
        visible = visible.intersected(inner->rect().translated(-offset));
        const auto* area = qobject_cast<const QAbstractScrollArea*>(inner->parentWidget());
        if (area != nullptr && area->viewport() == inner) {
            room = room.boundedTo(inner->size() / 2);
        }
    }
    return visible.topLeft() == QPoint(0, 0) && visible.width() >= room.width() &&
           visible.height() >= room.height();
}

// Whether the widget with the keyboard is in view together with every label that names it.
bool Shown(const QWidget& widget) {
    if (!InView(widget)) {
        return false;
    }
    const QWidget* window = widget.window();
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    return std::ranges::all_of(labels, [&](const QLabel* label) {
        return label->buddy() != &widget || !label->isVisible() || InView(*label);
    });
}

class Probe : public QObject {
public:
    explicit Probe(QString path) : path_(std::move(path)) {
        timer_.setSingleShot(true);
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { Write(); });
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::FocusIn:
            if (watched->isWidgetType()) {
                timer_.start();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Write() const {
        QStringList lines;
        int scrollBars = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(window) == nullptr || !window->isVisible()) {
                continue;
            }
            lines << QStringLiteral("dialog ") + window->windowTitle();
            if (const QScreen* screen = window->screen();
                screen != nullptr &&
                !screen->availableGeometry().contains(window->frameGeometry())) {
                lines << QStringLiteral("offscreen %1 %2")
                             .arg(window->windowTitle(), Text(window->frameGeometry()));
            }
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                if (!widget->isVisible() || widget->window() != window) {
                    continue;
                }
                if (qobject_cast<QScrollBar*>(widget) != nullptr) {
                    ++scrollBars;
                }
                if (auto* button = qobject_cast<QPushButton*>(widget); button != nullptr) {
                    lines << QStringLiteral("button ") + button->text().remove(QLatin1Char('&'));
                }
                if (PartOfScrollArea(*widget)) {
                    continue;
                }
                // Only a layout gives way below the least size; a spin box places its field
                // by its style, smaller than the field would ask for.
                const QSize least = LeastSize(*widget);
                if (widget->parentWidget()->layout() != nullptr &&
                    qobject_cast<QAbstractScrollArea*>(widget) == nullptr &&
                    (widget->width() < least.width() || widget->height() < least.height())) {
                    lines << QStringLiteral("squeezed %1 %2 %3")
                                 .arg(Name(*widget), Text(widget->size()), Text(least));
                }
                if (!InScrollAreaViewport(*widget) &&
                    !widget->parentWidget()->rect().contains(widget->geometry())) {
                    lines << QStringLiteral("clipped %1 %2 in %3")
                                 .arg(Name(*widget), Text(widget->geometry()),
                                      Text(widget->parentWidget()->rect()));
                }
            }
        }
        lines << QStringLiteral("scrollbars %1").arg(scrollBars);
        if (const QWidget* focus = QApplication::focusWidget(); focus != nullptr) {
            lines << QStringLiteral("focus %1 %2")
                         .arg(Name(*focus),
                              Shown(*focus) ? QStringLiteral("shown") : QStringLiteral("hidden"));
        }
        QSaveFile file(path_);
        if (file.open(QIODevice::WriteOnly)) {
            file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            file.commit();
        }
    }

    QString path_;
    QTimer timer_;
};

} // namespace

class LayoutProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "LayoutProbe.json")

public:
    QObject* create(const QString& /*key*/, const QString& reportFile) override {
        return new Probe(reportFile);
    }
};

#include "LayoutProbe.moc"
