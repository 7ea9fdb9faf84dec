// Qt's catalogue and the program's, for the user's language.
#include "Translation.h"

#include "../Words.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Loads translation catalogues for the user's language and routes the program's text lookups
// through them. A catalogue that fails to load is deleted, and an installed one belongs to the
// application object.
void Install(const QString& name, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

String TranslateText(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

} // namespace

void LoadTranslations(const String& program) {
    SetTranslator(&TranslateText);
    Install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Qt searches the catalogue installed last first, so the program's own words take precedence
    // over Qt's.
    Install(QString::fromStdString(program), QStringLiteral(":/i18n"));
}

QString FormText(const String& text) {
    return QCoreApplication::translate(kFormContext, text.c_str());
}
