// The save dialog on Qt's QFileDialog, which shows the platform's own dialog where the desktop
// provides one.
#include "../TSavePictureDialog.h"

#include "../TApplication.h"
#include "FormWindow.h"
#include "Internal.h"
#include "OfferedFileName.h"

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

// "Description|*.ext|..." as pairs; a description that does not show its pattern gets it added,
// as Qt matches files by the pattern in parentheses.
std::vector<NamedFilter> Filters(const String& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    std::vector<NamedFilter> filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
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
    QFileDialog dialog(parent, QString::fromStdString(title_));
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
    if (!fileName_.empty()) {
        dialog.selectFile(QString::fromStdString(fileName_));
    }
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
    // The print dialog offers its PDF in the folder saved to last.
    NoteSavedFile(name);
    return true;
}
