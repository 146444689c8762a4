#pragma once
// A folder of web pages, each written whole (as an export is: a new file or one that replaces a
// regular file, never a link, a pipe or a folder) and only when its bytes differ from the file already
// there, so that a site copied to a web host by date changes only where the season did.
#include <filesystem>
#include <string>
#include <string_view>

namespace veltro {

class PageFolder {
public:
    explicit PageFolder(std::filesystem::path root) : root_(std::move(root)) {}
    // Writes the page at `relative` ("index.html", "bowlers/t1b2.html"), making its folder when
    // missing; false when the file there already holds these bytes. A failure is a DeviceFailure.
    bool write(const std::string& relative, std::string_view bytes);
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace veltro
