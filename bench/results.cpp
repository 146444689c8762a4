/*
 * Keeps the benchmark figures in one list for the whole process, in the order their cases first
 * came, and works out the medians they report.
 */
#include "results.h"

namespace veltro::bench {
namespace {

std::vector<Result>& all() {
    static std::vector<Result> r;
    return r;
}

}  // namespace

void record(const Result& r) {
    auto& v = all();
    const auto it = std::find_if(v.begin(), v.end(), [&](const Result& x) { return x.what == r.what; });
    if (it != v.end()) {
        *it = r;
    } else {
        v.push_back(r);
    }
}

const std::vector<Result>& results() {
    return all();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // An even count takes the mean of the middle two: 1, 2, 4, 9 gives 3.
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double medianRatio(const std::vector<double>& ours, const std::vector<double>& floor) {
    std::vector<double> ratios;
    // Values pair by index, so a longer list's tail is ignored.
    for (std::size_t i = 0; i < ours.size() && i < floor.size(); ++i) {
        if (floor[i] > 0) ratios.push_back(ours[i] / floor[i]);
    }
    return median(ratios);
}

}  // namespace veltro::bench
