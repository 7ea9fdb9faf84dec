// Where a new file is offered: the session remembers the folder saved to last.
#include "OfferedFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& LastSavedFolder() {
    static QString folder;
    return folder;
}

// The folder saved to last while it is still there; else the pictures folder, which follows
// XDG_PICTURES_DIR, where it exists; else home.
QString StartFolder() {
    if (const QString& last = LastSavedFolder(); !last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) {
        return pictures;
    }
    return QDir::homePath();
}

} // namespace

QString FreeFileName(const QString& folder, const QString& stem, const QString& suffix) {
    const QDir dir(folder);
    QString name = stem + u'.' + suffix;
    for (int n = 2; n < 1000000; ++n) {
        // A dangling link takes its name too: writing there would go where it points.
        const QFileInfo taken(dir.filePath(name));
        if (!taken.exists() && !taken.isSymLink()) {
            break;
        }
        name = QStringLiteral("%1-%2.%3").arg(stem).arg(n).arg(suffix);
    }
    return dir.filePath(name);
}

QString OfferedFileName(const QString& stem, const QString& suffix) {
    return FreeFileName(StartFolder(), stem, suffix);
}

void NoteSavedFile(const QString& path) {
    LastSavedFolder() = QFileInfo(path).absolutePath();
}
