// Every window the program opens besides the main one is whole on the free area of the screen,
// through a real window manager: the save dialog, its overwrite question, the error box, the
// print dialog and the file dialog its file field opens, on small screens and at high scales,
// where the save dialog and the print dialog were once larger than the screen. Inside the print
// dialog, its Options pane and its Properties dialog, every control can be reached there, as a
// probe loaded into the program tells from the widgets: none is squeezed below its layout's
// minimum or cut off, and each that Tab gives the keyboard to is scrolled into view.
#include "ForkdrawSession.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// The window of the program's that takes the keyboard once it is not the one before.
std::optional<XWindow> WaitForAnotherWindow(ForkdrawSession& session,
                                            std::optional<XWindow> before) {
    std::optional<XWindow> found;
    PollUntil(patience, [&] {
        const XWindow keys = session.X().KeyboardWindow();
        for (const XWindow window : session.OtherWindows()) {
            if (window == keys && (!before || window != *before)) {
                found = window;
                return true;
            }
        }
        return false;
    });
    return found;
}

// Whether the window's frame is known and whole on the work area; outer is where it stands.
bool WholeOnWorkArea(XSession& x, XWindow window, Rect& outer) {
    outer = x.OuterBounds(window);
    return x.WorkArea().Contains(outer) && x.Frame(window).has_value();
}

class DialogFitTest : public testing::TestWithParam<FitCase> {
protected:
    void TearDown() override {
        if (session_) {
            session_->ReportIfTestFailed();
        }
        session_.reset();
    }

    std::optional<XWindow> WaitForAnotherWindow(std::optional<XWindow> before) {
        return ::WaitForAnotherWindow(*session_, before);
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
    const bool whole = PollUntil(patience, [&] { return WholeOnWorkArea(x, *window, outer); });
    EXPECT_TRUE(whole) << "the window's frame " << outer << " on the work area " << area;
    std::cout << "[ measured ] " << fit.name << ": " << outer << " on " << area << '\n';
}

constexpr Rect k640{0, 0, 640, 480};
constexpr Rect k800{0, 0, 800, 600};
constexpr Rect k1024{0, 0, 1024, 768};
constexpr Rect k1280{0, 0, 1280, 1024};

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

// What the probe last wrote: one fact a line (see LayoutProbe.cpp).
class ProbeReport {
public:
    explicit ProbeReport(const fs::path& file) : lines_(NonEmptyLines(ReadTextFile(file))) {}

    [[nodiscard]] bool Has(std::string_view line) const {
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }
    // The lines that tell of a control a user cannot reach.
    [[nodiscard]] std::vector<std::string> Faults() const {
        std::vector<std::string> faults;
        for (const std::string& line : lines_) {
            for (const std::string_view kind : {"squeezed ", "clipped ", "offscreen "}) {
                if (line.starts_with(kind)) {
                    faults.push_back(line);
                }
            }
        }
        return faults;
    }
    // The widget with the keyboard and whether it is in view, as "NAME shown" or "NAME hidden".
    [[nodiscard]] std::string Focus() const {
        for (const std::string& line : lines_) {
            if (line.starts_with("focus ")) {
                return line.substr(6);
            }
        }
        return {};
    }

    friend std::ostream& operator<<(std::ostream& out, const ProbeReport& report) {
        for (const std::string& line : report.lines_) {
            out << "\n  " << line;
        }
        return out;
    }

private:
    std::vector<std::string> lines_;
};

// Where in the print dialog the user goes: the dialog as it opens, its Options pane unfolded,
// or the Properties dialog its button opens.
enum class Reached { PrintDialog, OptionsPane, Properties };
// Whether the screen has room for the dialog's whole layout, which then shows no scroll bar.
enum class Room { Scarce, Ample };

struct ReachCase {
    const char* name;
    WindowManager manager;
    Rect screen;
    const char* scale; // QT_SCALE_FACTOR
    Reached reached;
    Room room;

    friend void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }
};

class DialogReachTest : public testing::TestWithParam<ReachCase> {
protected:
    void TearDown() override {
        if (session_) {
            session_->ReportIfTestFailed();
        }
        session_.reset();
        std::error_code ignored;
        fs::remove_all(reportFile_.parent_path(), ignored);
    }

    [[nodiscard]] ProbeReport Report() const { return ProbeReport(reportFile_); }

    // Waits until the probe reports line; a failure of the test when it never does.
    [[nodiscard]] testing::AssertionResult WaitForLine(std::string_view line) const {
        if (PollUntil(patience, [&] { return Report().Has(line); })) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << "the probe never reported \"" << line << "\"; it last wrote:" << Report();
    }

    fs::path reportFile_;
    std::unique_ptr<ForkdrawSession> session_;
};

