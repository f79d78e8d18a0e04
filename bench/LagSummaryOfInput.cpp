// The median, p99 and maximum of lags read from standard input, one number of nanoseconds a line,
// such as tikomer-damage-lag's second column gathered over several spans.
//
// Usage: tikomer-lag-summary < LAGS
#include "LagSummary.h"

#include <iostream>
#include <vector>

int main() {
    std::vector<long long> lags;
    for (long long lag = 0; std::cin >> lag;) {
        lags.push_back(lag);
    }
    tikomer::bench::PrintLagSummary("", lags);
    return lags.empty() ? 1 : 0;
}
