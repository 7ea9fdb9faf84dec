// Keeping the picture: Ctrl+S reaches FormKeyDown from either field and saves through the save
// dialog, answered here as a user would; Ctrl+Shift+C copies the picture; the file's format
// follows its name, and a place that cannot be written shows the error box.
#include "FormHarness.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// The dialog once it is up: the test picks a filter, types a name and accepts, or cancels.
struct Answer {
    QString filter; // as the dialog shows it; empty keeps the one it opened with
    QString name;   // empty cancels
};

class SavePictureTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ui.Press({Qt::LeftButton}, QPoint(200, 100));
        ui.Press({Qt::RightButton}, QPoint(300, 60));
    }

    // Answers the next save dialog, and reports what it was shown with.
    void AnswerNextDialog(const Answer& answer) {
        seen_.reset();
        auto* poll = new QTimer(QApplication::instance());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, poll, answer] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            poll->stop();
            poll->deleteLater();
            seen_ = Seen{dialog->windowTitle(), dialog->nameFilters()};
            if (answer.name.isEmpty()) {
                dialog->reject();
                return;
            }
            if (!answer.filter.isEmpty()) {
                dialog->selectNameFilter(answer.filter);
                // What a user's choice in the list does; selectNameFilter alone does not say so.
                emit dialog->filterSelected(answer.filter);
            }
            // Typed into the name field, as a user does; selectFile would first look the folder up.
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(field, nullptr);
            field->setText(answer.name);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        poll->start();
    }

    void PressCtrlS(TEdit* field) { ui.Key(field, Qt::Key_S, Qt::ControlModifier); }

    [[nodiscard]] QString Path(const QString& name) const { return folder_.filePath(name); }
    [[nodiscard]] QStringList Files() const {
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden);
    }

    struct Seen {
        QString title;
        QStringList filters;
    };

    FormHarness ui;
    TForm1& form = *ui.form;
    QTemporaryDir folder_;
    std::optional<Seen> seen_;
};

const QString kPng = QStringLiteral("PNG image (*.png)");
const QString kSvg = QStringLiteral("SVG drawing (*.svg)");

TEST_F(SavePictureTest, CtrlSInEitherFieldOpensTheDialogAndTypesNothing) {
    for (TEdit* field : {form.Edit1, form.Edit2}) {
        AnswerNextDialog({{}, {}});
        PressCtrlS(field);
        ASSERT_TRUE(seen_.has_value()) << field->Name() << ": no dialog";
        EXPECT_EQ(seen_->title, "Save picture");
        EXPECT_EQ(seen_->filters, QStringList({kPng, kSvg}));
        EXPECT_EQ(field->Text(), "10") << "the key reached the field too";
    }
    // Cancelled: nothing written, nothing lost, no error.
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(form.Figures().size(), 2U);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

struct FormatCase {
    const char* name;
    QString filter;
    QString typed;
    QString written;
    bool svg;

    friend void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }
};

class SaveFormatTest : public SavePictureTest, public testing::WithParamInterface<FormatCase> {};

// The name's extension decides; a name without one takes the chosen filter's.
TEST_P(SaveFormatTest, TheFormatFollowsTheName) {
    const FormatCase& format = GetParam();
    AnswerNextDialog({format.filter, Path(format.typed)});
    PressCtrlS(form.Edit2);
    ASSERT_TRUE(seen_.has_value());
    EXPECT_EQ(Files(), QStringList{format.written});
    QFile file(Path(format.written));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (format.svg) {
        EXPECT_TRUE(bytes.startsWith("<?xml")) << bytes.left(40).toStdString();
        EXPECT_TRUE(bytes.contains("<ellipse"));
    } else {
        // The surface's own pixels, all of them.
        const QImage saved = QImage::fromData(bytes, "PNG");
        const QImage surface = ui.Surface();
        ASSERT_EQ(saved.size(), surface.size());
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
                  surface.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    , SaveFormatTest,
    testing::Values(FormatCase{"PngByName", kPng, "picture.png", "picture.png", false},
                    FormatCase{"SvgByNameWhateverTheFilter", kPng, "picture.svg", "picture.svg",
                               true},
                    FormatCase{"SvgInCapitals", kPng, "PICTURE.SVG", "PICTURE.SVG", true},
                    FormatCase{"NoExtensionTakesPng", kPng, "picture", "picture.png", false},
                    FormatCase{"NoExtensionTakesSvg", kSvg, "picture", "picture.svg", true}),
    [](const testing::TestParamInfo<FormatCase>& tested) {
        return std::string(tested.param.name);
    });

TEST_F(SavePictureTest, APlaceThatCannotBeWrittenShowsTheBoxAndTheDrawingGoesOn) {
    const QString path = Path(QStringLiteral("missing/picture.png"));
    AnswerNextDialog({{}, path});
    PressCtrlS(form.Edit1);
    EXPECT_EQ(ui.boxes.Take(),
              QStringList{"Cannot create file \"" + path + "\". No such file or directory"});
    EXPECT_TRUE(Files().isEmpty());
    ui.Press({Qt::LeftButton}, QPoint(250, 150));
    EXPECT_EQ(form.Figures().size(), 3U);
}

TEST_F(SavePictureTest, CtrlShiftCCopiesThePictureAndCtrlCInAFieldStillCopiesItsText) {
    ui.Key(form.Edit2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->hasFormat(QStringLiteral("image/png")));
    ASSERT_TRUE(copied->hasFormat(QStringLiteral("image/svg+xml")));
    const QImage image = QImage::fromData(copied->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
              ui.Surface().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(copied->data(QStringLiteral("image/svg+xml")).contains("<line"));
    EXPECT_EQ(form.Edit2->Text(), "10");

    FormHarness::FieldOf(form.Edit1)->selectAll();
    ui.Key(form.Edit1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "10");
}

} // namespace
