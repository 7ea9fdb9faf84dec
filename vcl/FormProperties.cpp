// What each class reads from a form file: every property name it takes, the kind of value it
// expects, and the setter the value goes to. The setters themselves are the toolkit's.
#include "Bounds.h"
#include "PropertyReader.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TSavePictureDialog.h"

namespace {

// The file gives the whole style as a set, so all four flags are cleared before the members are
// read. An underlined font given the members fsBold and fsItalic ends up bold and italic but no
// longer underlined, and an empty set leaves a plain font.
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
            // The report names the offending member rather than the property, since the set may
            // hold several.
            property.Fail(member, "unknown font style");
        }
    }
}

// Font.* properties; false when the name is not one of them.
bool ReadFontProperty(const PropertyReader& property, TFont& font) {
    // Names are compared with their "Font." prefix. One call changes at most one attribute of the
    // font, and a return of false means the font was not touched.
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

// Bounds are tried first, then the form's own names, then the font. The bounds start from the
// current ones, so whatever ReadBounds leaves alone goes back unchanged: if it changes only left,
// from 10 to 50, SetBounds gets 50 with the old top, width and height.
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
        // The file holds only a handler's name; the reader was built with the form's published
        // names and looks it up for the event type asked for.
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
        // A copy of the form's font is changed and set back whole, so one Font property keeps what
        // earlier ones set. For a name that is no font property the copy is dropped, SetFont is
        // not called, and the false returned makes ReadForm report an unknown property.
        TFont font = Font();
        if (!ReadFontProperty(property, font)) {
            return false;
        }
        SetFont(font);
    }
    return true;
}

// What the controls here share: each tries its own names first and passes the rest on to this one.
// False from here travels back through the control to ReadObject, which reports the property as
// unknown.
bool TControl::ReadProperty(const PropertyReader& property) {
    if (Bounds bounds{Left(), Top(), Width(), Height()}; ReadBounds(property, bounds)) {
        SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
        return true;
    }
    if (property.Name() == "TabOrder") {
        SetTabOrder(property.Integer());
        return true;
    }
    return false;
}

bool TLabel::ReadProperty(const PropertyReader& property) {
    if (property.Name() == "Caption") {
        SetCaption(property.Text());
    } else if (property.Name() == "FocusControl") {
        // Bound once every control exists: the field may come later in the file.
        focusControlName_ = property.Identifier();
        // The line is kept with the name because the reader lasts for one property only, while a
        // name that matches no control is found out later and must still be reported at this line.
        focusControlLine_ = property.Line();
    } else {
        return TControl::ReadProperty(property);
    }
    return true;
}

// Second half of reading FocusControl, run by ReadForm after all objects are made. An empty name,
// as when the file gave none, leaves the label without a lookup; a name that find cannot match
// throws there, before SetFocusControl is reached.
void TLabel::ResolveNames(const ControlLookup& find) {
    if (!focusControlName_.empty()) {
        SetFocusControl(find(focusControlName_, focusControlLine_));
    }
}

bool TEdit::ReadProperty(const PropertyReader& property) {
    const String& name = property.Name();
    if (name == "OnChange") {
        OnChange = property.Handler<TNotifyEvent>();
    } else if (name == "Text") {
        SetText(property.Text());
    } else {
        return TControl::ReadProperty(property);
    }
    return true;
}

bool TBitBtn::ReadProperty(const PropertyReader& property) {
    const String& name = property.Name();
    if (name == "Caption") {
        SetCaption(property.Text());
    } else if (name == "OnClick") {
        OnClick = property.Handler<TNotifyEvent>();
    } else {
        return TControl::ReadProperty(property);
    }
    return true;
}

// There is no fallback to TControl here, so a position or TabOrder, which a control would take,
// returns false and is reported as unknown. The values go straight into the dialog's fields.
bool TSavePictureDialog::ReadProperty(const PropertyReader& property) {
    const String& name = property.Name();
    if (name == "Title") {
        title_ = property.Text();
    } else if (name == "Filter") {
        filter_ = property.Text();
    } else if (name == "FilterIndex") {
        filterIndex_ = property.Integer();
    } else if (name == "DefaultExt") {
        defaultExt_ = property.Text();
    } else if (name == "FileName") {
        fileName_ = property.Text();
    } else if (name == "Options") {
        // Cleared first because the set names the options that are on: a set without
        // ofOverwritePrompt turns the prompt off, whatever it was before.
        overwritePrompt_ = false;
        for (const String& option : property.Set()) {
            if (option == "ofOverwritePrompt") {
                overwritePrompt_ = true;
            } else if (option != "ofHideReadOnly" && option != "ofEnableSizing") {
                // ofHideReadOnly and ofEnableSizing are accepted without effect, so forms that
                // list them still load; other names are reported.
                property.Fail(option, "unknown option of a save dialog");
            }
        }
    } else {
        return false;
    }
    return true;
}
