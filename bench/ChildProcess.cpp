// The child processes run through the shell, whose quoting keeps any path intact.
#include "ChildProcess.h"

#include <cstdio>

namespace {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

std::optional<std::vector<double>> NumbersPrintedBy(const std::filesystem::path& program,
                                                    const std::string& arguments) {
    // The toolkit's notes on stderr would only clutter the benchmark's table.
    const std::string command = ShellQuoted(program.string()) + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::vector<double> numbers;
    double number = 0;
    while (std::fscanf(pipe, "%lf", &number) == 1) {
        numbers.push_back(number);
    }
    const int status = pclose(pipe);
    if (status != 0 || numbers.empty()) {
        return std::nullopt;
    }
    return numbers;
}
