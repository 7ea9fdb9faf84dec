// Printing to a real print queue: a cupsd of the test's own (private_cups.sh) with cups-pdf
// queues, which forkdraw reaches through CUPS_SERVER. Ctrl+P and Enter print on the default
// queue; the PDF that arrives shows the picture. A queue that takes no jobs is named in the
// error box with the print system's reason, and the drawing goes on.
#include "FigureChecks.h"
#include "ForkdrawSession.h"
#include "PrintedPage.h"

#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Whether something accepts connections on the socket at path.
bool Listening(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const bool accepted =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return accepted;
}

// A PDF in folder whose writer has finished it: its last line is the end-of-file marker.
std::optional<fs::path> WholePdfIn(const fs::path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.path().extension() != ".pdf") {
            continue;
        }
        const std::string bytes = ReadTextFile(entry.path());
        if (bytes.find("%%EOF", bytes.size() > 16 ? bytes.size() - 16 : 0) != std::string::npos) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// The picture as the program prints it: the client area without the column of controls.
QImage DrawingOf(const Picture& screen, Pixel background) {
    const Rect& area = screen.Area();
    QImage image(area.width, area.height, QImage::Format_RGB32);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            image.setPixel(
                x, y, 0xFF000000U | (x < layout::drawingLeft ? background : screen.At({x, y})));
        }
    }
    return image;
}

struct QueueCase {
    const char* name;
    const char* queue; // the default queue, which Enter prints on
    bool refuses;

    friend void PrintTo(const QueueCase& c, std::ostream* out) { *out << c.name; }
};

class PrintQueueTest : public testing::TestWithParam<QueueCase> {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "cups-pdf writes PDFs only under a cupsd started as root";
        }
        dir_ = MakeTemporaryDirectory();
        cupsd_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"bash", FORKDRAW_PRIVATE_CUPS, dir_.string(),
                                     GetParam().queue},
            Environment::Inherited(), dir_ / "cupsd.log");
        ASSERT_TRUE(PollUntil(patience, [&] { return Listening(Socket()); }))
            << "the private cupsd never listened on " << Socket();
        session_ = std::make_unique<ForkdrawSession>(
            WindowManager::Openbox,
            std::vector<std::pair<std::string, std::string>>{{"CUPS_SERVER", Socket().string()}});
        session_->Click({300, 100});
        session_->Click({420, 60}, MouseButton::Right);
        session_->WaitFor("a circle and a fork", [](const Picture& p) {
            return static_cast<bool>(HasCircle(p, Circle{{300, 100}}));
        });
    }

    void TearDown() override {
        if (session_) {
            session_->ReportIfTestFailed();
        }
        session_.reset();
        cupsd_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    [[nodiscard]] fs::path Socket() const { return dir_ / "cups.sock"; }

    // Ctrl+P, then Enter in the print dialog; returns once the dialog has gone.
    void PrintWithEnter() {
        ForkdrawSession& session = *session_;
        session.X().Stroke("p", {"Control_L"});
        const std::optional<XWindow> dialog = session.WaitForBox();
        ASSERT_TRUE(dialog.has_value()) << "no print dialog took the keyboard";
        EXPECT_EQ(session.X().Title(*dialog), "Print");
        session.X().Stroke("Return");
        ASSERT_TRUE(PollUntil(patience, [&] {
            const std::vector<XWindow> others = session.OtherWindows();
            return std::find(others.begin(), others.end(), *dialog) == others.end();
        })) << "the print dialog stayed";
    }

    fs::path dir_;
    std::unique_ptr<ChildProcess> cupsd_;
    std::unique_ptr<ForkdrawSession> session_;
};

TEST_P(PrintQueueTest, EnterPrintsOnTheDefaultQueue) {
    const QueueCase& queue = GetParam();
    const Picture screen = session_->Settled();
    PrintWithEnter();
    if (queue.refuses) {
        ASSERT_TRUE(session_->WaitForBox().has_value()) << "no error box";
        const std::string text = session_->BoxText().value_or("(no text)");
        // The reason in the print system's words, without the name of its client.
        EXPECT_EQ(text.rfind("forkdraw\nCannot print on \"refusing\". ", 0), 0U) << text;
        EXPECT_NE(text.find("not accepting jobs"), std::string::npos) << text;
        EXPECT_EQ(text.find("lp:"), std::string::npos) << text;
        session_->X().Stroke("Return");
        ASSERT_TRUE(PollUntil(patience, [&] { return session_->OtherWindows().empty(); }))
            << "the error box stayed";
        session_->Click({500, 150});
        session_->WaitFor("the drawing going on", [](const Picture& p) {
            return static_cast<bool>(HasCircle(p, Circle{{500, 150}}));
        });
        EXPECT_TRUE(fs::is_empty(dir_ / "out"));
        return;
    }
    std::optional<fs::path> pdf;
    ASSERT_TRUE(PollUntil(patience, [&] { return (pdf = WholePdfIn(dir_ / "out")).has_value(); }))
        << "no PDF arrived from the queue";
    constexpr double dpi = 200;
    const std::optional<QImage> page = RenderPage(*pdf, dpi);
    ASSERT_TRUE(page.has_value());
    // The print system's filters may shrink the page's content to the paper's margins: the
    // picture is looked for in the middle of the whole page, at the size it came.
    EXPECT_TRUE(PageShowsPicture(*page, QRectF(page->rect()),
                                 DrawingOf(screen, session_->Background()), Fill::AnySize));
    EXPECT_TRUE(session_->OtherWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(, PrintQueueTest,
                         testing::Values(QueueCase{"APdfQueue", "pdf", false},
                                         QueueCase{"AQueueThatRefuses", "refusing", true}),
                         [](const testing::TestParamInfo<QueueCase>& tested) {
                             return std::string(tested.param.name);
                         });

} // namespace
