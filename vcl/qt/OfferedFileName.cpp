// The session remembers the folder saved to last, for the save and the print dialog alike.
#include "OfferedFileName.h"

#include "../FreeFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& LastSavedFolder() {
    static QString folder;
    return folder;
}

} // namespace

QString OfferFolder() {
    if (const QString& last = LastSavedFolder(); !last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) {
        return pictures;
    }
    return QDir::homePath();
}

QString OfferedFileName(const QString& stem, const QString& suffix) {
    const QString folder = OfferFolder();
    return QDir(folder).filePath(QString::fromStdString(
        FreeFileName(folder.toStdString(), stem.toStdString(), suffix.toStdString())));
}

void NoteSavedFile(const QString& path) {
    LastSavedFolder() = QFileInfo(path).absolutePath();
}
