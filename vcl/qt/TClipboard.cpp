// The clipboard on Qt: the formats assigned between Open and Close go to the desktop as one.
#include "../TClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <memory>

struct TClipboard::Pending {
    std::unique_ptr<QMimeData> data = std::make_unique<QMimeData>();
};

TClipboard::TClipboard() = default;
TClipboard::~TClipboard() = default;

void TClipboard::Open() {
    if (opened_ == 0) {
        pending_ = std::make_unique<Pending>();
    }
    ++opened_;
}

void TClipboard::Close() {
    if (opened_ == 0 || --opened_ > 0) {
        return;
    }
    // The clipboard owns what it is given.
    QGuiApplication::clipboard()->setMimeData(pending_->data.release());
    pending_.reset();
}

template <class Add> void TClipboard::AddFormat(Add add) {
    Open();
    try {
        add(*pending_->data);
    } catch (...) {
        // The Close that would have matched each Open is never reached.
        pending_.reset();
        opened_ = 0;
        throw;
    }
    Close();
}

void TClipboard::Assign(const TBitmap* Bitmap) {
    AddFormat([Bitmap](QMimeData& data) {
        const String png = Bitmap->PngData();
        const QByteArray bytes(png.data(), static_cast<qsizetype>(png.size()));
        data.setImageData(QImage::fromData(bytes, "PNG"));
        data.setData(QStringLiteral("image/png"), bytes);
    });
}

void TClipboard::Assign(const TMetafile* Metafile) {
    AddFormat([Metafile](QMimeData& data) {
        const String svg = Metafile->SvgText();
        data.setData(QStringLiteral("image/svg+xml"),
                     QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    });
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
