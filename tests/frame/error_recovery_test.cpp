/*
 * Makes a device operation fail with a chosen number inside runDevice, with recoverFromError
 * installed, and checks both the screen it draws and the way control leaves it. Keys are scripted
 * in the Scenario beforehand, since the recovery waits for one while the operation is still being
 * handled. Control comes back either as the result of runDevice, true for done and false for
 * skipped, or as an exception for the main menu, saving data or the end of the program. failWith
 * turns these into the flags of an Outcome; other exceptions pass through it.
 */
#include "frame/error_recovery.h"

#include <gtest/gtest.h>

#include "context/device.h"
#include "context/jumps.h"
#include "support/scenario.h"

namespace veltro {
namespace {

using test::Scenario;

// At most one of the flags is set by a call of failWith, because returning and each exception
// exclude one another. calls counts the attempts, so a repeated operation shows as more than 1.
struct Outcome {
    bool completed = false;  // runDevice returned true
    bool skipped = false;
    bool mainMenu = false;
    bool saveData = false;
    bool ended = false;
    int calls = 0;
};

// Runs one failing device operation through the wrapper with the recovery installed.
Outcome failWith(Scenario& s, int failureNumber, int failures) {
    // Without this, a DeviceFailure leaves runDevice instead of reaching the screens, as the last
    // test shows.
    s.app().recover = recoverFromError;
    Outcome o;
    try {
        const bool done = runDevice(s.app(), 4242, [&] {
            ++o.calls;
            // The count goes up before the throw, so with failures at 1 the first attempt fails
            // and a second would succeed and set completed.
            if (o.calls <= failures) {
                // Running out of memory arrives as the standard exception and not as a
                // DeviceFailure, so the wrapper has to handle both kinds.
                if (failureNumber == 7) throw std::bad_alloc();
                throw DeviceFailure(failureNumber, "test failure");
            }
        });
        o.completed = done;
        o.skipped = !done;
    } catch (const GoToMainMenu&) {
        o.mainMenu = true;
    } catch (const GoToSaveData&) {
        o.saveData = true;
    } catch (const EndProgram&) {
        o.ended = true;
    }
    return o;
}

TEST(ErrorRecovery, TheGeneralScreenOffersSkipMainMenuOrEnd) {
    Scenario s;
    s.keys("1");
    Outcome o = failWith(s, 62, 1);
    EXPECT_TRUE(o.skipped);
    EXPECT_EQ(o.calls, 1) << "a skipped operation is not run again";
    // The number shown as the line is the place passed to runDevice, not the failure number, which
    // follows on the next row.
    EXPECT_EQ(s.text(2, 1, 42), "An unknown error has occured in line  4242");
    EXPECT_EQ(s.text(3, 1, 23), "It is error number  62 ");
    EXPECT_EQ(s.text(4, 1, 59), "Please make a note of this error and as much information as");
    EXPECT_EQ(s.text(5, 1, 65), "you can and I will correct it. A screen dump may be helpfull too.");
    EXPECT_EQ(s.text(6, 1, 79),
              "Options available now, 1...Try to continue 2... goto main menu 3... END program");

    Scenario m;
    m.keys("2");
    EXPECT_TRUE(failWith(m, 75, 1).mainMenu);

    // A key that is not on offer ends the program just as 3 does; "x" and Esc are the examples.
    for (const char* key : {"3", "x", "{Esc}"}) {
        Scenario e;
        e.keys(key);
        EXPECT_TRUE(failWith(e, 53, 1).ended) << key;
        EXPECT_EQ(e.cell(1, 1), (Cell{' ', 7, 0, false})) << "the program ends on a cleared screen";
    }
}

TEST(ErrorRecovery, TheGeneralScreenPrintsBelowWhatIsShown) {
    Scenario s;
    s.keys("1");
    // With the cursor this low, the five lines of the message do not fit beneath it. They end up
    // on rows 21 to 25, where the first test finds them on rows 2 to 6.
    locate(s.app().ui, 23, 5);
    failWith(s, 70, 1);
    EXPECT_EQ(s.text(21, 1, 13), "An unknown er");
    EXPECT_EQ(s.text(25, 1, 22), "Options available now,") << "the last lines scroll up, nothing is lost";
}

// The reason quotes a name from outside: a folder's name that holds an escape sequence, a line end or
// letters beyond ASCII, or one too long for the row.
TEST(ErrorRecovery, TheGeneralScreenShowsTheReasonAsOneLineOfText) {
    struct Case {
        std::string reason;
        std::string shown;
    };
    const std::string longName = "Permission denied: /home/secretary/" + std::string(60, 'x');
    // Control characters appear as visible escapes, and the two UTF-8 bytes of the accented letter
    // become the single code page byte 0x82. Those literals are split because a hex escape would
    // otherwise swallow the "e" after it. The long name makes 95 characters and is cut to 76 plus
    // three dots, 79 in all; a reason of exactly 79 is shown whole.
    const Case cases[] = {
        {"No such file or directory: /tmp/F\x1b]0;title\x07\nX",
         "No such file or directory: /tmp/F\\x1b]0;title\\x07\\nX"},
        {"Permission denied: /home/ren\xC3\xA9"
         "e/league",
         "Permission denied: /home/ren\x82"
         "e/league"},
        {longName, longName.substr(0, 76) + "..."},
        {longName.substr(0, 79), longName.substr(0, 79)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Scenario s;
        s.keys("1");
        s.app().recover = recoverFromError;
        runDevice(s.app(), 4242, [&] {
            DeviceFailure f(53, "test failure");
            f.reason = c.reason;
            throw f;
        });
        // Compares the full row, padded with spaces, so leftovers behind the reason fail as well.
        // The padding needs shown to be no longer than 80, as the subtraction is unsigned.
        EXPECT_EQ(s.text(4, 1, 80), c.shown + std::string(80 - c.shown.size(), ' ')) << s.dump();
        // A reason takes row 4 for itself and pushes the request for a note down to row 5.
        EXPECT_EQ(s.text(5, 1, 59), "Please make a note of this error and as much information as");
    }
}

TEST(ErrorRecovery, KnownFailuresShowTheirMessageAndJump) {
    struct Case {
        int number;
        const char* first;
        const char* second;
        bool saveData;
    };
    const Case cases[] = {
        {61, "Disk is full", "Replace disk and retry", false},
        {64, "Bad filename", "Alpha numeric only", true},
        {72, "Disk midea error", "Replace disk and retry", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Scenario s;
        s.keys("x");
        const Outcome o = failWith(s, c.number, 1);
        EXPECT_EQ(o.saveData, c.saveData);
        // Exactly one of the two jumps is expected: number 64 leads to saving the data, 61 and 72
        // to the main menu.
        EXPECT_EQ(o.mainMenu, !c.saveData);
        EXPECT_EQ(s.beeps(), 1);
        const std::string first = c.first, second = c.second;
        EXPECT_NE(s.row(13).find(first), std::string::npos) << s.dump();
        EXPECT_NE(s.row(14).find(second), std::string::npos) << s.dump();
        EXPECT_EQ(s.cell(12, 25).ch, 201);
    }
}

TEST(ErrorRecovery, NotEnoughMemoryEndsTheProgram) {
    Scenario s;
    s.keys("x");
    const Outcome o = failWith(s, 7, 1);
    EXPECT_TRUE(o.ended);
    // A second Scenario without keys is used to read the screen. The wait for a key throws
    // ScriptEnded, which failWith does not catch, so the rows are still there to check.
    Scenario shown;
    EXPECT_THROW(failWith(shown, 7, 1), ScriptEnded);  // no key: the memory screen stays
    EXPECT_NE(shown.row(10).find("Not enough memory to run this program,"), std::string::npos);
    EXPECT_NE(shown.row(14).find("Press any key to return to system."), std::string::npos);
}

TEST(DeviceWrapper, AnOperationThatSucceedsRunsOnceAndAFailureWithoutRecoveryPropagates) {
    Scenario s;
    int calls = 0;
    EXPECT_TRUE(runDevice(s.app(), 1, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    try {
        runDevice(s.app(), 99, [] { throw DeviceFailure(61, "full"); });
        // FAIL returns from the test, so a failure that is swallowed cannot go unnoticed.
        FAIL() << "the failure should have propagated";
    } catch (const DeviceFailure& f) {
        EXPECT_EQ(f.number, 61);
        // The failure was thrown without a place, so the wrapper must have filled in its own 99
        // before letting it go on.
        EXPECT_EQ(f.place, 99);
    }
}

}  // namespace
}  // namespace veltro
