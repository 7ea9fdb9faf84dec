// What the session must allow before the window system is touched: settings that Qt reads and
// cannot use, and limits under which Qt would crash, hang or fail half way without a word.
#pragma once

#include <optional>
#include <string>

struct StartRefusal {
    std::string problem; // one line, naming the problem and what to change
    int status;          // 2 for a setting that is not a number, 1 for everything else
};

// The first reason the program cannot start here, if any. Run once, before Qt starts.
[[nodiscard]] std::optional<StartRefusal> CheckStart();
