// The error box as a user meets it on a real X server: after a paste of a huge text it fits the
// screen and Ctrl+C copies the whole message; while it is open and the main window is
// activated, it stays above it and still takes Enter, Escape and the window manager's close.
#include "ClipboardServer.h"
#include "FigureChecks.h"
#include "ForkdrawSession.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the fields keep of a longer text.
constexpr std::size_t kFieldLimit = 255;

class ErrorBoxTest : public testing::Test {
protected:
    void SetUp() override { session_ = std::make_unique<ForkdrawSession>(WindowManager::Openbox); }

    void TearDown() override {
        if (session_) {
            session_->ReportIfTestFailed();
        }
        session_.reset();
    }

    // The box with its frame, on the screen.
    [[nodiscard]] Rect Outer(XWindow box) const {
        const Rect client = session_->X().ClientArea(box);
        const FrameExtents frame = session_->X().Frame(box).value_or(FrameExtents{});
        return Rect::FromCorners(client.x - static_cast<int>(frame.left),
                                 client.y - static_cast<int>(frame.top),
                                 client.Right() + static_cast<int>(frame.right),
                                 client.Bottom() + static_cast<int>(frame.bottom));
    }

    std::unique_ptr<ForkdrawSession> session_;
};

struct PasteCase {
    const char* name;
    std::string text;

    friend void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }
};

std::string Repeated(const std::string& piece, std::size_t length) {
    std::string text;
    while (text.size() < length) {
        text += piece;
    }
    text.resize(length);
    return text;
}

// The first kFieldLimit characters of text.
std::string QuotedPart(const std::string& text) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < kFieldLimit; ++characters) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
            ++end;
        }
    }
    return text.substr(0, end);
}

class LongPasteTest : public ErrorBoxTest, public testing::WithParamInterface<PasteCase> {};

TEST_P(LongPasteTest, TheBoxFitsTheScreenAndCopiesTheWholeMessage) {
    ForkdrawSession& session = *session_;
    const std::string& text = GetParam().text;
    {
        const ClipboardServer clipboard(session.X().DisplayName(), text);
        session.Click(Centre(layout::edit2));
        session.X().Stroke("a", {"Control_L"});
        session.X().Stroke("v", {"Control_L"});
        ASSERT_TRUE(session.WaitForBox().has_value()) << "no error box took the keyboard";
    }
    const XWindow box = session.OtherWindows().front();
    const Rect screen = session.X().Screen();
    const Rect outer = Outer(box);
    EXPECT_TRUE(screen.Contains(outer)) << "the box " << outer << " leaves the screen " << screen;
    // Qt wraps a message at half the screen's width; a box wider than that holds a word it
    // could not wrap, which it widens up to 800 pixels and then cuts off. A box that wraps its
    // text into a column reaches down to the screen's edge instead.
    EXPECT_LE(outer.width, screen.width / 2) << "the box is " << outer;
    EXPECT_LE(outer.height, screen.height / 2) << "the box is " << outer;

    // The field counts characters; Щ takes two bytes of UTF-8.
    const std::string quoted = QuotedPart(text);
    EXPECT_EQ(session.BoxText(), "forkdraw\n'" + quoted + "' is not a valid integer value\n");
    session.X().Stroke("Return");
    EXPECT_TRUE(PollUntil(patience, [&] { return session.OtherWindows().empty(); }))
        << "Enter did not close the box";
    EXPECT_EQ(session.FieldText(layout::edit2), quoted);
}

INSTANTIATE_TEST_SUITE_P(, LongPasteTest,
                         testing::Values(PasteCase{"Words", Repeated("lorem ipsum dolor ", 100000)},
                                         PasteCase{"Digits", Repeated("1234567890", 100000)},
                                         PasteCase{"WideLetters", Repeated("WM", 100000)},
                                         PasteCase{"Cyrillic", Repeated("Щ", 100000)}),
                         [](const testing::TestParamInfo<PasteCase>& p) { return p.param.name; });

// How the box is closed once the main window has been activated under it.
enum class Closing { Enter, Escape, WindowManager };

class ActivatedMainTest : public ErrorBoxTest, public testing::WithParamInterface<Closing> {};

TEST_P(ActivatedMainTest, TheBoxStaysAboveAndStillCloses) {
    ForkdrawSession& session = *session_;
    session.Click(Centre(layout::edit2));
    session.X().Stroke("a", {"Control_L"});
    session.X().Stroke("BackSpace");
    const std::optional<XWindow> box = session.WaitForBox();
    ASSERT_TRUE(box.has_value()) << "no error box took the keyboard";

    // A click on the main window's title bar, which openbox answers by focusing and raising it.
    const Rect client = session.Client();
    const FrameExtents frame = session.X().Frame(session.Main()).value_or(FrameExtents{});
    session.X().MovePointer(
        {client.x + client.width / 2, client.y - static_cast<int>(frame.top) / 2});
    session.X().Click(MouseButton::Left);
    // The stack settles after the manager's raise; the box must end above the main window.
    const auto boxAbove = [&] {
        const std::vector<XWindow> stack = session.X().WindowsOf(session.Program().Pid());
        return stack.size() == 2 && stack.back() == *box;
    };
    EXPECT_TRUE(PollUntil(patience, boxAbove)) << "the main window came up over the box";
    EXPECT_FALSE(PollUntil(std::chrono::milliseconds(300), [&] { return !boxAbove(); }))
        << "the main window came up over the box";
    EXPECT_TRUE(PollUntil(patience, [&] { return session.X().KeyboardWindow() == *box; }))
        << "the box lost the keyboard";

    switch (GetParam()) {
    case Closing::Enter:
        session.X().Stroke("Return");
        break;
    case Closing::Escape:
        session.X().Stroke("Escape");
        break;
    case Closing::WindowManager:
        session.X().Close(*box);
        break;
    }
    EXPECT_TRUE(PollUntil(patience, [&] { return session.OtherWindows().empty(); }))
        << "the box did not close";
    const Circle circle{{400, 200}};
    session.Click(circle.centre);
    const Picture picture = session.WaitFor(
        "a circle", [&](const Picture& p) { return static_cast<bool>(HasCircle(p, circle)); });
    EXPECT_TRUE(HasCircle(picture, circle));
}

const char* ClosingName(Closing closing) {
    constexpr std::array names{"Enter", "Escape", "WindowManager"};
    return names.at(static_cast<std::size_t>(closing));
}

std::string NameOf(const testing::TestParamInfo<Closing>& p) {
    return ClosingName(p.param);
}

void PrintTo(Closing closing, std::ostream* out) {
    *out << ClosingName(closing);
}

INSTANTIATE_TEST_SUITE_P(, ActivatedMainTest,
                         testing::Values(Closing::Enter, Closing::Escape, Closing::WindowManager),
                         NameOf);

} // namespace