TEST_P(DialogReachTest, EveryControlCanBeReached) {
    const ReachCase& reach = GetParam();
    if (!Installed(reach.manager)) {
        GTEST_SKIP() << reach.manager << " is not installed";
    }
    reportFile_ = MakeTemporaryDirectory("forkdraw-probe") / "report";
    StartOptions options;
    options.screen = reach.screen;
    options.settings = {{"QT_SCALE_FACTOR", reach.scale},
                        {"QT_PLUGIN_PATH", FORKDRAW_PROBE_PLUGINS},
                        {"QT_QPA_GENERIC_PLUGINS", "forkdrawlayoutprobe:" + reportFile_.string()}};
    session_ = std::make_unique<ForkdrawSession>(reach.manager, options);
    XSession& x = session_->X();
    fs::create_directories(x.Desktop().Home() / "Pictures");

    x.Stroke("p", {"Control_L"});
    std::optional<XWindow> window = WaitForAnotherWindow(*session_, std::nullopt);
    ASSERT_TRUE(window.has_value()) << "the print dialog did not take the keyboard";
    ASSERT_TRUE(WaitForLine("button Options >>"));
    if (reach.reached == Reached::OptionsPane) {
        x.Stroke("o", {"Alt_L"});
        ASSERT_TRUE(WaitForLine("button Options <<"));
    } else if (reach.reached == Reached::Properties) {
        x.Stroke("r", {"Alt_L"});
        window = WaitForAnotherWindow(*session_, window);
        ASSERT_TRUE(window.has_value()) << "the Properties dialog did not take the keyboard";
        ASSERT_TRUE(WaitForLine("dialog Printer Properties"));
    }

    Rect outer;
    EXPECT_TRUE(PollUntil(patience, [&] { return WholeOnWorkArea(x, *window, outer); }))
        << "the window's frame " << outer << " on the work area " << x.WorkArea();
    EXPECT_TRUE(PollUntil(patience, [&] { return Report().Faults().empty(); }))
        << "controls out of reach:" << Report();
    if (reach.room == Room::Ample) {
        EXPECT_TRUE(PollUntil(patience, [&] { return Report().Has("scrollbars 0"); }))
            << "scroll bars stayed with room enough:" << Report();
    }
    std::cout << "[ measured ] " << reach.name << ": " << outer << " on " << x.WorkArea() << '\n';

    // Tab round the dialog once: each control it reaches is brought into view. The dialogs hold
    // a few dozen controls at most.
    const auto widget = [](const std::string& focus) { return focus.substr(0, focus.rfind(' ')); };
    const std::string first = widget(Report().Focus());
    std::string focus = Report().Focus();
    std::set<std::string> reached;
    for (int step = 0; step < 80; ++step) {
        x.Stroke("Tab");
        const std::string before = focus;
        ASSERT_TRUE(PollUntil(patience,
                              [&] {
                                  focus = Report().Focus();
                                  return !focus.empty() && focus != before;
                              }))
            << "Tab did not move the keyboard on from " << before;
        EXPECT_TRUE(focus.ends_with(" shown")) << "Tab left the control out of view: " << focus;
        if (widget(focus) == first || !reached.insert(widget(focus)).second) {
            break;
        }
    }
    std::cout << "[ measured ] " << reach.name << ": Tab reached " << reached.size()
              << " controls\n";
}

INSTANTIATE_TEST_SUITE_P(
    , DialogReachTest,
    testing::Values(
        // Where the pane and the Properties dialog were squeezed below their layouts' minimum.
        ReachCase{"OptionsOpenbox640x480At2", WindowManager::Openbox, k640, "2",
                  Reached::OptionsPane, Room::Scarce},
        ReachCase{"OptionsFluxbox640x480At2", WindowManager::Fluxbox, k640, "2",
                  Reached::OptionsPane, Room::Scarce},
        ReachCase{"PropertiesOpenbox640x480At2", WindowManager::Openbox, k640, "2",
                  Reached::Properties, Room::Scarce},
        ReachCase{"PropertiesFluxbox640x480At2", WindowManager::Fluxbox, k640, "2",
                  Reached::Properties, Room::Scarce},
        ReachCase{"PrintOpenbox640x480At2", WindowManager::Openbox, k640, "2", Reached::PrintDialog,
                  Room::Scarce},
        // A screen with room for all of it, where the dialogs stay as they are. Under fluxbox
        // these would fail on a fault of their own: at times fluxbox moves a dialog's frame a
        // pixel above the screen after the dialog is fitted, as it changes the frame's extents
        // without moving the dialog, and the program is not told.
        ReachCase{"OptionsOpenbox1280x1024At1", WindowManager::Openbox, k1280, "1",
                  Reached::OptionsPane, Room::Ample},
        ReachCase{"PropertiesOpenbox1280x1024At1", WindowManager::Openbox, k1280, "1",
                  Reached::Properties, Room::Ample},
        ReachCase{"PrintOpenbox1280x1024At1", WindowManager::Openbox, k1280, "1",
                  Reached::PrintDialog, Room::Ample}),
    [](const testing::TestParamInfo<ReachCase>& tested) { return std::string(tested.param.name); });

} // namespace
