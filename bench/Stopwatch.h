// The wall time of one action, for the benchmarks that take their paired rounds by hand.
#pragma once

#include <chrono>
#include <utility>

template <class Action> double NanosecondsOf(Action&& action) {
    const auto start = std::chrono::steady_clock::now();
    std::forward<Action>(action)();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
        .count();
}
