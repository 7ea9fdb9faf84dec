// A form's font on Qt: the designed face where it is installed, else DejaVu Sans, looked up once
// per face rather than through fontconfig's substitutes.
#include "QtFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QStringView>
#include <algorithm>

namespace {

// The Windows faces are not on Linux; DejaVu Sans has the Cyrillic the captions need.
const QString& FallbackFamily() {
    static const QString family = QStringLiteral("DejaVu Sans");
    return family;
}

QString LookUpFamily(const String& face) {
    // A face the system lacks would send Qt through fontconfig's substitutes for every new
    // font (well over a millisecond at start-up) only to land on the fallback; one look-up in
    // the list of installed families settles it instead.
    const QStringList installed = QFontDatabase::families();
    // The family as the system spells it; empty when it is not installed.
    const auto find = [&installed](const QString& family) -> QString {
        for (const QString& entry : installed) {
            // A family made by several foundries is listed once for each, as "family [foundry]".
            if (entry.startsWith(family, Qt::CaseInsensitive) &&
                (entry.size() == family.size() ||
                 QStringView(entry).sliced(family.size()).startsWith(u" ["))) {
                return entry.left(family.size());
            }
        }
        return {};
    };
    if (QString family = find(QString::fromStdString(face)); !family.isEmpty()) {
        return family;
    }
    if (QString family = find(FallbackFamily()); !family.isEmpty()) {
        return family;
    }
    return {};
}

// A form sets its font once for every font property it reads; the answer for the last face is
// kept until the application's fonts change.
struct LastLookUp {
    String face;
    QString family;
    bool valid = false;
};

LastLookUp& Last() {
    static LastLookUp last;
    static const bool watching = [] {
        return qGuiApp != nullptr &&
               static_cast<bool>(QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged,
                                                  qGuiApp, [] { Last().valid = false; }));
    }();
    static_cast<void>(watching);
    return last;
}

// The installed family that stands for the designed face: the face itself where the system has
// it, otherwise the face Qt would end up with after searching for a substitute. Empty when
// neither is installed, and only a search can tell.
QString InstalledFamily(const String& face) {
    LastLookUp& last = Last();
    if (!last.valid || last.face != face) {
        last = {face, LookUpFamily(face), true};
    }
    return last.family;
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont result;
    const QString family = InstalledFamily(font.Name);
    if (family.isEmpty()) {
        result.setFamilies({QString::fromStdString(font.Name), FallbackFamily()});
    } else {
        result.setFamilies({family});
    }
    result.setStyleHint(QFont::SansSerif);
    // Heights past any screen's are capped, which also keeps the arithmetic in range.
    constexpr int largest = 4096;
    if (font.Height < 0) {
        result.setPixelSize(font.Height < -largest ? largest : -font.Height);
    } else if (font.Height > 0) {
        // A positive height is the cell height, internal leading included.
        result.setPixelSize(std::max(1, std::min(font.Height, largest) * 4 / 5));
    }
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

DefaultFontScope::DefaultFontScope(const QFont& font)
    : saved_(QApplication::font()), changed_(font != saved_) {
    if (changed_) {
        QApplication::setFont(font);
    }
}

DefaultFontScope::~DefaultFontScope() {
    if (changed_) {
        QApplication::setFont(saved_);
    }
}
