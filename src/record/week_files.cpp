/*
 * Lists a folder once, reads and places each file, then sorts by season; the lookups scan that
 * sorted result.
 */
#include "record/week_files.h"

#include <algorithm>

namespace veltro {

WeekFiles readWeekFiles(FileStore& store) {
    WeekFiles out;
    std::vector<std::string> names;
    try {
        names = store.listDataFiles();
    } catch (const DeviceFailure& f) {
        // With no names there is nothing to read, so files and listed stay empty and both name and
        // latest lookups give null.
        out.listFailure = f;
        return out;
    }
    out.files.reserve(names.size());
    for (const std::string& name : names) {
        WeekFile w;
        w.name = name;
        try {
            w.bytes = store.readFile(w.name);
            w.place = seasonPlaceOf(w.bytes);
        } catch (const DeviceFailure& f) {
            w.failure = f;
        }
        out.files.push_back(std::move(w));
    }
    // Stable, so of two files at one place the later modified stays last and latestReadable,
    // scanning from the end, picks it.
    std::stable_sort(out.files.begin(), out.files.end(),
                     [](const WeekFile& a, const WeekFile& b) { return earlierInSeason(a.place, b.place); });
    out.listed = std::move(names);
    return out;
}

// The pointer leads into files, so it is good only while that vector lives unchanged.
const WeekFile* WeekFiles::find(const std::string& name) const {
    for (const WeekFile& w : files) {
        if (w.name == name) return &w;
    }
    return nullptr;
}

// First means first in the sorted order, not in the folder's.
const DeviceFailure* WeekFiles::firstFailure() const {
    if (listFailure) return &*listFailure;
    for (const WeekFile& w : files) {
        if (w.failure) return &*w.failure;
    }
    return nullptr;
}

const WeekFile* WeekFiles::latestReadable() const {
    for (auto w = files.rbegin(); w != files.rend(); ++w) {
        if (w->place.readable) return &*w;
    }
    return nullptr;
}

}  // namespace veltro
