// Strings as the null-terminated array of pointers that exec and posix_spawn take, shared by the
// tests and the benchmarks that start programs of their own.
#pragma once

#include <string>
#include <vector>

// The pointers point into strings, which must outlive them.
inline std::vector<char*> ExecArgv(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}
