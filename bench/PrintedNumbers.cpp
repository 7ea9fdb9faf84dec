// The child processes are spawned directly, without a shell, so that every child of a
// comparison starts the same way; not through ChildProcess, whose output goes to a log, because
// the numbers come back on a pipe of their own, apart from the toolkit's notes on stderr.
#include "PrintedNumbers.h"

#include "Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs a child process and turns what it prints into numbers. NumbersPrintedBy gives the child a
// pipe as its stdout and an environment built by ChangedEnvironment, reads the pipe to its end,
// reaps the child and only then hands the text to ParseNumbers. A pipe or spawn that fails, a
// death by signal, a non-zero exit status or output that does not begin with a number all yield
// nothing.
std::vector<double> ParseNumbers(const std::string& text) {
    std::vector<double> numbers;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at < end) {
        while (at < end && (*at == ' ' || *at == '\n' || *at == '\t')) {
            ++at;
        }
        double number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        // Parsing stops at the first token that is not a number and keeps what came before: "1.5 2
        // x 3" gives 1.5 and 2.
        if (error != std::errc() || next == at) {
            break;
        }
        numbers.push_back(number);
        at = next;
    }
    return numbers;
}

} // namespace

std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& environment) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const bool changed = std::ranges::any_of(environment, [&](const auto& change) {
            // The '=' must follow the name directly, so a change to PATH leaves an entry such as
            // PATHEXT=... in place.
            return text.starts_with(change.first) && text.size() > change.first.size() &&
                   text[change.first.size()] == '=';
        });
        if (!changed) {
            result.emplace_back(text);
        }
    }
    for (const auto& [name, value] : environment) {
        // An empty value removes the variable: its inherited entry was skipped above and no new
        // one is added.
        if (!value.empty()) {
            std::string entry = name;
            entry += '=';
            entry += value;
            result.push_back(std::move(entry));
        }
    }
    return result;
}

std::optional<std::vector<double>> NumbersPrintedBy(const std::filesystem::path& program,
                                                    const std::vector<std::string>& arguments,
                                                    const EnvironmentChanges& environment) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);

    std::string path = program.string();
    std::vector<std::string> argumentText{path};
    argumentText.insert(argumentText.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentText = ChangedEnvironment(environment);
    std::vector<char*> argv = ExecArgv(argumentText);
    std::vector<char*> envp = ExecArgv(environmentText);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on stdout does not carry the close-on-exec flag, so it survives the exec while
    // the original pipe ends close in the child.
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
    // The toolkit's notes on stderr would only clutter the benchmark's table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // As long as this process holds a write end, the read below would never see the end of the
    // output.
    writeEnd.Close();
    if (spawned != 0) {
        return std::nullopt;
    }

    std::string output;
    char buffer[256];
    // The pipe is drained before waitpid, because a child blocked on a full pipe would never exit.
    for (;;) {
        const ssize_t got = read(readEnd.Get(), buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::vector<double> numbers = ParseNumbers(output);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || numbers.empty()) {
        return std::nullopt;
    }
    return numbers;
}
