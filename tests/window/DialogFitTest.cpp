// Every window the program opens besides the main one is whole on the free area of the screen,
// through a real window manager: the save dialog, its overwrite question, the error box, the
// print dialog and the file dialog its file field opens, on small screens and at high scales,
// where the save dialog and the print dialog were once larger than the screen.
#include "ForkdrawSession.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

enum class Opened { SaveDialog, OverwriteQuestion, ErrorBox, PrintDialog, PrintFileDialog };

struct FitCase {
    const char* name;
    WindowManager manager;
    Rect screen;
    const char* scale; // QT_SCALE_FACTOR
    Opened opened;

    friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }
};

class DialogFitTest : public testing::TestWithParam<FitCase> {
protected:
    void TearDown() override {
        if (session_) {
            session_->ReportIfTestFailed();
        }
        session_.reset();
    }

    // The window that takes the keyboard once it is not the one before.
    std::optional<XWindow> WaitForAnotherWindow(std::optional<XWindow> before) {
        std::optional<XWindow> found;
        PollUntil(patience, [&] {
            const XWindow keys = session_->X().KeyboardWindow();
            for (const XWindow window : session_->OtherWindows()) {
                if (window == keys && (!before || window != *before)) {
                    found = window;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    std::unique_ptr<ForkdrawSession> session_;
};

TEST_P(DialogFitTest, TheWholeWindowIsOnTheWorkArea) {
    const FitCase& fit = GetParam();
    if (!Installed(fit.manager)) {
        GTEST_SKIP() << fit.manager << " is not installed";
    }
    StartOptions options;
    options.screen = fit.screen;
    options.settings = {{"QT_SCALE_FACTOR", fit.scale}};
    session_ = std::make_unique<ForkdrawSession>(fit.manager, options);
    XSession& x = session_->X();
    // The session's own home; the dialog looks for its pictures folder when it opens.
    const fs::path pictures = x.Desktop().Home() / "Pictures";
    fs::create_directories(pictures);

    std::optional<XWindow> window;
    if (fit.opened == Opened::ErrorBox) {
        session_->Click(Centre(layout::edit2));
        x.Stroke("a", {"Control_L"});
        x.Stroke("BackSpace");
        window = WaitForAnotherWindow(std::nullopt);
    } else if (fit.opened == Opened::PrintDialog || fit.opened == Opened::PrintFileDialog) {
        x.Stroke("p", {"Control_L"});
        window = WaitForAnotherWindow(std::nullopt);
        if (fit.opened == Opened::PrintFileDialog && window) {
            // The button beside the output file's field, which opens a file dialog of its own.
            x.Stroke("f", {"Alt_L"});
            x.Stroke("Tab");
            x.Stroke("space");
            window = WaitForAnotherWindow(window);
        }
    } else {
        x.Stroke("s", {"Control_L"});
        window = WaitForAnotherWindow(std::nullopt);
        if (fit.opened == Opened::OverwriteQuestion && window) {
            // The name offered is free; one that is taken asks first.
            std::ofstream(pictures / "taken.png") << "taken";
            x.Stroke("a", {"Control_L"});
            x.Type("taken.png");
            x.Stroke("Return");
            window = WaitForAnotherWindow(window);
        }
    }
    ASSERT_TRUE(window.has_value()) << "the window did not take the keyboard";

    const Rect area = x.WorkArea();
    Rect outer;
    const bool whole = PollUntil(patience, [&] {
        outer = x.OuterBounds(*window);
        return area.Contains(outer) && x.Frame(*window).has_value();
    });
    EXPECT_TRUE(whole) << "the window's frame " << outer << " on the work area " << area;
    std::cout << "[ measured ] " << fit.name << ": " << outer << " on " << area << '\n';
}

constexpr Rect k640{0, 0, 640, 480};
constexpr Rect k800{0, 0, 800, 600};
constexpr Rect k1024{0, 0, 1024, 768};

INSTANTIATE_TEST_SUITE_P(
    , DialogFitTest,
    testing::Values(
        // Where the save dialog was measured off the screen.
        FitCase{"SaveFluxbox800x600At1_5", WindowManager::Fluxbox, k800, "1.5", Opened::SaveDialog},
        FitCase{"SaveOpenbox800x600At1_5", WindowManager::Openbox, k800, "1.5", Opened::SaveDialog},
        FitCase{"SaveOpenbox640x480At2", WindowManager::Openbox, k640, "2", Opened::SaveDialog},
        FitCase{"SaveFluxbox1024x768At2", WindowManager::Fluxbox, k1024, "2", Opened::SaveDialog},
        // The other scales and the smallest screen.
        FitCase{"SaveFluxbox640x480At2", WindowManager::Fluxbox, k640, "2", Opened::SaveDialog},
        FitCase{"SaveOpenbox640x480At1_25", WindowManager::Openbox, k640, "1.25",
                Opened::SaveDialog},
        FitCase{"SaveFluxbox640x480At1", WindowManager::Fluxbox, k640, "1", Opened::SaveDialog},
        FitCase{"QuestionOpenbox640x480At2", WindowManager::Openbox, k640, "2",
                Opened::OverwriteQuestion},
        FitCase{"QuestionFluxbox800x600At1_5", WindowManager::Fluxbox, k800, "1.5",
                Opened::OverwriteQuestion},
        FitCase{"ErrorBoxFluxbox640x480At2", WindowManager::Fluxbox, k640, "2", Opened::ErrorBox},
        FitCase{"ErrorBoxOpenbox640x480At2", WindowManager::Openbox, k640, "2", Opened::ErrorBox},
        // Where the print dialog, from its own module, was measured off the screen.
        FitCase{"PrintOpenbox640x480At2", WindowManager::Openbox, k640, "2", Opened::PrintDialog},
        FitCase{"PrintFluxbox640x480At2", WindowManager::Fluxbox, k640, "2", Opened::PrintDialog},
        FitCase{"PrintFileOpenbox640x480At2", WindowManager::Openbox, k640, "2",
                Opened::PrintFileDialog},
        FitCase{"PrintFileFluxbox640x480At2", WindowManager::Fluxbox, k640, "2",
                Opened::PrintFileDialog}),
    [](const testing::TestParamInfo<FitCase>& tested) { return std::string(tested.param.name); });

} // namespace
