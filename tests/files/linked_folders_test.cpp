// backups/ and printouts/ as symbolic links: followed when the secretary's own link leads to the
// secretary's own folder, and otherwise refused with the reason: a save that cannot keep its backup
// stops at the error screen, and a printout says why there is no PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "league/data_file.h"
#include "support/file_bytes.h"
#include "support/other_user.h"
#include "support/pdf_text.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;
namespace fs = std::filesystem;

// The newest file (FEB02.LGD) loaded and saved as JAN05.LGD, over last month's file.
constexpr const char* saveFeb02AsJan05 = "{Enter}{Enter}3{Enter}JAN{Enter}05{Enter}";

League otherWeek() {
    League lg = test::sampleLeague();
    lg.dateBowled = "Feb 2 2027";
    bowlerFigures(lg, 0, 1).gamesBowled() += 3;
    return lg;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A folder beside the scenario's, for a link in the league folder to lead to; removed at the end.
class Elsewhere {
public:
    explicit Elsewhere(const Scenario& s) : path_(s.folder().string() + "-elsewhere") {
        fs::create_directory(path_);
    }
    ~Elsewhere() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    Elsewhere(const Elsewhere&) = delete;
    Elsewhere& operator=(const Elsewhere&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

enum class Owner { mine, linkNobodys, folderNobodys };

struct LinkCase {
    const char* what;
    Owner owner;
    std::string problem;  // after the folder's name; empty when the link is followed
};

const std::vector<LinkCase> linkCases = {
    {"my link to my folder", Owner::mine, ""},
    {"a link owned by nobody", Owner::linkNobodys, " is a link owned by nobody, not followed"},
    {"my link to nobody's folder", Owner::folderNobodys, " leads to a folder owned by nobody, not followed"},
};

// Links `name` in the league folder to `to`, owned as the case says; false when it cannot be.
bool linkAs(const Scenario& s, const std::string& name, const fs::path& to, Owner owner) {
    const fs::path link = s.folder() / name;
    fs::create_directory_symlink(to, link);
    const test::OtherUser nobody = test::nobodyUser();
    if (owner == Owner::linkNobodys) return test::giveTo(link, nobody);
    if (owner == Owner::folderNobodys) return test::giveTo(to, nobody);
    return true;
}

TEST(LinkedFolders, ABackupGoesThroughOnlyTheUsersOwnLink) {
    for (const LinkCase& c : linkCases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        if (c.owner != Owner::mine) {
            if (const std::string why = test::cannotGiveAway(s.folder()); !why.empty()) {
                std::cout << "[ SKIPPED  ] " << c.what << ": " << why << "\n";
                continue;
            }
        }
        s.withLeagueFile("JAN05.LGD").withLeagueFile("FEB02.LGD", otherWeek());
        const std::string older = s.fileBytes("JAN05.LGD");
        const Elsewhere target(s);
        ASSERT_TRUE(linkAs(s, "backups", target.path(), c.owner));
        std::string atFailure;
        s.terminal().beforeKey = [&](int key) {
            if (key == 11) atFailure = s.dump();  // the key after the day's Enter
        };
        s.keys(saveFeb02AsJan05).keys("2").run();

        if (c.problem.empty()) {
            EXPECT_NE(s.fileBytes("JAN05.LGD"), older) << "the week is saved";
            // The week's copy, and beside it the season record's as it stood then, under the same stamp.
            const std::vector<std::string> kept = namesIn(target.path());
            ASSERT_EQ(kept.size(), 2U);
            EXPECT_EQ(kept[0].rfind("JAN05.LGD.20", 0), 0U) << kept[0];
            EXPECT_EQ(s.fileBytes("backups/" + kept[0]), older);
            EXPECT_EQ(kept[1], "season.sqlite." + kept[0].substr(std::string("JAN05.LGD.").size()));
            continue;
        }
        EXPECT_NE(atFailure.find("It is error number  70 "), std::string::npos) << atFailure;
        EXPECT_NE(atFailure.find("backups" + c.problem), std::string::npos) << atFailure;
        EXPECT_TRUE(s.text(8, 30, 19) == " M A I N   M E N U ") << s.dump();
        EXPECT_EQ(s.fileBytes("JAN05.LGD"), older) << "nothing is replaced";
        EXPECT_FALSE(s.app().run.savedThisRun);
        EXPECT_EQ(namesIn(target.path()), std::vector<std::string>{})
            << "nothing is written through the link";
        EXPECT_EQ(s.folderNames(), (std::vector<std::string>{"FEB02.LGD", "JAN05.LGD", "backups"}));
    }
}

TEST(LinkedFolders, APdfGoesThroughOnlyTheUsersOwnLink) {
    if (const std::string why = test::pdfToolsMissing(); !why.empty()) GTEST_SKIP() << why;
    for (const LinkCase& c : linkCases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        if (c.owner != Owner::mine) {
            if (const std::string why = test::cannotGiveAway(s.folder()); !why.empty()) {
                std::cout << "[ SKIPPED  ] " << c.what << ": " << why << "\n";
                continue;
            }
        }
        s.withLeagueFile();
        const Elsewhere target(s);
        ASSERT_TRUE(linkAs(s, "printouts", target.path(), c.owner));
        s.keys("{Enter}{Enter}2{Enter}x").run();
        EXPECT_NE(s.row(8).find("M A I N   M E N U"), std::string::npos) << s.dump();
        EXPECT_NE(s.printout().find("League Name"), std::string::npos) << "the sheet is printed all the same";
        const std::vector<std::string> made = namesIn(target.path());
        if (c.problem.empty()) {
            ASSERT_EQ(made.size(), 1U);
            EXPECT_TRUE(made[0].ends_with(" standing sheet.pdf")) << made[0];
            EXPECT_NE(s.row(23).find("printouts/" + made[0]), std::string::npos) << s.dump();
            continue;
        }
        EXPECT_NE(s.row(23).find("PDF not written: printouts" + c.problem), std::string::npos) << s.dump();
        EXPECT_EQ(made, std::vector<std::string>{}) << "nothing is written through the link";
    }
}

// season.sqlite as a link, to a record elsewhere: refused as a linked week file is, and never written
// through; the week file waits at the error screen.
TEST(LinkedFolders, ALinkedSeasonRecordIsNotWrittenThrough) {
    Scenario first;
    first.withLeagueFile().keys("{Enter}{Enter}3{Enter}JAN{Enter}12{Enter}").run();
    ASSERT_TRUE(fs::exists(first.folder() / "season.sqlite"));
    Scenario s;
    s.withLeagueFile();
    const Elsewhere target(s);
    fs::rename(first.folder() / "season.sqlite", target.path() / "season.sqlite");
    fs::create_symlink(target.path() / "season.sqlite", s.folder() / "season.sqlite");
    const std::string before = test::bytesOfFile(target.path() / "season.sqlite");
    Scenario notice(s.folder());
    notice.keys("{Enter}").run();
    EXPECT_NE(notice.row(9).find("The season record cannot be read"), std::string::npos) << notice.dump();
    EXPECT_NE(notice.dump().find("season.sqlite is a symbolic link, not followed"), std::string::npos);
    s.keys("{Enter}{Enter}{Enter}").keys("3{Enter}JAN{Enter}19{Enter}").run();
    EXPECT_NE(s.dump().find("season.sqlite is a symbolic link, not followed"), std::string::npos) << s.dump();
    EXPECT_EQ(test::bytesOfFile(target.path() / "season.sqlite"), before);
    EXPECT_EQ(s.fileBytes("JAN19.LGD"), "") << "the save waits at the error screen";
}

}  // namespace
}  // namespace veltro
