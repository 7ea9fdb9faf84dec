// Printing: Ctrl+P from either field opens the print dialog, answered here as a user would.
// With no printer set up, Enter alone writes a PDF under a free name in the pictures folder,
// whose page is the picture in paths, fitted to the printable area; a file that cannot be
// written shows the error box, leaves no file and the drawing goes on.
#include "FormHarness.h"
#include "PrintedPage.h"
#include "SaveDialogAnswer.h"
#include "qt/PrinterJob.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// What the test does once the dialog is up, after it has been accepted (in the dialog's own
// loop, before printing starts), or nothing to cancel it.
using AfterAccept = std::function<void()>;

class PrintTest : public testing::Test {
protected:
    static void SetUpTestSuite() { SetPrintDialogModule(FORKDRAW_PRINT_DIALOG); }

    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // A home of the test's own, whose pictures folder has a name only the user's folder
        // settings give it, and a print system with no printer.
        setenv("HOME", home_.path().toLocal8Bit().constData(), 1);
        setenv("XDG_CONFIG_HOME", Home(".config").toLocal8Bit().constData(), 1);
        setenv("CUPS_SERVER", Home("no-print-system.sock").toLocal8Bit().constData(), 1);
        ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral(".config")));
        ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("Bilder")));
        QFile dirs(Home(".config/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
        dirs.close();
        // Figures large enough that a line lost on the page is more than a pixel from the rest.
        FormHarness::FieldOf(form.Edit1)->setText(QStringLiteral("60"));
        FormHarness::FieldOf(form.Edit2)->setText(QStringLiteral("20"));
        ui.Press({Qt::LeftButton}, QPoint(200, 100));
        ui.Press({Qt::RightButton}, QPoint(320, 60));
        ui.Press({Qt::LeftButton}, QPoint(600, 300));
    }

    [[nodiscard]] QString Home(const char* name) const { return home_.filePath(name); }
    [[nodiscard]] QString Pictures() const { return Home("Bilder"); }
    [[nodiscard]] QStringList PicturesHeld() const {
        return QDir(Pictures()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Answers the next print dialog with Enter, or cancels it; records the file it offered.
    void AnswerNextDialog(const std::optional<AfterAccept>& accept) {
        offered_.reset();
        auto* poll = new QTimer(QApplication::instance());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, poll, accept] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            if (offered_) {
                // Enter went to the dialog and it stayed: the test says so rather than wait.
                poll->stop();
                poll->deleteLater();
                ADD_FAILURE() << "Enter left the print dialog open";
                dialog->reject();
                return;
            }
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            offered_ = file != nullptr ? file->text() : QStringLiteral("(no file field)");
            if (!accept) {
                poll->stop();
                poll->deleteLater();
                dialog->reject();
                return;
            }
            // Enter on what has the keys in the dialog: its default button prints.
            QWidget* focus = dialog->focusWidget();
            QTest::keyClick(focus != nullptr ? focus : dialog, Qt::Key_Return);
            if (!dialog->isVisible()) {
                poll->stop();
                poll->deleteLater();
                (*accept)();
            }
        });
        poll->start();
    }

    void PressCtrlP(TEdit* field) { ui.Key(field, Qt::Key_P, Qt::ControlModifier); }

    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir home_;
    FormHarness ui;
    TForm1& form = *ui.form;
    std::optional<QString> offered_;
};

