// What the session must allow before the window system is touched: settings that Qt reads and
// cannot use, and limits under which Qt would crash, hang or fail half way without a word.
#pragma once

#include <optional>
#include <string>
#include <sys/resource.h>

struct StartRefusal {
    std::string problem; // one line, naming the problem and what to change
    int status;          // 2 for a setting that is not a number, 1 for everything else
};

// What the checks look at, as measured in the process.
struct StartMeasures {
    std::string scaleFactor;                  // QT_SCALE_FACTOR as set, empty where unset
    std::string fontDpi;                      // QT_FONT_DPI as set, empty where unset
    bool roomToStart = true;                  // whether the address space Qt's start takes is free
    std::optional<rlim_t> descriptorLimit;    // the soft limit on descriptors, where it is low
    long openDescriptors = 0;                 // descriptors open now, where the limit is low
    std::optional<rlim_t> stackLimit;         // the soft limit on the stack, where it is low
    std::optional<std::string> threadRefusal; // why a thread Qt needs could not start
};

// The first reason the program cannot start here, if any. Run once, before Qt starts.
[[nodiscard]] std::optional<StartRefusal> CheckStart();

// The same for measures given: the first refusal, in the order scale factor, font density,
// memory, descriptors, stack, threads.
[[nodiscard]] std::optional<StartRefusal> CheckStart(const StartMeasures& measured);
