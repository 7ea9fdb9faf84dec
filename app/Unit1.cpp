// The main form's behaviour: every handler of the program.
#include "Unit1.h"

#include "FormReader.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TBitmap.h"
#include "TClipboard.h"
#include "TMetafile.h"
#include "TPrinter.h"
#include "Words.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>

extern const std::string_view Unit1_dfm;

TForm1* Form1 = nullptr;

namespace {

// Runs action; where memory runs out, release gives back what it can and the action is tried
// again, until release has nothing left to give and the failure goes on to the error box.
template <class Action, class Release> void RetryAfterRelease(Action action, Release release) {
    for (;;) {
        try {
            action();
            return;
        } catch (const std::bad_alloc&) {
            if (!release()) {
                throw;
            }
        }
    }
}

} // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    ReadForm(*this, "Unit1.dfm", Unit1_dfm, PublishedNames());
    lineLength = 10;
    circleSize = 10;
}

TForm1::~TForm1() {
    Application->OnLowMemory = nullptr;
}

void TForm1::FormCreate(TObject* /*Sender*/) {
    Edit1->SetText(IntToStr(lineLength));
    Edit2->SetText(IntToStr(circleSize));
    Application->OnLowMemory = [this](TObject* Sender) { AppLowMemory(Sender); };
}

void TForm1::AppLowMemory(TObject* /*Sender*/) {
    DropOldestStep();
}

void TForm1::Edit1Change(TObject* Sender) {
    lineLength = StrToInt(dynamic_cast<TEdit&>(*Sender).Text());
}

void TForm1::MaskEdit1Change(TObject* Sender) {
    circleSize = StrToInt(dynamic_cast<TEdit&>(*Sender).Text());
}

void TForm1::FormMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState Shift, int X,
                           int Y) {
    std::unique_ptr<CShape> shape;
    if (Shift.Contains(ssLeft)) {
        shape = std::make_unique<CCircle>(X, Y, circleSize);
    } else if (Shift.Contains(ssRight)) {
        shape = std::make_unique<CCLC>(X, Y, circleSize, lineLength);
    } else {
        return;
    }
    // What only undo reaches goes before the figure is refused, and then what the figure would
    // drop anyway; a figure on screen never does.
    RetryAfterRelease([&] { shapes.push_back(std::move(shape)); },
                      [this] {
                          if (DropOldestStep()) {
                              return true;
                          }
                          const bool redoable = !undone.empty();
                          undone.clear();
                          return redoable;
                      });
    BeginStep();
    ++placed;
    shapes.back()->Draw(Canvas());
}

void TForm1::FormPaint(TObject* /*Sender*/) {
    TCanvas* const canvas = Canvas();
    const TCanvas::ClipParts parts = canvas->ClipRects();
    const auto whole = [this](const TRect& part) {
        return part.Left <= 0 && part.Top <= 0 && part.Right >= ClientWidth() &&
               part.Bottom >= ClientHeight();
    };
    if (std::ranges::any_of(parts.Rects(), whole)) {
        for (const auto& shape : shapes) {
            shape->Draw(canvas);
        }
        return;
    }
    // A paint of a part, the box of an undone figure or the strips of a resize, draws only the
    // figures that reach into it. Where the canvas takes them so, they are given from the last
    // placed back, each as a layer under the ones given before it: most of a dense drawing's
    // figures are then found wholly covered there by later ones and are not drawn at all.
    if (canvas->LayersLastFirst()) {
        shapes.ForEachReaching(parts.Rects(), ShapeList::Order::LastFirst,
                               [canvas](CShape& shape, const TRect& box) {
                                   if (canvas->BeginLayer(box)) {
                                       shape.Draw(canvas);
                                   }
                               });
        return;
    }
    shapes.ForEachReaching(parts.Rects(), ShapeList::Order::Placed,
                           [canvas](CShape& shape, const TRect&) { shape.Draw(canvas); });
}

void TForm1::BitBtn1Click(TObject* /*Sender*/) {
    if (!shapes.empty()) {
        // The list changes hands whole: the clear costs the same for any number of figures,
        // and undo hands it back as it was.
        RetryAfterRelease([this] { clears.emplace_back(); }, [this] { return DropOldestStep(); });
        clears.back().figures.swap(shapes);
        clears.back().placed = placed;
        placed = 0;
    }
    BeginStep();
    Invalidate();
}

void TForm1::Undo() {
    if (placed > 0) {
        std::unique_ptr<CShape> figure = shapes.pop_back();
        try {
            undone.push_back(std::move(figure));
        } catch (...) {
            // Back where it was, in the room it left: nothing shown is lost.
            shapes.push_back(std::move(figure));
            throw;
        }
        --placed;
        ForgetTyping();
        InvalidateRect(undone.back()->Bounds());
    } else if (!clears.empty()) {
        undone.push_back(nullptr);
        // Nothing has been placed since the clear, or it was undone: the drawing is empty.
        shapes.swap(clears.back().figures);
        placed = clears.back().placed;
        clears.pop_back();
        ForgetTyping();
        Invalidate();
    }
}

