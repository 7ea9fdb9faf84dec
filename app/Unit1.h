// The main form: the two settings that new figures copy, and the figures placed so far.
#pragma once

#include "BlockList.h"
#include "Figures.h"
#include "Published.h"
#include "ShapeList.h"
#include "TBitBtn.h"
#include "TBitmap.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TMetafile.h"
#include "TPrintDialog.h"
#include "TSavePictureDialog.h"

#include <cstddef>
#include <memory>
#include <vector>

using Shapes = ShapeList;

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
    void AppLowMemory(TObject* Sender);

private:
    Shapes shapes;
    int circleSize;
    int lineLength;

    // The undo history, in steps of placing a figure and of clearing. The figures placed since
    // the last clear that undo can still take back are the last `placed` of shapes; each clear
    // keeps the list it cleared with the count of its own last figures that undo can reach.
    struct ClearStep {
        Shapes figures;
        std::size_t placed = 0;
    };
    std::vector<ClearStep> clears;
    std::size_t placed = 0;
    // What undo took back, the newest last, for redo: a figure, or nullptr for a clear.
    BlockList<std::unique_ptr<CShape>> undone;

    void Undo();
    void Redo();
    // A new step: whatever could have been redone goes, and typing before it is the fields' no
    // longer, so that Ctrl+Z reaches the drawing.
    void BeginStep();
    void ForgetTyping();
    // Gives back the oldest step that only undo reaches and that holds figures; false when none
    // is left.
    bool DropOldestStep();
    // The field whose typing since the last step Ctrl+Z takes back: the one with the caret
    // first; nullptr when neither has any.
    [[nodiscard]] TEdit* FieldToUndo() const;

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
    [[nodiscard]] std::size_t UndoableClears() const { return clears.size(); }
    [[nodiscard]] int CircleSize() const { return circleSize; }
    [[nodiscard]] int LineLength() const { return lineLength; }
};

extern TForm1* Form1;
