// Keeping the picture: Ctrl+S reaches FormKeyDown from either field and saves through the save
// dialog, answered here as a user would; Ctrl+Shift+C copies the picture; the file's format
// follows its name, and a place that cannot be written shows the error box.
#include "FormHarness.h"
#include "SaveDialogAnswer.h"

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

// Runs the form's keyboard route to a picture on disk or on the clipboard, with a folder of its
// own to write in. The order in each save test matters: the dialog's answer is queued first, then
// the key is pressed, and by the time the press returns the dialog has come and gone. Only then
// are `seen_`, the folder's files and the error boxes worth reading. The two derived fixtures put
// tables of cases through this same path, the second inside a temporary home that decides where
// the dialog opens.
class SavePictureTest : public testing::Test {
protected:
    // Places a circle and a fork, so every test starts from two figures. The later counts of 2 and
    // 3, and the searches for `<ellipse` and `<line` in the SVG, rest on these presses.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ui.Press({Qt::LeftButton}, QPoint(200, 100));
        ui.Press({Qt::RightButton}, QPoint(300, 60));
    }

    void AnswerNextDialog(const Answer& answer) { dialogs.Next(answer); }

    void PressCtrlS(TEdit* field) { ui.Key(field, Qt::Key_S, Qt::ControlModifier); }

    // Only joins the names and checks nothing on disk, so it can also name a file in a folder that
    // does not exist.
    [[nodiscard]] QString Path(const QString& name) const { return folder_.filePath(name); }
    // Hidden files are listed so that a leftover with a dot name would fail the comparisons too.
    // The list comes sorted by name, and '-' sorts before '.', so "picture-2.png" stands ahead of
    // "picture.png".
    [[nodiscard]] QStringList Files() const {
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden);
    }

    FormHarness ui;
    // Dereferences `ui.form` while the fixture is being built, so it has to stay declared after
    // `ui`.
    TForm1& form = *ui.form;
    QTemporaryDir folder_;
    SaveDialogAnswer dialogs;
    // A reference into `dialogs`, not a copy: it shows whatever the latest dialog left there, and
    // it must be declared after `dialogs`.
    const std::optional<Seen>& seen_ = dialogs.seen;
};

// Compared whole with the filters the dialog lists, PNG first, so a change of wording in the
// program has to be made here as well.
const QString kPng = QStringLiteral("PNG image (*.png)");
const QString kSvg = QStringLiteral("SVG drawing (*.svg)");

