// The main form's behaviour: every handler of the program.
#include "Unit1.h"

#include "FormReader.h"
#include "SysUtils.h"
#include "TBitmap.h"
#include "TClipboard.h"
#include "TMetafile.h"
#include "TPrinter.h"

#include <algorithm>
#include <memory>
#include <string_view>

extern const std::string_view Unit1_dfm;

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    ReadForm(*this, "Unit1.dfm", Unit1_dfm, PublishedNames());
    lineLength = 10;
    circleSize = 10;
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject* /*Sender*/) {
    Edit1->SetText(IntToStr(lineLength));
    Edit2->SetText(IntToStr(circleSize));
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
    shapes.push_back(std::move(shape));
    shapes.back()->Draw(Canvas());
}

void TForm1::FormPaint(TObject* /*Sender*/) {
    TCanvas* const canvas = Canvas();
    for (const auto& shape : shapes) {
        shape->Draw(canvas);
    }
}

void TForm1::BitBtn1Click(TObject* /*Sender*/) {
    shapes.clear();
    Invalidate();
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
    auto bitmap = std::make_unique<TBitmap>();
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
    printer->SetTitle("Drawing");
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