TEST_F(PrintTest, EnterAlonePrintsANewPdfInThePicturesFolderFromEitherField) {
    AnswerNextDialog(std::nullopt);
    PressCtrlP(form.Edit1);
    ASSERT_TRUE(offered_.has_value()) << "no print dialog";
    EXPECT_TRUE(PicturesHeld().isEmpty()) << "cancelled, yet written";

    // Each print takes the next free name, and the first name taken by another file is passed.
    ASSERT_TRUE(QFile(Pictures() + "/drawing-2.pdf").open(QIODevice::WriteOnly));
    for (const char* expected : {"drawing.pdf", "drawing-3.pdf"}) {
        AnswerNextDialog([] {});
        PressCtrlP(form.Edit2);
        ASSERT_TRUE(offered_.has_value()) << "no print dialog";
        EXPECT_EQ(*offered_, Pictures() + '/' + expected);
        EXPECT_TRUE(Read(*offered_).startsWith("%PDF-")) << expected << " is not a PDF";
    }
    EXPECT_EQ(PicturesHeld(), QStringList({"drawing-2.pdf", "drawing-3.pdf", "drawing.pdf"}));
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
    EXPECT_EQ(form.Edit1->Text(), "60");
    EXPECT_EQ(form.Edit2->Text(), "20");

    // Vector: one path for each circle and each line, the background's rectangle, no image.
    const PathCounts paths = CountPaths(Read(Pictures() + "/drawing.pdf"));
    EXPECT_EQ(paths.filledAndStroked, 4); // two circles and the fork's two
    EXPECT_EQ(paths.stroked, 2);
    EXPECT_EQ(paths.filled, 1);
    EXPECT_EQ(paths.images, 0);
}

TEST_F(PrintTest, ThePdfIsOfferedInTheFolderSavedToLast) {
    const QString elsewhere = Home("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The save dialog answered with a name typed into its field, as a user does.
    SaveDialogAnswer save;
    save.Next({{}, elsewhere + "/picture.png"});
    ui.Key(form.Edit1, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFileInfo::exists(elsewhere + "/picture.png")) << "the save did not happen";

    AnswerNextDialog(std::nullopt);
    PressCtrlP(form.Edit1);
    ASSERT_TRUE(offered_.has_value()) << "no print dialog";
    EXPECT_EQ(*offered_, elsewhere + "/drawing.pdf");
}

#ifdef FORKDRAW_TEST_PDFTOPPM
TEST_F(PrintTest, ThePageIsThePictureFittedToThePrintableAreaAndCentred) {
    AnswerNextDialog([] {});
    PressCtrlP(form.Edit1);
    ASSERT_TRUE(offered_.has_value()) << "no print dialog";
    // About four page pixels to a client pixel, and not a whole number of them.
    constexpr double dpi = 333;
    const std::optional<QImage> page = RenderPage(offered_->toStdString(), dpi);
    ASSERT_TRUE(page.has_value());
    const QRectF printable = JobOf(*Printer()).choice.layout.paintRect(QPageLayout::Point);
    const QRectF inPixels(printable.topLeft() * dpi / 72, printable.size() * dpi / 72);
    EXPECT_TRUE(PageShowsPicture(*page, inPixels, ui.Surface(), Fill::Fitted));
}
#endif

struct FailureCase {
    const char* name;
    // Done to the offered file's place once the dialog has checked it and before it is written.
    void (*spoil)(const QString& file);
    const char* reason;

    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class PrintFailureTest : public PrintTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(PrintFailureTest, AFileThatCannotBeWrittenShowsTheBoxAndLeavesNoFile) {
    const FailureCase& failure = GetParam();
    AnswerNextDialog([this, &failure] { failure.spoil(*offered_); });
    PressCtrlP(form.Edit2);
    ASSERT_TRUE(offered_.has_value()) << "no print dialog";
    EXPECT_EQ(ui.boxes.Take(),
              QStringList{"Cannot create file \"" + *offered_ + "\". " + failure.reason});
    // Nothing beside what the spoiling left, half-written or whole.
    const QStringList held = QDir(Pictures()).exists() ? PicturesHeld() : QStringList();
    EXPECT_TRUE(held.isEmpty() || held == QStringList{"drawing.pdf"})
        << held.join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo(*offered_).isFile());
    ui.Press({Qt::LeftButton}, QPoint(250, 150));
    EXPECT_EQ(form.Figures().size(), 4U);
    EXPECT_FALSE(Printer()->Printing());
}

INSTANTIATE_TEST_SUITE_P(
    , PrintFailureTest,
    testing::Values(FailureCase{"TheFolderGoes",
                                [](const QString& file) {
                                    QDir(QFileInfo(file).path()).removeRecursively();
                                },
                                "No such file or directory"},
                    FailureCase{"AFolderTakesTheName",
                                [](const QString& file) { QDir().mkdir(file); }, "Is a directory"}),
    [](const testing::TestParamInfo<FailureCase>& tested) {
        return std::string(tested.param.name);
    });

} // namespace