void TForm1::Redo() {
    if (undone.empty()) {
        return;
    }
    if (undone.back() == nullptr) {
        clears.emplace_back();
        clears.back().figures.swap(shapes);
        clears.back().placed = placed;
        placed = 0;
        static_cast<void>(undone.pop_back());
        ForgetTyping();
        Invalidate();
        return;
    }
    std::unique_ptr<CShape> figure = undone.pop_back();
    try {
        shapes.push_back(std::move(figure));
    } catch (...) {
        undone.push_back(std::move(figure));
        throw;
    }
    ++placed;
    ForgetTyping();
    shapes.back()->Draw(Canvas());
}

void TForm1::BeginStep() {
    undone.clear();
    ForgetTyping();
}

void TForm1::ForgetTyping() {
    Edit1->ClearUndo();
    Edit2->ClearUndo();
}

bool TForm1::DropOldestStep() {
    if (clears.empty()) {
        // The steps left are figures on screen: there is nothing to give back.
        return false;
    }
    clears.erase(clears.begin());
    return true;
}

TEdit* TForm1::FieldToUndo() const {
    auto* const active = dynamic_cast<TEdit*>(ActiveControl());
    if (active != nullptr && active->CanUndo()) {
        return active;
    }
    for (TEdit* field : {Edit1, Edit2}) {
        if (field->CanUndo()) {
            return field;
        }
    }
    return nullptr;
}

void TForm1::FormKeyDown(TObject* /*Sender*/, Word& Key, TShiftState Shift) {
    if (!Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) {
        return;
    }
    if (Key == 'S' && !Shift.Contains(ssShift)) {
        Key = 0;
        SavePicture();
    } else if (Key == 'C' && Shift.Contains(ssShift)) {
        Key = 0;
        CopyPicture();
    } else if (Key == 'P' && !Shift.Contains(ssShift)) {
        Key = 0;
        PrintPicture();
    } else if (Key == 'Z' && !Shift.Contains(ssShift)) {
        Key = 0;
        // Typing since the last step is newer than it, and the field takes it back.
        if (TEdit* const field = FieldToUndo()) {
            field->Undo();
        } else {
            Undo();
        }
    } else if ((Key == 'Z' && Shift.Contains(ssShift)) ||
               (Key == 'Y' && !Shift.Contains(ssShift))) {
        // With nothing of the drawing to redo, the key is the field's.
        if (!undone.empty()) {
            Key = 0;
            Redo();
        }
    }
}

void TForm1::DrawPicture(TCanvas* canvas) {
    canvas->Brush()->Color = Color();
    canvas->FillRect(TRect(0, 0, ClientWidth(), ClientHeight()));
    canvas->Brush()->Color = clWhite;
    for (const auto& shape : shapes) {
        shape->Draw(canvas);
    }
}

std::unique_ptr<TBitmap> TForm1::MakeBitmap() {
    auto bitmap = std::make_unique<TBitmap>(*this);
    bitmap->SetSize(ClientWidth(), ClientHeight());
    DrawPicture(bitmap->Canvas());
    return bitmap;
}

std::unique_ptr<TMetafile> TForm1::MakeMetafile() {
    auto metafile = std::make_unique<TMetafile>();
    metafile->SetWidth(ClientWidth());
    metafile->SetHeight(ClientHeight());
    metafile->SetDescription(Caption());
    TMetafileCanvas canvas(metafile.get(), 0);
    DrawPicture(&canvas);
    return metafile;
}

void TForm1::SavePicture() {
    if (!SavePictureDialog1->Execute()) {
        return;
    }
    const String name = SavePictureDialog1->FileName();
    if (SameText(ExtractFileExt(name), ".svg")) {
        MakeMetafile()->SaveToFile(name);
    } else {
        MakeBitmap()->SaveToFile(name);
    }
}

void TForm1::CopyPicture() {
    const std::unique_ptr<TBitmap> bitmap = MakeBitmap();
    const std::unique_ptr<TMetafile> metafile = MakeMetafile();
    Clipboard()->Open();
    Clipboard()->Assign(bitmap.get());
    Clipboard()->Assign(metafile.get());
    Clipboard()->Close();
}

void TForm1::PrintPicture() {
    if (!PrintDialog1->Execute()) {
        return;
    }
    TPrinter* printer = Printer();
    printer->SetTitle(Translate("TForm1", "Drawing"));
    printer->BeginDoc();
    try {
        // The picture as large as the printable area takes it, its shape kept, in the middle.
        const int width = std::max(ClientWidth(), 1);
        const int height = std::max(ClientHeight(), 1);
        const double scale = std::min(static_cast<double>(printer->PageWidth()) / width,
                                      static_cast<double>(printer->PageHeight()) / height);
        printer->Canvas()->SetMapping(scale, (printer->PageWidth() - scale * width) / 2,
                                      (printer->PageHeight() - scale * height) / 2);
        DrawPicture(printer->Canvas());
    } catch (...) {
        printer->Abort();
        throw;
    }
    printer->EndDoc();
}
