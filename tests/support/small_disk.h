#pragma once
// Real disk faults for tests (root with the right to mount): ENOSPC part-way through a write, EROFS.
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace veltro::test {

// A real small disk for a test: a tmpfs mounted over a folder, to be filled or made read-only.
class SmallDisk {
public:
    // Empty when this machine lets a test mount a tmpfs; otherwise the reason it cannot.
    static std::string unavailable() {
        std::string probe = (std::filesystem::temp_directory_path() / "veltro-mount-XXXXXX").string();
        if (mkdtemp(probe.data()) == nullptr) return "cannot make a folder to mount on";
        std::string why;
        if (::mount("tmpfs", probe.c_str(), "tmpfs", 0, "size=16k") != 0) {
            why = std::string("cannot mount a tmpfs here (") + std::strerror(errno) +
                  "); the test needs root with the right to mount";
        } else {
            ::umount2(probe.c_str(), MNT_DETACH);
        }
        std::filesystem::remove(probe);
        return why;
    }
    SmallDisk(std::filesystem::path at, const std::string& size) : at_(std::move(at)) {
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    bool writeProtect() {
        return ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Fills the disk with a file named "filler" until only `leave` bytes are free.
    std::size_t fillLeaving(std::size_t leave) {
        struct statvfs st {};
        if (::statvfs(at_.c_str(), &st) != 0) return 0;
        const std::size_t free = static_cast<std::size_t>(st.f_bavail) * st.f_frsize;
        if (free <= leave) return free;
        std::ofstream(at_ / "filler", std::ios::binary) << std::string(free - leave, 'f');
        ::statvfs(at_.c_str(), &st);
        return static_cast<std::size_t>(st.f_bavail) * st.f_frsize;
    }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
};

}  // namespace veltro::test
