#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace tikomer::bench {

// Prints the median, p99 and maximum of lags given in nanoseconds, in milliseconds, after
// `prefix`; p99 is the sorted sample at 0.99 of the way from the first to the last.
inline void PrintLagSummary(const char* prefix, std::vector<long long> lags) {
    if (lags.empty()) {
        std::printf("%slag_ms_median=- lag_ms_p99=- lag_ms_max=- seconds_seen=0\n", prefix);
        return;
    }
    std::sort(lags.begin(), lags.end());
    const auto at = [&](double fraction) {
        const auto index =
            static_cast<std::size_t>(fraction * static_cast<double>(lags.size() - 1));
        return static_cast<double>(lags[index]) / 1e6;
    };
    std::printf("%slag_ms_median=%.3f lag_ms_p99=%.3f lag_ms_max=%.3f seconds_seen=%zu\n", prefix,
                at(0.5), at(0.99), at(1.0), lags.size());
}

} // namespace tikomer::bench
