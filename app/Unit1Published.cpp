// The names the form file may refer to: the form's controls and handlers.
#include "Unit1.h"

Published TForm1::PublishedNames() {
    Published names("TForm1");
    names.Field("Label1", Label1)
        .Field("Label2", Label2)
        .Field("Edit1", Edit1)
        .Field("Edit2", Edit2)
        .Field("BitBtn1", BitBtn1)
        .Handler("FormCreate", TNotifyEvent([this](TObject* s) { FormCreate(s); }))
        .Handler("Edit1Change", TNotifyEvent([this](TObject* s) { Edit1Change(s); }))
        .Handler("MaskEdit1Change", TNotifyEvent([this](TObject* s) { MaskEdit1Change(s); }))
        .Handler("FormPaint", TNotifyEvent([this](TObject* s) { FormPaint(s); }))
        .Handler("BitBtn1Click", TNotifyEvent([this](TObject* s) { BitBtn1Click(s); }))
        .Handler("FormMouseDown",
                 TMouseEvent([this](TObject* s, TMouseButton b, TShiftState k, int x, int y) {
                     FormMouseDown(s, b, k, x, y);
                 }));
    return names;
}
