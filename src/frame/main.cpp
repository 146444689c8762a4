// veltro5: the league secretary's program. It keeps a league in one folder: the current folder, or
// the one named on the command line.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "context/jumps.h"
#include "frame/command_line.h"
#include "frame/main_menu.h"
#include "frame/screenless_runs.h"
#include "platform/curses_terminal.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/league_folder.h"
#include "platform/shown_text.h"
#include "printing/print_queue.h"
#include "printing/printer.h"
#include "printing/printing_module.h"
#include "printing/printout_pdf.h"

namespace {

constexpr int folderInUseStatus = 3;

// What a run without a screen says, as it said it; its bytes go out unchanged (an export may be
// written to standard output).
int finish(const veltro::RunOutcome& run) {
    std::fwrite(run.out.data(), 1, run.out.size(), stdout);
    // Whatever outside text a message quotes reaches the terminal as text.
    const std::string err = veltro::shownMessage(run.err);
    std::fwrite(err.data(), 1, err.size(), stderr);
    if (std::fflush(stdout) != 0 && run.exitStatus == 0) {
        std::fputs("veltro5: cannot write standard output\n", stderr);
        return veltro::refusedStatus;
    }
    return run.exitStatus;
}

// What every run checks before it touches the folder: a print queue's name, when it prints, and the
// folder itself. Non-zero: the status to end with, said on standard error.
int prepareFolder(const std::filesystem::path& folder, bool checksQueue, const std::string& queueName) {
    using namespace veltro;
    if (checksQueue && !queueName.empty() && !validQueueName(queueName)) {
        std::fprintf(stderr,
                     "veltro5: '%s' is not a print queue name: a queue name has 1 to 127 characters and no "
                     "blank, control character, / \\ # ? ' or \"\n",
                     shownText(queueName).c_str());
        return badUsageStatus;
    }
    if (const std::string problem = leagueFolderProblem(folder); !problem.empty()) {
        std::fprintf(stderr, "veltro5: %s\n", problem.c_str());
        return badUsageStatus;
    }
    return 0;
}

// Two copies on one folder would save over each other's weeks: the lock is held until main returns.
// What a run killed part-way left here (a save's, a backup's, a PDF's or an export's temporary file)
// goes once no other run can be writing it.
int holdFolder(const veltro::FolderLock& lock, const std::filesystem::path& folder) {
    if (lock.heldElsewhere()) {
        std::fputs("This league folder is open in another VELTRO-5 window.\n", stderr);
        return folderInUseStatus;
    }
    if (!lock.problem().empty()) {
        std::fprintf(stderr, "veltro5: %s\n", lock.problem().c_str());
        return veltro::badUsageStatus;
    }
    veltro::removeLeftTemporaries(folder);
    return 0;
}

// A run without a screen: the setup its entry asks for, then the run and its one outcome.
int runWithoutScreen(const veltro::ScreenlessRun& entry, const veltro::Options& options) {
    const std::filesystem::path folder = options.leagueFolder;
    if (entry.checksFolder) {
        if (const int refused = prepareFolder(folder, entry.checksQueue, options.printerQueue); refused != 0)
            return refused;
    }
    std::optional<veltro::FolderLock> lock;
    // A dry run of the mailing only reads the folder: it takes no lock, whose file it would make.
    const bool dryRun = entry.action == veltro::Action::mailWeek && options.mail.dryRun;
    if (entry.takesLock && !dryRun) {
        lock.emplace(folder);
        if (const int refused = holdFolder(*lock, folder); refused != 0) return refused;
    }
    return finish(entry.run(options));
}

}  // namespace

// An error nobody foresaw ends the program the same way whether or not a screen was taken: its reason
// on standard error and status 2, never an abort.
int main(int argc, char** argv) try {
    using namespace veltro;
    const CommandLine cl =
        readCommandLine(std::vector<std::string>(argv, argv + argc), std::getenv("VELTRO_PRINTER"));
    switch (cl.action) {
        case Action::showHelp:
        case Action::showVersion:
        case Action::badUsage:
            return answerAtOnce(cl);
        default:
            break;
    }
    if (const ScreenlessRun* entry = screenlessRun(cl.action)) return runWithoutScreen(*entry, cl.options);
    const std::filesystem::path folder = cl.options.leagueFolder;
    const std::string& queueName = cl.options.printerQueue;
    if (const int refused = prepareFolder(folder, true, queueName); refused != 0) return refused;
    const FolderLock lock(folder);
    if (const int refused = holdFolder(lock, folder); refused != 0) return refused;
    if (!onTerminal()) {
        std::fputs("veltro5: must be started on a terminal (standard input and output)\n", stderr);
        return 1;
    }
    try {
        CursesTerminal terminal;
        std::optional<CupsQueue> queue;
        if (!queueName.empty()) queue.emplace(queueName);
        PrinterDevice printer(folder, queue ? &*queue : nullptr);
        FolderStore files(folder);
        auto app = std::make_unique<App>(terminal, printer, files);
        app->options = cl.options;
        // The printing module and its fonts are readied, once a run, while "Ready Printer" waits for
        // its key: a run that never prints never holds them.
        app->whilePrinterAsked = [] {
            static bool readied = false;
            if (!std::exchange(readied, true)) preparePrintingModule(readyPdfFonts);
        };
        runProgram(*app);
    } catch (const EndProgram&) {
        return 0;
    } catch (const TerminalSignalled& s) {
        return 128 + s.signal;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veltro5: %s\n", e.what());
        return badUsageStatus;
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "veltro5: %s\n", e.what());
    return veltro::badUsageStatus;
}
