// Qt's own strings follow the user's language: under a Russian locale a field's context menu is
// Russian, where Qt's translations are installed.
#include "FormHarness.h"

#include <QAction>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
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

} // namespace
