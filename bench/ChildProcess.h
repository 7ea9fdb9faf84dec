// Runs a program of the suite as a child process and reads back the numbers it prints, for the
// measurements that need a process of their own: a cold start, a heap that nothing else grew.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Runs program with arguments (already separated by leading spaces, e.g. " --startup") and
// returns the whitespace-separated numbers it printed; nothing when it failed or printed none.
std::optional<std::vector<double>> NumbersPrintedBy(const std::filesystem::path& program,
                                                    const std::string& arguments);
