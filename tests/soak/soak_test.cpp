// The whole program driven by random keys from fixed seeds, from an empty folder and from the sample
// league, in the sanitizer build. After every sequence of keys (and whenever the program ends, when it
// is started again on the same folder) the league's invariants hold, no temporary file is left, and
// every data file in the folder loads again in a fresh program. A failure prints its seed and the keys
// up to it, written as a scenario's script.
//
// VELTRO_SOAK_KEYS (keys per seed) and VELTRO_SOAK_SEEDS (seeds per start) make the run longer; `make
// soak` sets them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/league_files.h"
#include "league/data_file.h"
#include "platform/folder_lock.h"
#include "platform/keys.h"
#include "support/scenario.h"

namespace veltro {
namespace {

namespace fs = std::filesystem;

constexpr int keysPerSequence = 50;

int envNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// A key and its weight: the keys a secretary types most (digits, Enter, Escape) come most often, and
// every key that some screen acts on comes now and then, so that every command is reached.
struct WeightedKey {
    const char* script;
    int weight;
};
const WeightedKey keyTable[] = {
    {"0", 3},     {"1", 6},      {"2", 5},      {"3", 4},       {"4", 3},        {"5", 3},
    {"6", 3},     {"7", 3},      {"8", 3},      {"9", 3},       {"{Enter}", 24}, {"{Esc}", 9},
    {"{Up}", 3},  {"{Down}", 3}, {"{Left}", 2}, {"{Right}", 2}, {"Y", 4},        {"N", 3},
    {"M", 1},     {"F", 1},      {"Q", 1},      {"S", 1},       {"H", 1},        {"E", 1},
    {"A", 1},     {"J", 1},      {"B", 1},      {"C", 1},       {"K", 1},        {"L", 1},
    {"R", 1},     {"U", 1},      {"D", 1},      {"a", 1},       {"n", 1},        {"y", 1},
    {" ", 2},     {"-", 2},      {".", 2},      {",", 1},       {"{Bksp}", 3},   {"{Tab}", 1},
    {"{F1}", 1},  {"{F10}", 1},  {"{Home}", 1}, {"{End}", 1},   {"{PgUp}", 1},   {"{PgDn}", 1},
    {"{Ins}", 1}, {"{Del}", 1},  {"{#130}", 1},
};

std::vector<const char*> randomKeys(unsigned seed, int count) {
    std::vector<int> weights;
    for (const auto& k : keyTable) weights.push_back(k.weight);
    std::mt19937 rng(seed);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::vector<const char*> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(keyTable[pick(rng)].script);
    return out;
}

// The error recovery of a fresh program that only reads: every failure is noted and skipped.
struct LoadCheck {
    static inline std::vector<DeviceFailure>* failures = nullptr;
    static Recovery note(App&, const DeviceFailure& f) {
        failures->push_back(f);
        return Recovery::skip;
    }
};

bool countsSetUp(const League& lg) {
    return lg.lastTeam >= 1 && lg.lastTeam <= 35 && lg.lastTeam % 2 == 1 && lg.bowlersPerTeam >= 1 &&
           lg.bowlersPerTeam <= 5;
}

// Whatever is used to index a table lies inside it, whatever screen the program is on.
std::string indexFault(const App& app) {
    const League& lg = app.league;
    const WeekEntry& w = app.week;
    std::ostringstream out;
    const auto within = [&](const char* what, double v, double lo, double hi) {
        if (v < lo || v > hi) out << what << " = " << v << " is outside " << lo << ".." << hi << "; ";
    };
    within("lastTeam", lg.lastTeam, 0, maxTeamIndex - 1);
    within("bowlersPerTeam", lg.bowlersPerTeam, 0, 5);
    within("subCount", lg.subCount, 0, maxSubNumber);
    for (std::size_t i = 0; i < lg.laneTeam.size(); ++i)
        within("laneTeam[]", lg.laneTeam[i], 0, maxTeamIndex);
    for (std::size_t i = 0; i < lg.weekSubNumber.size(); ++i) {
        within("weekSubNumber[]", lg.weekSubNumber[i], 0, maxSubNumber);
    }
    within("week.currentTeam", w.currentTeam, 0, maxTeamIndex);
    within("week.currentLane", w.currentLane, 0, maxTeamIndex);
    within("week.currentSlot", w.currentSlot, 0, maxSlot);
    within("week.lastSlot", w.lastSlot, 0, maxSlot);
    within("week.workingSubCount", w.workingSubCount, 0, maxSubNumber);
    return out.str();
}

class Soak {
public:
    Soak(const std::string& start, unsigned seed, int keyCount)
        : start_(start), keys_(randomKeys(seed, keyCount)) {
        std::string tmpl = (fs::temp_directory_path() / "veltro-soak-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        folder_ = tmpl;
        if (start == "sample") {
            for (const auto& e : fs::directory_iterator(VELTRO_EXAMPLES_DIR)) {
                fs::copy_file(e.path(), folder_ / e.path().filename());
            }
        }
    }
    ~Soak() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Runs every key; returns the first fault found, or "".
    std::string run() {
        std::size_t done = 0;
        while (done < keys_.size() && fault_.empty()) {
            starts_.push_back(done);
            test::Scenario s(folder_);
            for (std::size_t i = done; i < keys_.size(); ++i) s.keys(keys_[i]);
            s.terminal().beforeKey = [&](int i) {
                const std::size_t at = done + static_cast<std::size_t>(i);
                keysRun_ = at;
                if (at % keysPerSequence == 0 && at > done) check(s, at);
                if (!fault_.empty()) throw ScriptEnded{};
            };
            s.run();
            const auto read = static_cast<std::size_t>(s.terminal().keysRead);
            if (fault_.empty()) check(s, done + read);
            if (!s.ended()) break;
            if (read == 0) {
                fault_ = "the program ended without reading a key";
                break;
            }
            done += read;
            keysRun_ = done;
        }
        return fault_;
    }

    std::string keyLog(std::size_t upTo) const {
        std::string out;
        std::size_t nextStart = 0;
        for (std::size_t i = 0; i < keys_.size() && i < upTo; ++i) {
            if (nextStart < starts_.size() && starts_[nextStart] == i) {
                out += "\n[program started at key " + std::to_string(i) + "] ";
                ++nextStart;
            }
            out += keys_[i];
        }
        return out;
    }
    std::size_t keysRun() const { return keysRun_; }

private:
    void check(test::Scenario& s, std::size_t at) {
        const std::string where = " (after key " + std::to_string(at) + ")";
        if (auto f = indexFault(s.app()); !f.empty()) {
            fault_ = "an index outside its table: " + f + where;
            return;
        }
        if (s.text(8, 30, 19) == " M A I N   M E N U " && !countsSetUp(s.league())) {
            fault_ = "the main menu with no league set up (lastTeam " + std::to_string(s.league().lastTeam) +
                     ", bowlersPerTeam " + std::to_string(s.league().bowlersPerTeam) + ")" + where;
            return;
        }
        // Every temporary the program makes is a hidden file (a save's, a PDF's in printouts/); the
        // folder's lock file is the only hidden file that stays.
        for (const auto& e : fs::recursive_directory_iterator(folder_)) {
            const std::string name = e.path().filename().string();
            if ((name[0] == '.' && name != lockFileName) || e.path().extension() == ".tmp") {
                fault_ = "a temporary file was left: " + name + where;
                return;
            }
        }
        checkDataFiles(where);
    }

    // Each data file as a fresh program loads it; a file is looked at again only when it changed.
    void checkDataFiles(const std::string& where) {
        FolderStore store(folder_);
        for (const auto& name : store.listDataFiles()) {
            const std::string bytes = store.readFile(name);
            if (auto it = checked_.find(name); it != checked_.end() && it->second == bytes) continue;
            checked_[name] = bytes;

            VirtualTerminal term;
            PrinterDevice printer(folder_);
            App fresh(term, printer, store);
            std::vector<DeviceFailure> failures;
            LoadCheck::failures = &failures;
            fresh.recover = LoadCheck::note;
            const bool stored = readLeagueFile(fresh, name);
            if (stored && failures.empty() && countsSetUp(fresh.league) &&
                leagueFileBytes(fresh.league) == bytes) {
                continue;
            }
            std::string what = name + " does not load again";
            for (const auto& f : failures) what += ": failure " + std::to_string(f.number) + " " + f.what();
            if (stored && failures.empty()) {
                what +=
                    countsSetUp(fresh.league) ? ": written back it differs" : ": its counts are not set up";
            }
            fault_ = what + where;
            return;
        }
    }

    std::string start_;
    std::vector<const char*> keys_;
    fs::path folder_;
    std::vector<std::size_t> starts_;
    std::map<std::string, std::string> checked_;
    std::string fault_;
    std::atomic<std::size_t> keysRun_ = 0;  // read by the watchdog
};

// Stops the whole run with the seed and its keys when no key has been read for a minute: a hang must
// not end as a bare ctest time-out.
class Watchdog {
public:
    explicit Watchdog(const Soak& soak, std::string label) : soak_(soak), label_(std::move(label)) {
        thread_ = std::thread([this] {
            std::unique_lock lock(m_);
            std::size_t last = soak_.keysRun();
            while (!done_) {
                if (cv_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) return;
                if (soak_.keysRun() == last) {
                    std::fprintf(stderr, "%s: no key read for 60 s; keys so far:%s\n", label_.c_str(),
                                 soak_.keyLog(last + 1).c_str());
                    std::abort();
                }
                last = soak_.keysRun();
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(m_);
            done_ = true;
        }
        cv_.notify_one();
        thread_.join();
    }

private:
    const Soak& soak_;
    std::string label_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

struct SoakCase {
    std::string start;
    unsigned seed;
};

void PrintTo(const SoakCase& c, std::ostream* out) {
    *out << c.start << " seed " << c.seed;
}

class RandomKeys : public ::testing::TestWithParam<SoakCase> {};

TEST_P(RandomKeys, InvariantsHoldAndEveryFileLoadsAgain) {
    const int keyCount = envNumber("VELTRO_SOAK_KEYS", 20000);
    Soak soak(GetParam().start, GetParam().seed, keyCount);
    const std::string label = "soak " + GetParam().start + " seed " + std::to_string(GetParam().seed);
    std::string fault;
    {
        Watchdog dog(soak, label);
        fault = soak.run();
    }
    EXPECT_EQ(fault, "") << label << ", keys up to the fault:" << soak.keyLog(soak.keysRun() + 1);
}

std::vector<SoakCase> soakCases() {
    const int seeds = envNumber("VELTRO_SOAK_SEEDS", 4);
    std::vector<SoakCase> cases;
    for (const char* start : {"empty", "sample"}) {
        for (int s = 1; s <= seeds; ++s) cases.push_back({start, static_cast<unsigned>(s)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, ::testing::ValuesIn(soakCases()), [](const auto& p) {
    return p.param.start + "_seed" + std::to_string(p.param.seed);
});

}  // namespace
}  // namespace veltro
