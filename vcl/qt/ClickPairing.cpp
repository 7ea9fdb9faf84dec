// Double clicks by the desktop's interval and distance, or by the platform's word.
#include "ClickPairing.h"

#include <QGuiApplication>
#include <QStyleHints>

bool ClickPairing::IsSecond(const Press& press) const {
    // A platform that reports a double click is taken at its word; a plain press makes one
    // with the press before it by the desktop's interval and distance.
    if (press.kind == QEvent::MouseButtonDblClick) {
        return true;
    }
    const QStyleHints& hints = *QGuiApplication::styleHints();
    return pairStart_ && pairStart_->button == press.button &&
           press.time - pairStart_->time <= hints.mouseDoubleClickInterval() &&
           (press.at - pairStart_->at).manhattanLength() <= hints.startDragDistance();
}

ClickPairing::Click ClickPairing::Pair(const Press& press) {
    // Qt's widgets get the second press of a double click only as a double-click event, but a
    // platform may deliver both a press and a double click for it: the same button, time and
    // place under the other kind is the same press.
    if (lastRaised_ && lastRaised_->kind != press.kind && lastRaised_->button == press.button &&
        lastRaised_->time == press.time && lastRaised_->at == press.at) {
        return Click::Repeated;
    }
    const bool second = IsSecond(press);
    lastRaised_ = press;
    if (second) {
        pairStart_.reset();
        return Click::Double;
    }
    pairStart_ = press;
    return Click::Single;
}
