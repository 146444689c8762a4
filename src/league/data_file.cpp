#include "league/data_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "league/numbers.h"

namespace veltro {
namespace {

constexpr std::string_view lineEnd = "\r\n";
constexpr single pointsOffset = 100;
// The figures the file carries for a substitute and for a bowler, in file order: a substitute keeps
// its sex before its average mode, a bowler after.
template <class Value>
std::array<Value*, 5> subFileFigures(BasicBowlerFigures<Value> f) {
    return {&f.average(), &f.gamesBowled(), &f.grandTotal(), &f.sex(), &f.averageMode()};
}
template <class Value>
std::array<Value*, 5> bowlerFileFigures(BasicBowlerFigures<Value> f) {
    return {&f.average(), &f.gamesBowled(), &f.grandTotal(), &f.averageMode(), &f.sex()};
}

// The tables a file's counts walk, kept inside their capacities whatever the League holds.
struct Counts {
    int lastTeam;
    int bowlers;
    int subs;
};

int roundedSubCount(single subCount) {
    return toInt16(subCount);
}

Counts countsOf(const League& lg) {
    return {std::clamp<int>(lg.lastTeam, -1, maxTeamIndex - 1),
            std::clamp<int>(lg.bowlersPerTeam, 0, maxBowlersPerTeam),
            std::clamp(roundedSubCount(lg.subCount), 0, maxSubNumber)};
}

// Empty when the counts fit the tables; otherwise why not, in words for the secretary.
std::string countsProblem(int16 lastTeam, int16 bowlersPerTeam, single subCount) {
    const int teams = lastTeam + 1;
    if (teams < 2) return "It has fewer than 2 teams";
    if (teams > maxTeams) return "It has more than " + std::to_string(maxTeams) + " teams";
    if (teams % 2 != 0) return "Its number of teams is odd";
    if (bowlersPerTeam < 1) return "Its teams have no bowlers";
    if (bowlersPerTeam > maxBowlersPerTeam)
        return "Over " + std::to_string(maxBowlersPerTeam) + " bowlers per team";
    // NaN fails too.
    if (!(subCount >= 0 && roundedSubCount(subCount) <= maxSubNumber)) return "Its substitute count is wrong";
    return {};
}

bool countsFit(int16 lastTeam, int16 bowlersPerTeam, single subCount) {
    return countsProblem(lastTeam, bowlersPerTeam, subCount).empty();
}

// The points are read into their single members first and the offset taken off those, so that a figure
// comes back as the old program held it.
single withoutPointsOffset(single v) {
    return v > pointsOffset ? static_cast<single>(static_cast<long double>(v) - pointsOffset) : 0;
}

class Writer {
public:
    void text(std::string_view t) {
        out += t;
        out += lineEnd;
    }
    template <class N>
    void number(N v) {
        out += plainNumber(v);
        out += lineEnd;
    }
    std::string out;
};

// The file's lines: up to a line feed, without the carriage return before it, so that files edited
// on Linux (LF only) read the same.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}
    bool next(std::string_view& line) {
        if (pos_ >= bytes_.size()) return false;
        const auto lf = bytes_.find('\n', pos_);
        const auto end = lf == std::string_view::npos ? bytes_.size() : lf;
        line = bytes_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = lf == std::string_view::npos ? bytes_.size() : lf + 1;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Line 1: six texts, each ending at a comma or at the end of the line, taken literally. Texts missing
// from a short line are empty; anything after the sixth is ignored, so the lines below stay in place.
std::array<std::string, 6> splitTexts(std::string_view line) {
    std::array<std::string, 6> texts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < texts.size() && start <= line.size(); ++i) {
        const auto comma = line.find(',', start);
        const auto end = comma == std::string_view::npos ? line.size() : comma;
        texts[i] = std::string(line.substr(start, end - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return texts;
}

// Line 2: eleven numbers separated by blanks; each is the value of its text, and a missing one is 0.
std::array<double, 11> splitNumbers(std::string_view line) {
    std::array<double, 11> numbers{};
    const auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    std::size_t i = 0;
    for (double& n : numbers) {
        while (i < line.size() && isSeparator(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSeparator(line[i])) ++i;
        n = valueOfText(line.substr(start, i - start));
    }
    return numbers;
}

}  // namespace

std::string unloadableBecause(const League& lg) {
    return countsProblem(lg.lastTeam, lg.bowlersPerTeam, lg.subCount);
}

std::string leagueFileBytes(const League& lg) {
    Writer w;
    std::string first = lg.teamHandicapSupplied + lg.pageEject;
    for (const std::string* t : {&lg.leagueName, &lg.leaguePresident, &lg.leagueSecretary, &lg.association}) {
        first += ',';
        first += *t;
    }
    first += ',';
    first += lg.dateBowled;
    w.text(first);

    std::string second = plainNumber(lg.handicapPercent);
    for (int16 v : {lg.handicapBase, lg.lastTeam, lg.bowlersPerTeam}) second += plainNumber(v);
    second += plainNumber(lg.subCount);
    second += plainNumber(static_cast<single>(lg.pointsPerGame + pointsOffset));
    second += plainNumber(static_cast<single>(lg.pointsForSeries + pointsOffset));
    second += plainNumber(lg.averagePeriodOn);
    second += plainNumber(lg.mixedLeague);
    second += plainNumber(lg.averagePeriodGames);
    second += plainNumber(lg.scratchLeague);
    w.text(second);

    for (int i = 1; i <= highEntries; ++i) {
        w.text(lg.highName[i]);
        w.number(lg.highScore[i]);
    }
    const Counts n = countsOf(lg);
    for (int s = 1; s <= n.subs; ++s) {
        w.text(lg.subName[s]);
        for (const single* f : subFileFigures(subFigures(lg, s))) {
            w.number(*f);
        }
    }
    for (int t = 0; t <= n.lastTeam; ++t) {
        w.text(lg.teamName[t]);
        const ConstTeamFigures team = teamFigures(lg, t);
        w.number(team.grandTotal());
        w.number(team.gamesBowled());
        w.number(team.gamesWon());
        for (int b = 1; b <= n.bowlers; ++b) {
            w.text(lg.bowlerName[t][b]);
            for (const single* f : bowlerFileFigures<const single>(bowlerFigures(lg, t, b))) {
                w.number(*f);
            }
        }
    }
    return std::move(w.out);
}

bool readLeagueBytes(League& lg, std::string_view bytes, const ReadStep& run) {
    LineReader in(bytes);
    // One item is one line; a missing line is failure 62, and a skipped item leaves its member as it was.
    const auto item = [&](auto&& store) {
        run(place::leagueFileLine, [&] {
            std::string_view line;
            if (!in.next(line)) throw DeviceFailure(pastEndFailure, "input past end of file");
            store(line);
        });
    };
    const auto text = [&](std::string& member) { item([&](std::string_view line) { member = line; }); };
    const auto singleItem = [&](single& member) {
        item([&](std::string_view line) { member = saturatedSingle(valueOfText(line)); });
    };

    std::array<std::string, 6> texts;
    bool haveTexts = false;
    item([&](std::string_view line) {
        texts = splitTexts(line);
        haveTexts = true;
    });
    std::array<double, 11> numbers{};
    bool haveNumbers = false;
    item([&](std::string_view line) {
        numbers = splitNumbers(line);
        haveNumbers = true;
    });

    // The counts decide every line that follows and every table index: they are checked before
    // anything of the file is stored.
    if (haveNumbers && !countsFit(toInt16(numbers[2]), toInt16(numbers[3]), saturatedSingle(numbers[4]))) {
        run(place::leagueFileCounts, [] {
            throw DeviceFailure(badCountsFailure, "the counts on line 2 do not fit the league's tables");
        });
        return false;
    }

    if (haveTexts) {
        // The flag pair: teamHandicapSupplied then pageEject; a single character is the page eject alone.
        const std::string& pair = texts[0];
        if (pair.size() > 1) {
            lg.teamHandicapSupplied = pair.substr(0, 1);
            lg.pageEject = pair.substr(pair.size() - 1);
        } else {
            lg.pageEject = pair;
        }
        lg.leagueName = texts[1];
        lg.leaguePresident = texts[2];
        lg.leagueSecretary = texts[3];
        lg.association = texts[4];
        lg.dateBowled = texts[5];
    }
    if (haveNumbers) {
        lg.handicapPercent = numbers[0];
        lg.handicapBase = toInt16(numbers[1]);
        lg.lastTeam = toInt16(numbers[2]);
        lg.bowlersPerTeam = toInt16(numbers[3]);
        lg.subCount = saturatedSingle(numbers[4]);
        lg.pointsPerGame = withoutPointsOffset(saturatedSingle(numbers[5]));
        lg.pointsForSeries = withoutPointsOffset(saturatedSingle(numbers[6]));
        lg.averagePeriodOn = toInt16(numbers[7]);
        lg.mixedLeague = toInt16(numbers[8]);
        lg.averagePeriodGames = saturatedSingle(numbers[9]);
        lg.scratchLeague = saturatedSingle(numbers[10]);
    }

    for (int i = 1; i <= highEntries; ++i) {
        text(lg.highName[i]);
        item([&](std::string_view line) { lg.highScore[i] = toInt16(valueOfText(line)); });
    }
    const Counts n = countsOf(lg);
    for (int s = 1; s <= n.subs; ++s) {
        text(lg.subName[s]);
        for (single* f : subFileFigures(subFigures(lg, s))) {
            singleItem(*f);
        }
    }
    for (int t = 0; t <= n.lastTeam; ++t) {
        text(lg.teamName[t]);
        const TeamFigures team = teamFigures(lg, t);
        singleItem(team.grandTotal());
        singleItem(team.gamesBowled());
        singleItem(team.gamesWon());
        for (int b = 1; b <= n.bowlers; ++b) {
            text(lg.bowlerName[t][b]);
            for (single* f : bowlerFileFigures<single>(bowlerFigures(lg, t, b))) {
                singleItem(*f);
            }
        }
    }
    return true;
}

void readLeagueBytes(League& lg, std::string_view bytes) {
    readLeagueBytes(lg, bytes, [](int, const std::function<void()>& step) {
        step();
        return true;
    });
}

}  // namespace veltro
