// The save dialog on Qt's QFileDialog, which shows the platform's own dialog where the desktop
// provides one.
#include "../TSavePictureDialog.h"

#include "../FreeFileName.h"
#include "../TApplication.h"
#include "FormWindow.h"
#include "Internal.h"
#include "OfferedFileName.h"
#include "ScreenFit.h"
#include "Translation.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace {

struct NamedFilter {
    QString shown;     // "PNG image (*.png)", as Qt shows and matches it
    QString extension; // "png", or empty for a pattern that names no one extension
};

// "Description|*.ext|..." as pairs, each description in the user's language; one that does not
// show its pattern gets it added, as Qt matches files by the pattern in parentheses.
std::vector<NamedFilter> Filters(const String& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    std::vector<NamedFilter> filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = FormText(parts[i].toStdString());
        const QString& pattern = parts[i + 1];
        static const QRegularExpression single(QStringLiteral(R"(^\*\.(\w+)$)"));
        const QRegularExpressionMatch match = single.match(pattern);
        filters.push_back(
            {description.contains(u'(')
                 ? description
                 : QStringLiteral("%1 (%2)").arg(description, pattern).replace(u';', u' '),
             match.hasMatch() ? match.captured(1) : QString()});
    }
    return filters;
}

} // namespace

bool TSavePictureDialog::Execute() {
    QWidget* parent = nullptr;
    if (const TForm* main = Application->MainForm(); main != nullptr && main->Visible()) {
        parent = &WindowOf(*main);
    }
    QFileDialog dialog(parent, FormText(title_));
    KeepOnScreen(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!overwritePrompt_) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    const std::vector<NamedFilter> filters = Filters(filter_);
    QStringList shown;
    for (const NamedFilter& each : filters) {
        shown << each.shown;
    }
    dialog.setNameFilters(shown);
    const auto suffixFor = [&](const QString& chosen) {
        for (const NamedFilter& each : filters) {
            if (each.shown == chosen && !each.extension.isEmpty()) {
                return each.extension;
            }
        }
        return QString::fromStdString(defaultExt_);
    };
    if (filterIndex_ >= 1 && static_cast<std::size_t>(filterIndex_) <= filters.size()) {
        dialog.selectNameFilter(shown[filterIndex_ - 1]);
    }
    // The dialog adds the suffix to a name without one before it asks about overwriting.
    dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected,
                     [&](const QString& chosen) { dialog.setDefaultSuffix(suffixFor(chosen)); });
    const QString folder = OfferFolder();
    dialog.setDirectory(folder);
    // The name offered, free in the folder the dialog shows, with the chosen filter's extension;
    // it follows a new choice of filter for as long as the user has not typed another.
    const String stem = OfferedStem(fileName_);
    const auto offer = [&](const QString& in, const QString& extension) {
        if (!stem.empty()) {
            dialog.selectFile(QDir(in).filePath(QString::fromStdString(
                FreeFileName(in.toStdString(), stem, extension.toStdString()))));
        }
    };
    offer(folder, dialog.defaultSuffix());
    QObject::connect(&dialog, &QFileDialog::filterSelected, [&](const QString& chosen) {
        const QStringList typed = dialog.selectedFiles();
        if (!typed.isEmpty() && OfferedStem(typed.front().toStdString()) == stem) {
            offer(dialog.directory().path(), suffixFor(chosen));
        }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const qsizetype chosen = shown.indexOf(dialog.selectedNameFilter());
    filterIndex_ = chosen >= 0 ? static_cast<int>(chosen) + 1 : filterIndex_;
    QString name = dialog.selectedFiles().front();
    // A platform dialog may hand the name back as typed.
    if (QFileInfo(name).suffix().isEmpty() && !dialog.defaultSuffix().isEmpty()) {
        name += u'.' + dialog.defaultSuffix();
    }
    fileName_ = name.toStdString();
    // The next save, and a print to a file, are offered in this folder.
    NoteSavedFile(name);
    return true;
}
