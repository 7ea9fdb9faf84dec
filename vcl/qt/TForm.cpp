// The form: its properties, read from a form file or set in code, forwarded to its window.
#include "../TForm.h"

#include "../EventGuard.h"
#include "Bounds.h"
#include "FormWindow.h"
#include "Internal.h"
#include "PropertyReader.h"
#include "QtFont.h"
#include "WidgetGeometry.h"

namespace {

void ReadFontStyle(const PropertyReader& property, TFont& font) {
    font.Bold = font.Italic = font.Underline = font.StrikeOut = false;
    for (const String& member : property.Set()) {
        if (member == "fsBold") {
            font.Bold = true;
        } else if (member == "fsItalic") {
            font.Italic = true;
        } else if (member == "fsUnderline") {
            font.Underline = true;
        } else if (member == "fsStrikeOut") {
            font.StrikeOut = true;
        } else {
            property.Fail(member, "unknown font style");
        }
    }
}

// Font.* properties; false when the name is not one of them.
bool ReadFontProperty(const PropertyReader& property, TFont& font) {
    const String& name = property.Name();
    if (name == "Font.Name") {
        font.Name = property.Text();
    } else if (name == "Font.Height") {
        font.Height = property.Integer();
    } else if (name == "Font.Color") {
        font.Color = property.Color();
    } else if (name == "Font.Style") {
        ReadFontStyle(property, font);
    } else if (name == "Font.Charset") {
        // Text is UTF-8 throughout, so the default is the only character set there is.
        if (property.Identifier() != "DEFAULT_CHARSET") {
            property.Fail(property.Identifier(), "unknown character set");
        }
    } else {
        return false;
    }
    return true;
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
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(ColorToPixel(color)));
    window_->setPalette(palette);
    Invalidate();
}

void TForm::SetFont(const TFont& font) {
    font_ = font;
    window_->setFont(ToQFont(font));
}

TCanvas* TForm::Canvas() {
    return &window_->Area().Canvas();
}
void TForm::Invalidate() {
    window_->Area().InvalidateSurface();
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

bool TForm::ReadProperty(const PropertyReader& property) {
    if (Bounds bounds{Left(), Top(), Width(), Height()}; ReadBounds(property, bounds)) {
        SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
        return true;
    }
    const String& name = property.Name();
    if (name == "Caption") {
        SetCaption(property.Text());
    } else if (name == "Hint") {
        SetHint(property.Text());
    } else if (name == "Color") {
        SetColor(property.Color());
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        // The design density of the layout; the layout is kept in logical pixels as it is.
        static_cast<void>(property.Integer());
    } else if (name == "OnCreate") {
        OnCreate = property.Handler<TNotifyEvent>();
    } else if (name == "OnPaint") {
        OnPaint = property.Handler<TNotifyEvent>();
    } else if (name == "KeyPreview") {
        SetKeyPreview(property.Boolean());
    } else if (name == "OnKeyDown") {
        OnKeyDown = property.Handler<TKeyEvent>();
    } else if (name == "OnMouseDown") {
        OnMouseDown = property.Handler<TMouseEvent>();
    } else {
        TFont font = font_;
        if (!ReadFontProperty(property, font)) {
            return false;
        }
        SetFont(font);
    }
    return true;
}

TControl& TForm::InsertControl(std::unique_ptr<TControl> control) {
    WidgetOf(*control).setParent(&window_->Area());
    controls_.push_back(std::move(control));
    return *controls_.back();
}

TComponent& TForm::InsertComponent(std::unique_ptr<TComponent> component) {
    components_.push_back(std::move(component));
    return *components_.back();
}
