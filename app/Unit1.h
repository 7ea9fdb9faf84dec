// The main form: the two settings that new figures copy, and the figures placed so far.
#pragma once

#include "BlockList.h"
#include "Figures.h"
#include "Published.h"
#include "TBitBtn.h"
#include "TBitmap.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TMetafile.h"
#include "TPrintDialog.h"
#include "TSavePictureDialog.h"

#include <memory>

using Shapes = BlockList<std::unique_ptr<CShape>>;

class TForm1 : public TForm {
public: // Published: Unit1.dfm names these.
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TSavePictureDialog* SavePictureDialog1 = nullptr;
    TPrintDialog* PrintDialog1 = nullptr;
    void FormCreate(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void MaskEdit1Change(TObject* Sender);
    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormPaint(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    Shapes shapes;
    int circleSize;
    int lineLength;

    // The drawing as the window shows it, without the controls: the form's colour, then every
    // figure in order.
    void DrawPicture(TCanvas* canvas);
    // The picture on a bitmap of the screen's pixels, and as a metafile of the drawing calls.
    std::unique_ptr<TBitmap> MakeBitmap();
    std::unique_ptr<TMetafile> MakeMetafile();
    void SavePicture();
    void CopyPicture();
    // The picture on the printer chosen in the print dialog, as large as the page takes it.
    void PrintPicture();

    Published PublishedNames();

public:
    explicit TForm1(TComponent* Owner);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    TForm1(TForm1&&) = delete;
    TForm1& operator=(TForm1&&) = delete;

    // For tests and benchmarks: what the form holds.
    [[nodiscard]] const Shapes& Figures() const { return shapes; }
    [[nodiscard]] int CircleSize() const { return circleSize; }
    [[nodiscard]] int LineLength() const { return lineLength; }
};

extern TForm1* Form1;
