#include "publish/week_mail.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "books/standing_figures.h"
#include "context/app.h"
#include "exchange/data_export.h"
#include "exchange/roster_import.h"
#include "league/season_order.h"
#include "league/text.h"
#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "platform/files.h"
#include "platform/shown_text.h"
#include "platform/virtual_terminal.h"
#include "printing/mail_module.h"
#include "printing/mailer.h"
#include "printing/printer.h"
#include "printing/printing_module.h"
#include "printing/printout_pdf.h"
#include "publish/folder_week.h"
#include "publish/week_export.h"
#include "record/mail_sender.h"
#include "reports/print_frame.h"
#include "reports/recap_sheet.h"
#include "reports/standing_sheet.h"

namespace veltro {
namespace {

// The sheets as the printer would make them, without PRINTER.TXT or a queue: each printout's lines and
// its PDF, which is kept in printouts/ as every printout's is.
class SheetCollector : public Printer {
public:
    struct Sheet {
        std::string title;
        std::vector<std::string> lines;
        std::string pdf;
        std::string file;  // its name in printouts/
    };
    // A dry run keeps no PDF: its sheets carry the names they would have.
    SheetCollector(std::filesystem::path folder, bool keep) : folder_(std::move(folder)), keep_(keep) {}
    int status() override { return 0x90; }
    void sendLine(std::string_view line) override { lines_.emplace_back(line); }
    void beginPrintout(std::string_view title) override {
        title_ = title;
        lines_.clear();
    }
    PrintoutCopies endPrintout() override {
        const Paper paper = systemPaper();
        Sheet sheet{title_, lines_, renderPdf(layOutPages(lines_, linesPerPage(paper)), paper, title_), {}};
        sheet.file = keep_ ? savePrintoutPdf(folder_ / "printouts", title_, sheet.pdf) : title_ + ".pdf";
        PrintoutCopies copies;
        copies.pdf = "printouts/" + sheet.file;
        sheets.push_back(std::move(sheet));
        lines_.clear();
        return copies;
    }
    std::vector<Sheet> sheets;

private:
    std::filesystem::path folder_;
    bool keep_;
    std::string title_;
    std::vector<std::string> lines_;
};

// Owns its strings; the message later points into them, so the mailboxes have to outlive it.
struct Mailbox {
    std::string name;
    std::string address;
};

// The mailbox in the text, or why it is none.
std::optional<Mailbox> readMailbox(const VeltroMailFunctions& mail, const std::string& text,
                                   std::string& why) {
    Mailbox box;
    why.clear();
    // A result of 0 means the text is no mailbox, and why then holds the reason for the caller's
    // message.
    if (mail.readMailbox(text.c_str(), outputInto(box.name), outputInto(box.address), outputInto(why)) == 0) {
        return std::nullopt;
    }
    return box;
}

// The latest week of the folder: the data file furthest into the season with a game bowled.
std::optional<std::string> latestWeek(FolderStore& store) {
    std::optional<std::string> latest;
    // Not compared before latest is set: the test of latest below comes first.
    SeasonPlace at;
    for (const std::string& name : store.listDataFiles()) {
        const SeasonPlace place = seasonPlaceOf(store.readFile(name));
        if (!place.readable || place.gamesBowled <= 0) continue;
        // A file at the same place in the season as the best so far replaces it, so among equals
        // the one listed last wins.
        if (!latest || !earlierInSeason(place, at)) {
            latest = name;
            at = place;
        }
    }
    return latest;
}

}  // namespace

// The longest line a mail server takes (RFC 5322), which no address with its name comes near.
constexpr std::size_t maxAddressLine = 998;

RunOutcome mailWeek(const WeekMail& request, const std::filesystem::path& folder, Mailer& mailer) {
    RunOutcome run;
    const auto refuse = [&run](const std::string& why) {
        run.err += "veltro5: " + why + "; nothing sent\n";
        run.exitStatus = refusedStatus;
        return run;
    };
    std::string problem;
    const VeltroMailFunctions* mail = mailFunctions(problem);
    if (mail == nullptr) return refuse(problem);

    // The addresses first: a bad one is named before anything is made.
    std::string why;
    std::optional<std::string> kept;
    try {
        kept = keptSender(folder);
    } catch (const DeviceFailure& f) {
        return refuse(std::string("cannot read the season record: ") + f.what());
    }
    const std::string fromText = request.from.empty() ? kept.value_or("") : request.from;
    if (fromText.empty())
        return refuse("--mail needs the secretary's address the first time: --from=ADDRESS");
    std::optional<Mailbox> from = readMailbox(*mail, fromText, why);
    if (!from)
        return refuse((request.from.empty() ? "the address kept" : "--from") +
                      (" '" + shownText(fromText) + "' is not an e-mail address: " + why));

    const std::filesystem::path listFile =
        request.mailList.empty() ? folder / mailingListFile : std::filesystem::path(request.mailList);
    std::string list;
    try {
        list = FolderStore(listFile.parent_path().empty() ? "." : listFile.parent_path())
                   .readFile(listFile.filename().string());
    } catch (const DeviceFailure& f) {
        return refuse(
            request.mailList.empty()
                ? "no mailing list: " + listFile.string() +
                      " is not there (import the roster with an email column, or give --mail-list=FILE)"
                : std::string(f.what()));
    }
    std::vector<Mailbox> to;
    std::set<std::string> seen;
    int lineNumber = 0;
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find('\n', start);
        if (end == std::string::npos) end = list.size();
        const std::string line = trimBlanks(list.substr(start, end - start), " \t\r");
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        // Refused before the parser sees them: a NUL would cut the address short ("a@exa"), and no
        // mail server takes a line longer than 998 characters.
        const std::string where = listFile.string() + ":" + std::to_string(lineNumber) + ": ";
        if (line.find('\0') != std::string::npos)
            return refuse(where + "the line holds a NUL character: not an e-mail address");
        if (line.size() > maxAddressLine) {
            return refuse(where + "a line of " + std::to_string(line.size()) +
                          " characters is too long for an e-mail address");
        }
        std::optional<Mailbox> box = readMailbox(*mail, line, why);
        if (!box) {
            return refuse(shownPath(listFile.string()) + ":" + std::to_string(lineNumber) + ": '" +
                          shownText(line) + "' is not an e-mail address: " + why);
        }
        if (seen.insert(box->address).second) to.push_back(std::move(*box));
    }
    if (to.empty()) return refuse(listFile.string() + " holds no address");

