/*
 * Turns a folder's week files into the events of a new season record. eventsFromFiles walks the
 * files in the order given and keeps the last readable league, so that derivedGames can subtract
 * it from the next one. The order of the files therefore decides the result: swapped files would
 * give wrong differences.
 */
#include "record/begin_from_files.h"

#include <algorithm>
#include <ctime>

#include "league/data_file.h"
#include "league/numbers.h"
#include "league/season_order.h"
#include "platform/device_failure.h"
#include "platform/season_database.h"
#include "record/file_hash.h"

namespace veltro {

std::string recordTime(std::int64_t nanoseconds) {
    // Whole seconds are kept: 1,500,000,000 nanoseconds become second 1. Zero stands for no time
    // given, so the clock is read.
    const std::time_t when =
        nanoseconds != 0 ? static_cast<std::time_t>(nanoseconds / 1000000000) : std::time(nullptr);
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::vector<DerivedGames> derivedGames(const League& before, const League& after) {
    std::vector<DerivedGames> out;
    const auto add = [&out](int team, int slot, int sub, const std::string& name, double pins, double games) {
        // A bowler is left out only when both differences are zero; a game bowled for no pins
        // still counts.
        if (pins == 0 && games == 0) return;
        out.push_back({team, slot, sub, name, pins, games});
    };
    // The counts come from the files, so they are held within the tables' bounds before they serve
    // as indexes.
    const int lastTeam = std::clamp<int>(after.lastTeam, 0, maxTeamIndex);
    const int bowlers = std::clamp<int>(after.bowlersPerTeam, 0, maxSlot);
    for (int t = 0; t <= lastTeam; ++t) {
        for (int slot = 1; slot <= bowlers; ++slot) {
            const std::string& name = after.bowlerName[t][slot];
            if (name != before.bowlerName[t][slot]) continue;
            const ConstSlotFigures a = bowlerFigures(after, t, slot);
            const ConstSlotFigures b = bowlerFigures(before, t, slot);
            // Totals of 5400 after and 4950 before, with 30 and 27 games, give 450 pins in 3
            // games. A total that went down gives a negative difference, which is kept.
            add(t, slot, 0, name, static_cast<double>(a.grandTotal()) - b.grandTotal(),
                static_cast<double>(a.gamesBowled()) - b.gamesBowled());
        }
    }
    const int subs = std::clamp<int>(toInt16(after.subCount), 0, maxSubNumber);
    const int listedBefore = std::clamp<int>(toInt16(before.subCount), 0, maxSubNumber);
    for (int s = 1; s <= subs; ++s) {
        const ConstBowlerFigures a = subFigures(after, s);
        if (s > listedBefore) {
            // Team -1 and slot 0 mark an entry as a substitute's, identified by its number alone.
            add(-1, 0, s, after.subName[s], a.grandTotal(), a.gamesBowled());
            continue;
        }
        // The same number under another name is another person, so no difference is taken.
        if (after.subName[s] != before.subName[s]) continue;
        const ConstBowlerFigures b = subFigures(before, s);
        add(-1, 0, s, after.subName[s], static_cast<double>(a.grandTotal()) - b.grandTotal(),
            static_cast<double>(a.gamesBowled()) - b.gamesBowled());
    }
    return out;
}

std::vector<SeasonEvent> eventsFromFiles(const WeekFiles& files, const std::filesystem::path& folder) {
    // A folder that could not be listed stops the whole run, so no record is begun from part of a
    // season.
    if (files.listFailure) throw *files.listFailure;
    std::vector<SeasonEvent> out;
    std::optional<League> previous;
    for (const WeekFile& f : files.files) {
        // A file that cannot be read now is left to the week it is loaded in.
        if (!f.read()) continue;
        FileTakenEvent taken;
        taken.file = f.name;
        taken.sha256 = sha256Hex(f.bytes);
        taken.readable = f.place.readable;
        taken.gamesBowled = f.place.gamesBowled;
        taken.dayBowled = f.place.dayBowled;
        if (const auto facts = fileFacts(folder / f.name)) taken.modified = facts->modified;
        SeasonEvent e;
        e.kind = "unreadable";
        if (f.place.readable) {
            League lg;
            readLeagueBytes(lg, f.bytes);
            // Only readable files become the previous week. For a readable, an unreadable and a
            // readable file the kinds are baseline, unreadable and derived, and the third is
            // measured against the first.
            e.kind = previous ? "derived" : "baseline";
            if (previous) {
                taken.derived = true;
                taken.games = derivedGames(*previous, lg);
            }
            // Moved only after derivedGames has used it.
            previous = std::move(lg);
        }
        taken.bytes = f.bytes;
        e.made = recordTime(taken.modified);
        e.weekFile = taken.file;
        // Moved last, because the event's time and file name are taken from it above.
        e.data = std::move(taken);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace veltro
