// A soft resource limit on the test's own process, for as long as it lives.
#pragma once

#include <cstddef>
#include <sys/resource.h>

// A soft limit on this process while it lives, the one before given back after.
class ScopedLimit {
public:
    ScopedLimit(int resource, std::size_t bytes) : resource_(resource) {
        getrlimit(resource_, &old_);
        const rlimit limited{bytes, old_.rlim_max};
        set_ = setrlimit(resource_, &limited) == 0;
    }
    ~ScopedLimit() { setrlimit(resource_, &old_); }
    ScopedLimit(const ScopedLimit&) = delete;
    ScopedLimit& operator=(const ScopedLimit&) = delete;
    ScopedLimit(ScopedLimit&&) = delete;
    ScopedLimit& operator=(ScopedLimit&&) = delete;

    [[nodiscard]] bool Set() const { return set_; }

private:
    int resource_;
    rlimit old_{};
    bool set_ = false;
};
