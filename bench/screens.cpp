/*
 * Copies SavedScreen structs to and from a file as raw memory, with no header or count.
 */
#include "screens.h"

#include <cstdio>

namespace veltro::bench {

bool writeScreens(const std::string& path, const std::vector<SavedScreen>& screens) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(screens.data(), sizeof(SavedScreen), screens.size(), f) == screens.size();
    // Closing comes first, so it happens even after a short write, and a failed final flush also
    // returns false.
    return std::fclose(f) == 0 && ok;
}

std::vector<SavedScreen> readScreens(const std::string& path) {
    std::vector<SavedScreen> screens;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return screens;
    SavedScreen s;
    while (std::fread(&s, sizeof s, 1, f) == 1) screens.push_back(s);
    std::fclose(f);
    return screens;
}

}  // namespace veltro::bench
