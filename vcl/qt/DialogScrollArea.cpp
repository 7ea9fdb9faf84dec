// A dialog's content in a scroll area that is invisible as long as the content has room.
#include "DialogScrollArea.h"

#include "ScreenFit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLayoutItem>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace {

// The name by which a dialog's scroll area is found, so that it is added once.
const QString kName = QStringLiteral("dialogScrollArea");

class ContentScrollArea : public QScrollArea {
public:
    // Takes content while it is still empty: QScrollArea asks its size at once, and a size asked
    // before the dialog's show would be kept for a field that changes at the show.
    ContentScrollArea(QWidget* content, QDialog& dialog) : QScrollArea(&dialog), dialog_(dialog) {
        setObjectName(kName);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // As the content would lie in the dialog's layout itself: a scroll area of its own
        // would take every pixel the dialog grows by.
        setSizePolicy(content->sizePolicy());
        setWidget(content);
        content->installEventFilter(this);
        dialog.installEventFilter(this);
        following_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { ShowWhole(now); });
    }
    // The content's controls give up the keyboard as the dialog's widgets go, after this part
    // of the area is gone.
    ~ContentScrollArea() override { disconnect(following_); }
    ContentScrollArea(const ContentScrollArea&) = delete;
    ContentScrollArea& operator=(const ContentScrollArea&) = delete;
    ContentScrollArea(ContentScrollArea&&) = delete;
    ContentScrollArea& operator=(ContentScrollArea&&) = delete;

    // The content's own sizes, unbounded: QScrollArea caps its hint at a few dozen lines, and
    // would let the dialog's layout squeeze the content away to its scroll bars.
    [[nodiscard]] QSize sizeHint() const override {
        return widget() != nullptr ? widget()->sizeHint() : QScrollArea::sizeHint();
    }
    [[nodiscard]] QSize minimumSizeHint() const override {
        return widget() != nullptr ? widget()->minimumSizeHint() : QScrollArea::minimumSizeHint();
    }

protected:
    // QScrollArea's own Tab would scroll once more, to a field's caret alone.
    bool focusNextPrevChild(bool next) override {
        return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
    }

    bool viewportEvent(QEvent* event) override {
        const bool handled = QScrollArea::viewportEvent(event);
        // The dialog refitted to the screen, or grown: the control with the keyboard stays in
        // view.
        if (event->type() == QEvent::Resize) {
            ShowWhole(QApplication::focusWidget());
        }
        return handled;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) &&
            watched != widget() && watched != &dialog_) {
            // A part of the content shown or hidden, as the pane that the print dialog folds:
            // the dialog's layout learns it at once, as it would with the part in its own
            // layout, since the dialog resizes itself right after.
            updateGeometry();
        } else if (event->type() == QEvent::LayoutRequest) {
            if (watched == widget()) {
                // The content's layout has changed its sizes: the dialog's layout asks again.
                updateGeometry();
            } else if (watched == &dialog_) {
                GrowToMinimum();
            }
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // Scrolls the whole of a control of the content into view with the labels that name it, or,
    // where they are larger than the view, their left or top edge: a field wider than the view
    // still shows its label. QScrollArea's own ensureWidgetVisible keeps only a field's caret in
    // view, and leaves the field's label and most of the field outside.
    void ShowWhole(const QWidget* control) {
        const QWidget* content = widget();
        if (control == nullptr || content == nullptr || !content->isAncestorOf(control)) {
            return;
        }
        const auto within = [content](const QWidget* w) {
            return QRect(w->mapTo(content, QPoint(0, 0)), w->size());
        };
        QRect wanted = within(control);
        for (const QLabel* label : content->findChildren<QLabel*>()) {
            if (label->buddy() == control && label->isVisible()) {
                wanted |= within(label);
            }
        }
        const QRect shown(-content->pos(), viewport()->size());
        const auto scroll = [](QScrollBar& bar, int start, int length, int shownStart,
                               int shownLength) {
            if (length > shownLength) {
                // From the content's own edge where that lies near: the box around a field
                // near it keeps its title in view.
                bar.setValue(start <= shownLength / 4 ? 0 : start);
            } else if (start < shownStart) {
                bar.setValue(start);
            } else if (start + length > shownStart + shownLength) {
                bar.setValue(start + length - shownLength);
            }
        };
        scroll(*horizontalScrollBar(), wanted.x(), wanted.width(), shown.x(), shown.width());
        scroll(*verticalScrollBar(), wanted.y(), wanted.height(), shown.y(), shown.height());
    }

    // Where room was found for the layout, Qt has grown the dialog to its minimum already; where
    // the minimum was given up to fit the screen, the dialog grows to it here, as far as the
    // screen lets it.
    void GrowToMinimum() {
        if (!dialog_.isVisible() || dialog_.layout() == nullptr) {
            return;
        }
        const QSize wanted = dialog_.size().expandedTo(dialog_.layout()->totalMinimumSize());
        if (wanted != dialog_.size()) {
            GrowOnScreen(dialog_, wanted);
        }
    }

    QDialog& dialog_;
    QMetaObject::Connection following_;
};

} // namespace

void ScrollContentWhereLarge(QDialog& dialog) {
    auto* layout = qobject_cast<QBoxLayout*>(dialog.layout());
    if (layout == nullptr || dialog.findChild<QScrollArea*>(kName) != nullptr) {
        return;
    }
    auto* content = new QWidget;
    auto* inner = new QBoxLayout(layout->direction(), content);
    inner->setContentsMargins(0, 0, 0, 0);
    if (layout->spacing() >= 0) {
        inner->setSpacing(layout->spacing());
    }
    auto* area = new ContentScrollArea(content, dialog);
    // The items keep their order, stretch and alignment; the row of buttons stays outside.
    int place = -1;
    for (int index = 0; index < layout->count();) {
        QLayoutItem* item = layout->itemAt(index);
        if (qobject_cast<QDialogButtonBox*>(item->widget()) != nullptr) {
            ++index;
            continue;
        }
        const int stretch = layout->stretch(index);
        place = place < 0 ? index : place;
        std::unique_ptr<QLayoutItem> taken(layout->takeAt(index));
        if (QWidget* widget = taken->widget(); widget != nullptr) {
            inner->addWidget(widget, stretch, taken->alignment());
            widget->installEventFilter(area); // for its showing and hiding
        } else if (taken->layout() != nullptr) {
            // A layout is its own item.
            QLayout* nested = taken.release()->layout();
            nested->setParent(nullptr);
            inner->addLayout(nested, stretch);
        } else {
            inner->addItem(taken.release());
            inner->setStretch(inner->count() - 1, stretch);
        }
    }
    layout->insertWidget(std::max(place, 0), area);
}
