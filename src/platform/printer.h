#pragma once
// The first parallel printer. On this system it is the file PRINTER.TXT in the league folder: each
// printed line is appended as UTF-8 ended by CR LF, so reports pile up like paper in a printer and the
// secretary prints or reads the file.
#include <filesystem>
#include <string_view>

namespace veltro {

class Printer {
public:
    virtual ~Printer() = default;
    // The status byte: bit 7 not busy, bit 4 selected; 0x90 when both are set.
    virtual int status() = 0;
    // Sends one line of code page 437 text and its CR LF. A line that is not accepted raises the
    // printer time-out (24) and leaves nothing of itself behind, so sending it again doubles nothing.
    virtual void sendLine(std::string_view line) = 0;
};

class PrinterFile : public Printer {
public:
    explicit PrinterFile(std::filesystem::path file) : path_(std::move(file)) {}
    int status() override;
    void sendLine(std::string_view line) override;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace veltro
