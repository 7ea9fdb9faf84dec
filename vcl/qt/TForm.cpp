// The form on Qt: its properties forwarded to its window, and the controls on its client area.
#include "../TForm.h"

#include "../EventGuard.h"
#include "FormWindow.h"
#include "Internal.h"
#include "QtFont.h"
#include "WidgetGeometry.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// The style's palette with the form's colour behind the controls and its font's colour on every
// caption and text the form's font draws: the labels', the fields' and the button's, as each
// control takes the form's font. The system's text colour leaves the style's own for each of
// them, and disabled text keeps the style's grey.
QPalette FormPalette(TColor color, TColor fontColor) {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgb(ColorToPixel(color)));
    if (fontColor != clWindowText) {
        const QColor ink = QColor::fromRgb(ColorToPixel(fontColor));
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(QPalette::Active, role, ink);
            palette.setColor(QPalette::Inactive, role, ink);
        }
    }
    return palette;
}

} // namespace

TForm::TForm(TComponent* /*Owner*/) : window_(std::make_unique<FormWindow>(*this)) {
    SetFont(font_);
}

TForm::~TForm() {
    // Controls go first: their widgets are children of the window.
    controls_.clear();
    components_.clear();
}

int TForm::Left() const {
    return window_->OuterBounds().left();
}
int TForm::Top() const {
    return window_->OuterBounds().top();
}
int TForm::Width() const {
    return window_->OuterBounds().width();
}
int TForm::Height() const {
    return window_->OuterBounds().height();
}
int TForm::ClientWidth() const {
    return window_->width();
}
int TForm::ClientHeight() const {
    return window_->height();
}

void TForm::SetBounds(int left, int top, int width, int height) {
    window_->SetOuterBounds(FormBounds(left, top, width, height));
}

String TForm::Caption() const {
    return window_->windowTitle().toStdString();
}
void TForm::SetCaption(const String& caption) {
    window_->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetHint(const String& hint) {
    // "Short|long", as hints are written: the drawing area's name and its description.
    const QString text = QString::fromStdString(hint);
    const qsizetype bar = text.indexOf('|');
    window_->Area().setAccessibleName(bar < 0 ? text : text.left(bar));
    window_->Area().setAccessibleDescription(bar < 0 ? text : text.mid(bar + 1));
}

void TForm::SetColor(TColor color) {
    color_ = color;
    window_->setPalette(FormPalette(color_, font_.Color));
    Invalidate();
}

void TForm::SetFont(const TFont& font) {
    font_ = font;
    window_->setFont(ToQFont(font));
    window_->setPalette(FormPalette(color_, font_.Color));
}

TCanvas* TForm::Canvas() {
    return &window_->Area().Canvas();
}
void TForm::Invalidate() {
    window_->Area().InvalidateSurface();
}
void TForm::InvalidateRect(const TRect& Rect) {
    window_->Area().InvalidatePart(Rect);
}
void TForm::Show() {
    window_->PlaceOnScreen();
    window_->show();
}
bool TForm::Visible() const {
    return window_->isVisible();
}

void TForm::DoCreate() {
    RaiseEvent(OnCreate, this);
}

void TForm::BeginLoading() {
    window_->BeginLoading();
}

void TForm::EndLoading() {
    window_->EndLoading();
}

void TForm::Loaded() {
    std::vector<TControl*> focusable;
    for (const auto& control : controls_) {
        if (control->TabOrder() >= 0) {
            focusable.push_back(control.get());
        }
    }
    std::stable_sort(focusable.begin(), focusable.end(), [](const TControl* a, const TControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    for (std::size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(&WidgetOf(*focusable[i - 1]), &WidgetOf(*focusable[i]));
    }
    if (!focusable.empty()) {
        WidgetOf(*focusable.front()).setFocus(Qt::OtherFocusReason);
    }
}

TControl* TForm::ActiveControl() const {
    for (const auto& control : controls_) {
        if (WidgetOf(*control).hasFocus()) {
            return control.get();
        }
    }
    return nullptr;
}

TControl& TForm::InsertControl(std::unique_ptr<TControl> control) {
    WidgetOf(*control).setParent(&window_->Area());
    window_->WatchControl(WidgetOf(*control));
    controls_.push_back(std::move(control));
    return *controls_.back();
}

TComponent& TForm::InsertComponent(std::unique_ptr<TComponent> component) {
    components_.push_back(std::move(component));
    return *components_.back();
}
