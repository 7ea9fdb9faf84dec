// Runs a program of the suite as a child process and reads back the numbers it prints, for the
// measurements that need a process of their own: a cold start, a heap that nothing else grew.
#pragma once

#include "DesktopSession.h"
#include "ExecArgv.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Runs program with the given arguments and returns the whitespace-separated numbers it
// printed; nothing when it failed or printed none. Its stderr is discarded.
std::optional<std::vector<double>> NumbersPrintedBy(const std::filesystem::path& program,
                                                    const std::vector<std::string>& arguments,
                                                    const EnvironmentChanges& environment = {});

// The environment of this process with the changes applied, as "NAME=value" strings.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& environment);
