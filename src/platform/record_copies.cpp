/*
 * Lists a folder's regular files by name prefix in order of modification time, compares a file's
 * date with today's, and unlinks from the front of such a list. keepNewest looks at no times
 * itself, so its input must be sorted oldest first.
 */
#include "platform/record_copies.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>

namespace veltro {
namespace {

bool sameLocalDay(std::time_t a, std::time_t b) {
    std::tm ta{};
    std::tm tb{};
    if (::localtime_r(&a, &ta) == nullptr || ::localtime_r(&b, &tb) == nullptr) return false;
    return ta.tm_year == tb.tm_year && ta.tm_yday == tb.tm_yday;
}

}  // namespace

std::vector<std::filesystem::path> copiesIn(const std::filesystem::path& folder, std::string_view prefix) {
    std::vector<std::pair<struct timespec, std::filesystem::path>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        struct stat st {};
        // lstat does not follow links, so a symbolic link with a matching name never enters the
        // list.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        found.emplace_back(st.st_mtim, it->path());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first.tv_sec != b.first.tv_sec) return a.first.tv_sec < b.first.tv_sec;
        if (a.first.tv_nsec != b.first.tv_nsec) return a.first.tv_nsec < b.first.tv_nsec;
        // Equal times fall back to the path, which keeps the order the same from run to run.
        return a.second < b.second;
    });
    std::vector<std::filesystem::path> copies;
    copies.reserve(found.size());
    for (auto& f : found) copies.push_back(std::move(f.second));
    return copies;
}

bool modifiedToday(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    return sameLocalDay(st.st_mtim.tv_sec, std::time(nullptr));
}

void keepNewest(const std::vector<std::filesystem::path>& copies, std::size_t kept) {
    // Adding to i avoids an unsigned subtraction that would wrap when there are fewer copies than
    // kept. With 7 copies and 5 kept, indexes 0 and 1 go.
    for (std::size_t i = 0; i + kept < copies.size(); ++i) (void)::unlink(copies[i].c_str());
}

}  // namespace veltro
