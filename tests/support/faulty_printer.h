#pragma once
// A printer that refuses chosen lines once each (the printer switched off part-way), for retry tests.
#include <set>

#include "platform/device_failure.h"
#include "printing/printer.h"

namespace veltro::test {

class FaultyPrinter : public Printer {
public:
    explicit FaultyPrinter(Printer& real) : real_(real) {}
    int status() override { return real_.status(); }
    void sendLine(std::string_view line) override {
        ++attempts;
        if (failAttempts.erase(attempts) > 0) throw DeviceFailure(24, "printer switched off");
        real_.sendLine(line);
    }
    void beginPrintout(std::string_view title) override { real_.beginPrintout(title); }
    void turnPage() override { real_.turnPage(); }
    PrintoutCopies endPrintout() override { return real_.endPrintout(); }
    PrintoutCopies abandonPrintout() override { return real_.abandonPrintout(); }
    std::set<int> failAttempts;  // 1-based attempt numbers that fail
    int attempts = 0;

private:
    Printer& real_;
};

}  // namespace veltro::test
