// The main form's behaviour: every handler of the program.
#include "Unit1.h"

#include "FormReader.h"
#include "SysUtils.h"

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
    for (const auto& shape : shapes) {
        shape->Draw(Canvas());
    }
}

void TForm1::BitBtn1Click(TObject* /*Sender*/) {
    shapes.clear();
    Invalidate();
}
