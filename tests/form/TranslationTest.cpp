// Under a Russian locale: Qt's own strings follow the user's language (a field's context menu,
// where Qt's translations are installed), and so do the program's, from the catalogue built
// into it: the save dialog's title and filters and the boxes the program writes. The form file's
// captions stay as they are written.
#include "FormHarness.h"
#include "SaveDialogAnswer.h"

#include <QAction>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(TranslationTest, AFieldsContextMenuIsInTheUsersLanguage) {
    const QString catalogue =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFile::exists(catalogue)) {
        GTEST_SKIP() << "Qt's Russian translations are not installed: " << catalogue.toStdString();
    }
    FormHarness ui;
    const std::unique_ptr<QMenu> menu(
        FormHarness::FieldOf(ui.form->Edit1)->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    ASSERT_FALSE(texts.isEmpty());
    // "Select All" is the one item a field's menu always has enabled.
    EXPECT_FALSE(texts.contains(QStringLiteral("Select All"))) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("Выделить")))
        << texts.join(", ").toStdString();
}

TEST(TranslationTest, TheSaveDialogAndTheProgramsBoxesAreRussian) {
    FormHarness ui;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("missing/picture.png"));
    SaveDialogAnswer dialogs;
    dialogs.Next({{}, path});
    ui.Key(ui.form->Edit2, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(dialogs.seen.has_value()) << "no dialog";
    EXPECT_EQ(dialogs.seen->title, QStringLiteral("Сохранить рисунок"));
    EXPECT_EQ(dialogs.seen->filters, QStringList({QStringLiteral("Изображение PNG (*.png)"),
                                                  QStringLiteral("Рисунок SVG (*.svg)")}));
    const QStringList boxes = ui.boxes.Take();
    ASSERT_EQ(boxes.size(), 1);
    // The system's reason follows the C library's own catalogues, which may not be installed.
    EXPECT_TRUE(
        boxes.front().startsWith(QStringLiteral("Не удаётся создать файл «") + path + "». "))
        << boxes.front().toStdString();
    // The specified wording of a conversion error, and the captions, stay as written.
    ui.Type(ui.form->Edit1, QStringLiteral("x"));
    EXPECT_EQ(ui.boxes.Take(), QStringList{"'10x' is not a valid integer value"});
    EXPECT_EQ(ui.form->Label1->Caption(), "Радиус круга");
    EXPECT_EQ(ui.form->Caption(), "Form1");
}

} // namespace
