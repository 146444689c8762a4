/*
 * Guards and fills a folder of web pages. One call decides whether the folder may be used and
 * leaves a mark in it; the other puts in a page at a time and skips one whose bytes are already
 * there. Writing does not look for the mark, so the caller has to claim first and stop when the
 * answer is not empty. Objections to the folder come back as text, while a page that fails throws.
 */
#include "platform/page_folder.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/league_folder.h"
#include "platform/safe_file.h"
#include "platform/shown_text.h"

namespace veltro {

std::string PageFolder::claim(const std::vector<std::string>& pages) {
    const std::filesystem::path mark = root_ / std::string(siteMarkName);
    std::error_code error;
    // A marked folder is accepted without a walk, whatever `pages` holds. A link of that name does
    // not count as the mark, since symlink_status does not follow it.
    if (std::filesystem::symlink_status(mark, error).type() == std::filesystem::file_type::regular) return {};
    std::set<std::string> ours(pages.begin(), pages.end());
    const auto isOurs = [&](const std::filesystem::path& entry) {
        const std::string relative = entry.lexically_relative(root_).generic_string();
        const std::string name = entry.filename().string();
        // A temporary left by a killed export must not make the folder look like someone else's.
        if (name.rfind(exportTemporaryPrefix, 0) == 0) return true;
        // A folder passes when a listed page lies beneath it: "bowlers" becomes "bowlers/", which
        // begins "bowlers/t1b2.html". The slash keeps a folder "bowl" from passing on that page. A
        // link to a folder is no directory here, so it falls to the exact match below.
        if (std::filesystem::symlink_status(entry, error).type() == std::filesystem::file_type::directory)
            return std::any_of(ours.begin(), ours.end(),
                               [&](const std::string& p) { return p.rfind(relative + "/", 0) == 0; });
        return ours.count(relative) != 0;
    };
    // The walk comes before anything is made, so a refusal leaves the folder as it was.
    if (std::filesystem::exists(root_, error)) {
        std::filesystem::recursive_directory_iterator it(root_, error);
        for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!isOurs(it->path())) {
                return shownPath(root_.string()) + " holds files this program did not write (" +
                       shownPath(it->path().lexically_relative(root_).string()) +
                       "); a site goes into a new or empty folder, or one of its own (marked by its " +
                       std::string(siteMarkName) + ")";
            }
        }
        if (error) return shownPath(root_.string()) + " cannot be looked through: " + error.message();
    }
    std::filesystem::create_directories(root_, error);
    if (error) return "cannot make " + shownPath(root_.string()) + ": " + error.message();
    try {
        writeOutsideFile(mark, "A season's web site, written by veltro5 --publish.\n");
    } catch (const DeviceFailure& f) {
        return f.what();
    }
    return {};
}

bool PageFolder::write(const std::string& relative, std::string_view bytes) {
    const std::filesystem::path target = root_ / relative;
    const std::filesystem::path dir = target.parent_path();
    // Each folder on the way inside the site, as backups/ is in the league folder.
    std::filesystem::path inside;
    // For "a/b/c.html" this checks "a", then "a/b". It has to come before create_directories,
    // which would make folders through a link.
    for (const auto& part : std::filesystem::path(relative).parent_path()) {
        inside /= part;
        if (const std::string why = linkedFolderProblem(root_ / inside, inside.generic_string());
            !why.empty()) {
            DeviceFailure f(failure::permissionDenied, why);
            f.reason = why;
            throw f;
        }
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        throw DeviceFailure(error.value() == ENOSPC ? failure::diskFull : failure::pathAccess,
                            "cannot make " + dir.string() + ": " + error.message());
    }
    // Only a page that is a file of its own is compared; a link or anything else in its place is
    // refused by the writer, naming it.
    std::error_code missing;
    if (std::filesystem::symlink_status(target, missing).type() == std::filesystem::file_type::regular) {
        try {
            if (FolderStore(dir).readFile(target.filename().string()) == bytes) return false;
        } catch (const DeviceFailure&) {
            // A page that cannot be read is written again.
        }
    }
    // The site's folder is outside the league folder's lock: written as an export is.
    writeOutsideFile(target, bytes);
    return true;
}

}  // namespace veltro
