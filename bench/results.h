#pragma once
// The figures each benchmark measured side by side with its floor, gathered for the table that
// `make bench` writes into docs/performance.md.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace veltro::bench {

struct Result {
    std::string what;  // the case, as the table names it
    std::string unit;  // of ours and floor
    double ours = 0;
    double floor = 0;
    double ratio = 0;     // ours / floor, the median of the pairs where the pairs are timed
    double goal = 0;      // the largest ratio accepted; 0 when there is none
    std::string floorIs;  // what the floor does
    // Instructions, where they are counted (callgrind): per key, or to the title. A goal is judged on
    // their ratio, which is the same on every run, and where timeJudged on the time's ratio as well.
    double oursInstructions = 0;
    double floorInstructions = 0;
    bool timeJudged = false;

    bool counted() const { return oursInstructions > 0 && floorInstructions > 0; }
    double instructionRatio() const { return counted() ? oursInstructions / floorInstructions : 0; }
    bool met() const {
        if (!counted()) return ratio <= goal;
        return instructionRatio() <= goal && (!timeJudged || ratio <= goal);
    }
};

// Replaces an earlier result of the same case (Google Benchmark runs a case more than once while it
// settles how many iterations to make; the last run is the longest).
void record(const Result& r);
const std::vector<Result>& results();

double median(std::vector<double> v);
double medianRatio(const std::vector<double>& ours, const std::vector<double>& floor);

using Clock = std::chrono::steady_clock;
inline double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

}  // namespace veltro::bench
