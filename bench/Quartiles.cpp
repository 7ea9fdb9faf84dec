// Quantiles by linear interpolation between the two nearest ranks.
#include "Quartiles.h"

#include "Summary.h"

#include <algorithm>
#include <cstddef>

// Interpolates quantiles of samples that must be sorted and not empty, as size() - 1 would wrap
// around at zero; Median and Quartiles sort their own copies first.
double Quantile(const std::vector<double>& sorted, double share) {
    const double at = share * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    // Four values at share 0.25 give at = 0.75, three quarters of the way from sorted[0] to
    // sorted[1].
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return Quantile(values, 0.5);
}

void Quartiles(benchmark::State& state, const std::string& name, std::vector<double> values) {
    std::ranges::sort(values);
    state.counters[name] = Quantile(values, 0.5);
    state.counters[name + names::lowerQuartile] = Quantile(values, 0.25);
    state.counters[name + names::upperQuartile] = Quantile(values, 0.75);
}
