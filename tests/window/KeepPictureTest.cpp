// Keeping the picture through the real keys and the real dialog: Ctrl+S, a name typed into the
// dialog, Return; and Ctrl+Shift+C read back by another client of the clipboard.
#include "FigureChecks.h"
#include "ForkdrawSession.h"

#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The screen's pixels and a picture's agree right of the controls, where only the drawing is.
testing::AssertionResult SameDrawing(const Picture& screen, const QImage& image,
                                     const Rect& drawing) {
    // The loops below index both pictures with the same client coordinates, so the sizes must
    // match first: a smaller image would be read past its edge. The whole client area counts here,
    // though only the drawing area is compared pixel by pixel.
    if (image.width() != screen.Area().width || image.height() != screen.Area().height) {
        return testing::AssertionFailure()
               << "a picture of " << image.width() << 'x' << image.height()
               << " for a client area of " << screen.Area();
    }
    for (int y = drawing.y; y < drawing.Bottom(); ++y) {
        for (int x = drawing.x; x < drawing.Right(); ++x) {
            const Pixel shown = screen.At({x, y});
            // QImage::pixel returns alpha in the top byte, which a screen pixel lacks. The mask
            // drops it: 0xFFFF0000, an opaque red, becomes 0xFF0000.
            const auto saved = static_cast<Pixel>(image.pixel(x, y) & 0xFFFFFF);
            if (shown != saved) {
                return testing::AssertionFailure()
                       << "at (" << x << ", " << y << ") the window " << std::hex << shown
                       << ", the picture " << saved;
            }
        }
    }
    return testing::AssertionSuccess();
}

// Each test gets its own program, already showing figures, and its own empty folder, so a test may
// check what the folder holds afterwards.
class KeepPictureTest : public testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<ForkdrawSession>(WindowManager::Openbox);
        dir_ = MakeTemporaryDirectory();
        Session().Click({200, 100});
        Session().Click({320, 60}, MouseButton::Right);
        // The clicks return before the program has necessarily painted. Without this wait a test
        // could save or copy a picture that still lacks the circle.
        Session().WaitFor("a circle and a fork", [](const Picture& p) {
            return static_cast<bool>(HasCircle(p, Circle{{200, 100}}));
        });
    }

    void TearDown() override {
        // googletest runs TearDown even when SetUp failed, so the session may not exist.
        if (session_) {
            session_->ReportIfTestFailed();
        }
        session_.reset();
        // The error code overload keeps a folder that cannot be removed from throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    ForkdrawSession& Session() { return *session_; }

    // Ctrl+S, the name typed into the dialog, Return; returns once the dialog has gone.
    void SaveAs(const fs::path& path) {
        Session().X().Stroke("s", {"Control_L"});
        const std::optional<XWindow> dialog = Session().WaitForBox();
        // ASSERT_ macros return from the function they stand in, so SaveAs has to stay void, and a
        // failure here does not by itself end the calling test.
        ASSERT_TRUE(dialog.has_value()) << "no dialog took the keyboard";
        EXPECT_EQ(Session().X().Title(*dialog), "Save picture");
        Session().X().Type(path.string());
        // Looks for this very window, so an error box that opens after the dialog does not count
        // as the dialog still being open.
        const auto open = [&] {
            const std::vector<XWindow> others = Session().OtherWindows();
            return std::find(others.begin(), others.end(), *dialog) != others.end();
        };
        // Qt's dialog follows a typed folder into its list as it goes, and a Return that comes
        // while it reads that folder is lost: Return again while the dialog still has the keys.
        const bool gone = PollUntil(patience, [&] {
            // The keyboard check keeps a repeated Return from reaching an error box and closing it
            // before the test has read it.
            if (open() && Session().X().KeyboardWindow() == *dialog) {
                Session().X().Stroke("Return");
            }
            // Each Return gets up to a second to close the dialog before the outer poll sends
            // another, which makes about twenty tries within patience.
            return PollUntil(std::chrono::milliseconds(1000), [&] { return !open(); });
        });
        ASSERT_TRUE(gone) << "the dialog stayed";
    }

    // A file that exists but does not decode yet is tried again. On a timeout the image is still
    // null, which becomes an empty result.
    static std::optional<QImage> WaitForPng(const fs::path& path) {
        QImage image;
        PollUntil(patience, [&] {
            return fs::exists(path) && image.load(QString::fromStdString(path.string()), "PNG");
        });
        return image.isNull() ? std::nullopt : std::optional(image);
    }

    std::unique_ptr<ForkdrawSession> session_;
    fs::path dir_;
};

TEST_F(KeepPictureTest, ThePngHoldsWhatTheWindowShows) {
    const fs::path path = dir_ / "picture.png";
    SaveAs(path);
    const std::optional<QImage> saved = WaitForPng(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(SameDrawing(Session().Settled(), *saved, Session().DrawingArea()));
    EXPECT_EQ(fs::directory_iterator(dir_)->path().filename(), "picture.png");
}

TEST_F(KeepPictureTest, TheSvgIsWrittenWithItsFigures) {
    const fs::path path = dir_ / "picture.svg";
    SaveAs(path);
    ASSERT_TRUE(PollUntil(patience, [&] { return fs::exists(path); }));
    const std::string svg = ReadTextFile(path);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0U);
    EXPECT_NE(svg.find("<ellipse"), std::string::npos);
    EXPECT_NE(svg.find("<line"), std::string::npos);
}

TEST_F(KeepPictureTest, APlaceThatCannotBeWrittenShowsTheBoxAndLeavesNoFile) {
    // Nothing creates the folder "missing", so opening a file in it fails.
    const fs::path path = dir_ / "missing" / "picture.png";
    SaveAs(path);
    ASSERT_TRUE(Session().WaitForBox().has_value()) << "no error box";
    EXPECT_EQ(Session().BoxText(), "forkdraw\nCannot create file \"" + path.string() +
                                       "\". No such file or directory\n");
    Session().X().Stroke("Return");
    // Neither the file nor its missing folder may have been created.
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_TRUE(Session().Program().Running());
}

TEST_F(KeepPictureTest, CtrlShiftCGivesTheSameImageToAnotherClient) {
    if (!Installed("xclip")) {
        GTEST_SKIP() << "xclip is not installed";
    }
    // Nothing owns the clipboard before: xclip finds no image/png until the program offers one.
    Session().X().Stroke("c", {"Control_L", "Shift_L"});
    const fs::path copied = dir_ / "copied.png";
    const bool read = PollUntil(patience, [&] {
        // Removes what an earlier try left, so that the size check below sees only this try's
        // output.
        fs::remove(copied);
        ChildProcess xclip(
            {"xclip", "-selection", "clipboard", "-t", "image/png", "-o"},
            Session().X().Desktop().Inherited().Set("DISPLAY", Session().X().DisplayName()),
            copied);
        // A try that hangs or finds no image counts as failed, and the poll starts a fresh xclip.
        return xclip.WaitForExit(std::chrono::milliseconds(2000)) == 0 && fs::file_size(copied) > 0;
    });
    ASSERT_TRUE(read) << "nothing on the clipboard as image/png";
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(copied.string()), "PNG"));
    EXPECT_TRUE(SameDrawing(Session().Settled(), image, Session().DrawingArea()));
}

} // namespace
