// The desktop's clipboard. Between Open and Close, every Assign adds a format of the same
// picture; outside them, each Assign replaces what the clipboard held. An Assign that throws
// closes the clipboard, however often it was opened, and leaves what it held.
#pragma once

#include "TBitmap.h"
#include "TMetafile.h"
#include "TObject.h"

#include <memory>

class TClipboard : public TObject {
public:
    TClipboard();
    ~TClipboard() override;
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;
    TClipboard(TClipboard&&) = delete;
    TClipboard& operator=(TClipboard&&) = delete;

    void Open();
    void Close();
    // As image/png and Qt's other image formats.
    void Assign(const TBitmap* Bitmap);
    // As image/svg+xml.
    void Assign(const TMetafile* Metafile);

private:
    struct Pending;
    // Runs add on the formats being gathered, between an Open and a Close of its own.
    template <class Add> void AddFormat(Add add);
    std::unique_ptr<Pending> pending_;
    int opened_ = 0;
};

// The application's one clipboard.
TClipboard* Clipboard();