    // The week, from its file and the season record.
    FolderStore store(folder);
    std::optional<std::string> weekFile;
    std::string bytes;
    try {
        weekFile = latestWeek(store);
        if (weekFile) bytes = store.readFile(*weekFile);
    } catch (const DeviceFailure& f) {
        return refuse(f.what());
    }
    if (!weekFile) return refuse(folder.string() + " has no week bowled yet");
    FolderWeek week;
    try {
        week = folderWeek(folder, *weekFile, bytes);
    } catch (const DeviceFailure& f) {
        return refuse(f.what());
    }
    if (!week.problem.empty()) return refuse(week.problem);
    if (!week.figures.week) {
        return refuse("the season record holds no games of " + *weekFile +
                      " (a week file keeps none), so its recap would show none");
    }

    // The two sheets from the week's figures, printed as the menu prints them into PDFs.
    SheetCollector sheets(folder, !request.dryRun);
    VirtualTerminal terminal;
    const auto app = std::make_unique<App>(terminal, sheets, store);
    app->league = *week.books;
    try {
        printReport(*app, "standing sheet", [&] {
            printStandingLines(*app, week.figures);
            finishPrintout(*app);
        });
        printReport(*app, "recap sheet", [&] {
            printRecapLines(*app, *week.figures.week);
            finishPrintout(*app);
        });
    } catch (const DeviceFailure& f) {
        return refuse(f.what());
    } catch (const std::runtime_error& e) {
        return refuse(std::string("the sheets' PDFs cannot be made: ") + e.what());
    }

    const League* league = week.books.get();
    // The first half's standings on a week of the second half, as the site's page of that week has them.
    const std::vector<TeamStanding>* firstHalf =
        week.figures.firstHalf && weekOfSecondHalf(folder, *weekFile, *week.figures.firstHalf)
            ? &*week.figures.firstHalf
            : nullptr;
    const std::string html =
        standingsHtml(*league, week.figures.standing, unearnedTeamsOfWeek(folder, *weekFile),
                      WeekShown{&*week.figures.week, *weekFile, nullptr, firstHalf});
    std::string text;
    for (const SheetCollector::Sheet& sheet : sheets.sheets) {
        for (const std::string& line : sheet.lines) {
            if (line == "\f") continue;
            text += cp437ToUtf8(line) + "\n";
        }
        text += "\n";
    }
    const std::string leagueName = cp437ToUtf8(league->leagueName);
    const std::string date = cp437ToUtf8(league->dateBowled);
    const std::string subject = leagueName + ": standings and recap of " + (date.empty() ? *weekFile : date);
    const std::string fromName = from->name.empty() ? cp437ToUtf8(league->leagueSecretary) : from->name;

    std::vector<VeltroMailbox> bcc;
    for (const Mailbox& m : to) bcc.push_back({m.name.c_str(), m.address.c_str()});
    std::vector<VeltroAttachment> attachments;
    for (const SheetCollector::Sheet& sheet : sheets.sheets) {
        attachments.push_back({sheet.file.c_str(), "application/pdf", sheet.pdf.data(), sheet.pdf.size()});
    }
    const VeltroMail message{{fromName.c_str(), from->address.c_str()},
                             {leagueName.c_str(), from->address.c_str()},
                             bcc.data(),
                             bcc.size(),
                             subject.c_str(),
                             text.c_str(),
                             html.c_str(),
                             attachments.data(),
                             attachments.size()};
    std::string built;
    if (mail->buildMessage(&message, outputInto(built), outputInto(why)) == 0) return refuse(why);

    // A dry run writes nothing anywhere: the address given is kept only once mail is sent.
    if (request.dryRun) {
        run.out = std::move(built);
        return run;
    }
    if (const std::string refused = mailer.send(built); !refused.empty()) return refuse(refused);
    if (!request.from.empty()) {
        try {
            if (!keepSender(folder, from->address)) {
                run.err += "veltro5: --from is not kept: " + folder.string() + " has no season record\n";
            }
        } catch (const DeviceFailure& f) {
            run.err += "veltro5: --from is not kept: " + std::string(f.what()) + "\n";
        }
    }
    // What the agent did, and no more: it took the message; where the mail goes from there is its work.
    run.out = *weekFile + " (" + subject + ") handed to " + request.sendmail + " for " +
              std::to_string(to.size()) + (to.size() == 1 ? " address" : " addresses") + "; it accepted " +
              (to.size() == 1 ? "it" : "them") + "\n" + mailer.deliveryNote();
    return run;
}

}  // namespace veltro
