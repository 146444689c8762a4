#pragma once
// A folder of its own for one test or benchmark, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace veltro::test {

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "veltro-test-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        path_ = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes a file dated `age` seconds ago, so that files written later are older or newer on purpose.
    void write(const std::string& name, std::string_view bytes, int age = 0) const {
        {
            std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) throw std::runtime_error("cannot write " + name);
        }
        using namespace std::chrono;
        std::filesystem::last_write_time(path_ / name,
                                         std::filesystem::file_time_type::clock::now() - seconds(age));
    }

private:
    std::filesystem::path path_;
};

}  // namespace veltro::test
