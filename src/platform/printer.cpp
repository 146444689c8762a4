#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/cp437.h"
#include "platform/device_failure.h"

namespace veltro {
namespace {

constexpr int notBusy = 0x80;
constexpr int selected = 0x10;
constexpr int ioError = 0x08;

int openForAppending(const std::filesystem::path& p) {
    int fd;
    do {
        fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

[[noreturn]] void timeOut(const std::string& why) {
    throw DeviceFailure(failure::printerTimeOut, "printer not online: " + why);
}

}  // namespace

int PrinterFile::status() {
    const int fd = openForAppending(path_);
    if (fd < 0) return ioError;  // neither selected nor free: the "Check Printer" loop follows
    ::close(fd);
    return notBusy | selected;
}

void PrinterFile::sendLine(std::string_view line) {
    std::string bytes = cp437ToUtf8(line);
    bytes += "\r\n";
    const int fd = openForAppending(path_);
    if (fd < 0) timeOut(path_.string());
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        ::close(fd);
        timeOut("cannot read the printer file's size");
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Take back the part of the line that did get through, so that a retry prints it once.
            if (::ftruncate(fd, before.st_size) != 0) {
                // Nothing more can be done here; the time-out below is still reported.
            }
            ::close(fd);
            timeOut("line not accepted");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) timeOut("line not accepted");
}

}  // namespace veltro
