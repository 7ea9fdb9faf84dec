// The names Unit1.dfm may refer to, written once: bound to the program's form, and to the form
// fuzz target's stand-in, which has the same members and handlers that do nothing.
#pragma once

#include "Events.h"
#include "Published.h"

template <class Form> Published Unit1Names(Form& form) {
    Published names("TForm1");
    names.Field("Label1", form.Label1)
        .Field("Label2", form.Label2)
        .Field("Edit1", form.Edit1)
        .Field("Edit2", form.Edit2)
        .Field("BitBtn1", form.BitBtn1)
        .Field("SavePictureDialog1", form.SavePictureDialog1)
        .Field("PrintDialog1", form.PrintDialog1)
        .Handler("FormCreate", TNotifyEvent([&form](TObject* s) { form.FormCreate(s); }))
        .Handler("Edit1Change", TNotifyEvent([&form](TObject* s) { form.Edit1Change(s); }))
        .Handler("MaskEdit1Change", TNotifyEvent([&form](TObject* s) { form.MaskEdit1Change(s); }))
        .Handler("FormPaint", TNotifyEvent([&form](TObject* s) { form.FormPaint(s); }))
        .Handler("BitBtn1Click", TNotifyEvent([&form](TObject* s) { form.BitBtn1Click(s); }))
        .Handler("FormKeyDown", TKeyEvent([&form](TObject* s, Word& key, TShiftState k) {
                     form.FormKeyDown(s, key, k);
                 }))
        .Handler("FormMouseDown",
                 TMouseEvent([&form](TObject* s, TMouseButton b, TShiftState k, int x, int y) {
                     form.FormMouseDown(s, b, k, x, y);
                 }));
    return names;
}
