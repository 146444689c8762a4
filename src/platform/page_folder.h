#pragma once
// A folder of web pages, each written whole (as an export is: a new file or one that replaces a
// regular file, never a link, a pipe or a folder) and only when its bytes differ from the file already
// there, so that a site copied to a web host by date changes only where the season did.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veltro {

// The file that marks a folder as a site of this program's, written with its first pages.
inline constexpr std::string_view siteMarkName = ".veltro-site";

class PageFolder {
public:
    explicit PageFolder(std::filesystem::path root) : root_(std::move(root)) {}
    // Before any page: empty when the pages may be written here (the folder is missing or empty, is
    // marked as this program's site, or holds nothing but the pages named, as an earlier version left
    // its site), and then marks it; otherwise why not. Another's files are never written over.
    std::string claim(const std::vector<std::string>& pages);
    // Writes the page at `relative` ("index.html", "bowlers/t1b2.html"), making its folder when
    // missing; false when the file there already holds these bytes. A failure is a DeviceFailure. A
    // folder on the way that is a link is followed only as backups/ and printouts/ are: the user's own
    // link to the user's own folder.
    bool write(const std::string& relative, std::string_view bytes);
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace veltro