TEST_F(SavePictureTest, CtrlSInEitherFieldOpensTheDialogAndTypesNothing) {
    for (TEdit* field : {form.Edit1, form.Edit2}) {
        // With neither a filter nor a name, the answer cancels the dialog.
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

// The base is already a `testing::Test`, so the parameter comes in through `WithParamInterface`
// rather than `TestWithParam`.
class SaveFormatTest : public SavePictureTest, public testing::WithParamInterface<FormatCase> {};

// The name's extension decides; a name without one takes the chosen filter's.
TEST_P(SaveFormatTest, TheFormatFollowsTheName) {
    const FormatCase& format = GetParam();
    AnswerNextDialog({format.filter, Path(format.typed)});
    PressCtrlS(form.Edit2);
    ASSERT_TRUE(seen_.has_value());
    // The whole folder is compared: for "picture" with the PNG filter it must hold "picture.png"
    // and no bare "picture" beside it.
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
        // `QImage` equality takes the pixel format into account, and a decoded PNG need not have
        // the surface's, so both are brought to one format first.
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
        // GoogleTest accepts only letters, digits and underscores here, and each name must be
        // unique within the suite.
        return std::string(tested.param.name);
    });

// A home of the test's own, whose user-dirs.dirs names its pictures folder, as a desktop's does.
class FreshHome {
public:
    // The old variables are read in the initialisers, before the body overwrites them. The
    // settings file names the pictures folder even when `withPictures` is false, which gives the
    // case of a folder configured but absent.
    explicit FreshHome(bool withPictures)
        : home_(QDir(dir_.path()).filePath(QStringLiteral("home"))), savedHome_(qgetenv("HOME")),
          savedConfig_(qgetenv("XDG_CONFIG_HOME")) {
        QDir().mkpath(home_ + QStringLiteral("/.config"));
        if (withPictures) {
            QDir().mkpath(Pictures());
        }
        QFile dirs(home_ + QStringLiteral("/.config/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly)) {
            // Must name the same folder as `Pictures()`, since the tests compare the dialog's
            // folder with that.
            dirs.write("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
        }
        qputenv("HOME", home_.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_ + QStringLiteral("/.config")).toUtf8());
    }
    ~FreshHome() {
        qputenv("HOME", savedHome_);
        qputenv("XDG_CONFIG_HOME", savedConfig_);
    }
    // A copy's destructor would put the old environment back while the other object still relied
    // on the new one.
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;
    FreshHome(FreshHome&&) = delete;
    FreshHome& operator=(FreshHome&&) = delete;

    [[nodiscard]] const QString& Home() const { return home_; }
    [[nodiscard]] QString Pictures() const { return home_ + QStringLiteral("/Bilder"); }

private:
    // Declared first because `home_` is built from its path; the folder goes when this member is
    // destroyed.
    QTemporaryDir dir_;
    QString home_;
    QByteArray savedHome_;
    QByteArray savedConfig_;
};

struct FirstSaveCase {
    const char* name;
    bool pictures;     // whether the pictures folder exists; else the home folder is used
    QStringList taken; // names already in that folder; "link:" ones are links to nowhere
    QString filter;    // chosen in the dialog; empty keeps PNG
    QString offered;   // the name the dialog opens with
    QString written;   // what Enter alone then writes

    friend void PrintTo(const FirstSaveCase& c, std::ostream* out) { *out << c.name; }
};

class FirstSaveTest : public SavePictureTest, public testing::WithParamInterface<FirstSaveCase> {};

// Enter alone writes a new file in the pictures folder, under a name not yet taken there.
TEST_P(FirstSaveTest, EnterAloneWritesANewFileInThePicturesFolder) {
    const FirstSaveCase& save = GetParam();
    // Must exist before the key press, so that the dialog looks for its folder in this home, and
    // it lasts until the checks are done.
    const FreshHome home(save.pictures);
    const QString folder = save.pictures ? home.Pictures() : home.Home();
    for (const QString& taken : save.taken) {
        if (taken.startsWith(QStringLiteral("link:"))) {
            // The link's target does not exist, so `QFile::exists` is false for it although the
            // name is taken. With "drawing.png" also there, the expected name is "drawing-3.png".
            // `mid(5)` drops the "link:" mark.
            ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), folder + u'/' + taken.mid(5)));
        } else {
            QFile file(folder + u'/' + taken);
            // Opening for writing is enough to create the file; it stays empty.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // A lone newline as the name stands for pressing Enter on what the dialog offers.
    AnswerNextDialog({save.filter, QStringLiteral("\n")});
    PressCtrlS(form.Edit2);
    ASSERT_TRUE(seen_.has_value());
    EXPECT_EQ(seen_->folder, folder);
    EXPECT_EQ(seen_->offered, save.offered);
    // The name written can differ from the one offered: with "drawing.svg" taken, the dialog
    // offers "drawing.png", and choosing the SVG filter turns that into "drawing-2.svg".
    const QString written = folder + u'/' + save.written;
    ASSERT_TRUE(QFile::exists(written)) << written.toStdString();
    EXPECT_GT(QFile(written).size(), 0);
    EXPECT_TRUE(ui.boxes.Take().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    , FirstSaveTest,
    testing::Values(
        FirstSaveCase{"InThePicturesFolder", true, {}, {}, "drawing.png", "drawing.png"},
        FirstSaveCase{"PastTakenNamesAndALinkToNowhere",
                      true,
                      {"drawing.png", "link:drawing-2.png"},
                      {},
                      "drawing-3.png",
                      "drawing-3.png"},
        FirstSaveCase{"InTheHomeWithoutPictures", false, {}, {}, "drawing.png", "drawing.png"},
        FirstSaveCase{
            "FollowsTheChosenFilter", true, {"drawing.svg"}, kSvg, "drawing.png", "drawing-2.svg"}),
    [](const testing::TestParamInfo<FirstSaveCase>& tested) {
        return std::string(tested.param.name);
    });

// After a save, the dialog opens where the picture went, offering the next free name there.
TEST_F(SavePictureTest, TheNextSaveOpensInTheFolderSavedToLast) {
    // Gives the pictures folder a place other than `folder_`, so a dialog that opened at its
    // first-time default would be told apart.
    const FreshHome home(true);
    AnswerNextDialog({{}, Path(QStringLiteral("picture.png"))});
    PressCtrlS(form.Edit2);
    ASSERT_TRUE(seen_.has_value());
    AnswerNextDialog({{}, QStringLiteral("\n")});
    PressCtrlS(form.Edit2);
    ASSERT_TRUE(seen_.has_value());
    EXPECT_EQ(seen_->folder, folder_.path());
    // The stem comes from the last saved name, not from "drawing".
    EXPECT_EQ(seen_->offered, "picture-2.png");
    EXPECT_EQ(Files(), QStringList({"picture-2.png", "picture.png"}));
}

TEST_F(SavePictureTest, APlaceThatCannotBeWrittenShowsTheBoxAndTheDrawingGoesOn) {
    // Nothing creates "missing", so opening the file fails for want of its parent folder.
    const QString path = Path(QStringLiteral("missing/picture.png"));
    AnswerNextDialog({{}, path});
    PressCtrlS(form.Edit1);
    EXPECT_EQ(ui.boxes.Take(),
              QStringList{"Cannot create file \"" + path + "\". No such file or directory"});
    EXPECT_TRUE(Files().isEmpty());
    ui.Press({Qt::LeftButton}, QPoint(250, 150));
    // The two figures from `SetUp` and the one just placed.
    EXPECT_EQ(form.Figures().size(), 3U);
}

TEST_F(SavePictureTest, CtrlShiftCCopiesThePictureAndCtrlCInAFieldStillCopiesItsText) {
    ui.Key(form.Edit2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The clipboard owns this object and may drop it when its contents change, so all reads
    // through `copied` come before the second copy below.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->hasFormat(QStringLiteral("image/png")));
    ASSERT_TRUE(copied->hasFormat(QStringLiteral("image/svg+xml")));
    const QImage image = QImage::fromData(copied->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
              ui.Surface().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(copied->data(QStringLiteral("image/svg+xml")).contains("<line"));
    EXPECT_EQ(form.Edit2->Text(), "10");

    // A line edit copies only its selection, so without this Ctrl+C would leave the picture on the
    // clipboard.
    FormHarness::FieldOf(form.Edit1)->selectAll();
    ui.Key(form.Edit1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "10");
}

} // namespace
