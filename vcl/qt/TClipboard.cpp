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
    if (opened_++ == 0) {
        pending_ = std::make_unique<Pending>();
    }
}

void TClipboard::Close() {
    if (opened_ == 0 || --opened_ > 0) {
        return;
    }
    // The clipboard owns what it is given.
    QGuiApplication::clipboard()->setMimeData(pending_->data.release());
    pending_.reset();
}

void TClipboard::Assign(const TBitmap* Bitmap) {
    Open();
    const String png = Bitmap->PngData();
    const QByteArray bytes(png.data(), static_cast<qsizetype>(png.size()));
    pending_->data->setImageData(QImage::fromData(bytes, "PNG"));
    pending_->data->setData(QStringLiteral("image/png"), bytes);
    Close();
}

void TClipboard::Assign(const TMetafile* Metafile) {
    Open();
    const String svg = Metafile->SvgText();
    pending_->data->setData(QStringLiteral("image/svg+xml"),
                            QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    Close();
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
