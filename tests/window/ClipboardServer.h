// A client of its own that owns CLIPBOARD with a given text and hands it to whoever asks, as
// another program would whose text a user copied: what a paste in forkdraw gets.
#pragma once

#include <atomic>
#include <string>
#include <thread>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name Xlib gives its Display.
struct _XDisplay;

class ClipboardServer {
public:
    // Owns CLIPBOARD on display from now until destroyed.
    ClipboardServer(const std::string& display, std::string text);
    ~ClipboardServer();
    ClipboardServer(const ClipboardServer&) = delete;
    ClipboardServer& operator=(const ClipboardServer&) = delete;
    ClipboardServer(ClipboardServer&&) = delete;
    ClipboardServer& operator=(ClipboardServer&&) = delete;

private:
    void Serve();

    std::string text_;
    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
