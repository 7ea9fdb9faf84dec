// The median and quartiles of paired rounds, the form in which the summary gives its ratios.
#pragma once

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

// The value below which the given share of the sorted values lies, interpolated.
[[nodiscard]] double Quantile(const std::vector<double>& sorted, double share);

[[nodiscard]] double Median(std::vector<double> values);

// The median and quartiles of values, as counters named name, name_q1 and name_q3.
void Quartiles(benchmark::State& state, const std::string& name, std::vector<double> values);
