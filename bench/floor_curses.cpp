// The floor the program's terminal is measured against: the least a curses program does to show the
// same screens. It draws the first screen of the file it is given, and each key it reads shows the
// next one (after the last, the first again), passing curses only the cells that differ; a resize
// draws the whole screen again. It sets up the terminal as the program does (raw keys, colours, escape
// delay) and, like it, sleeps in ppoll while no key comes. It ends at SIGTERM or when the terminal goes.
#include <curses.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "platform/cp437.h"
#include "screens.h"

namespace {

using veltro::bench::SavedScreen;

constexpr short pcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
bool sixteen = false;

short pairOf(int fg, int bg) {
    const int index = (sixteen ? fg : fg & 7) * 8 + bg;
    return static_cast<short>(index == 56 ? 0 : index == 0 ? 56 : index);
}

void setupColours() {
    start_color();
    sixteen = COLORS >= 16 && COLOR_PAIRS >= 128;
    for (int fg = 0; fg < (sixteen ? 16 : 8); ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
            if (pairOf(fg, bg) != 0)
                init_pair(pairOf(fg, bg), static_cast<short>(pcToCurses[fg & 7] + (fg >= 8 ? 8 : 0)),
                          pcToCurses[bg]);
        }
    }
}

void putCell(int r, int c, const veltro::Cell& cell, int top, int left) {
    const wchar_t text[2] = {static_cast<wchar_t>(veltro::cp437ToUnicode(cell.ch)), L'\0'};
    attr_t a = cell.blink ? A_BLINK : A_NORMAL;
    if (!sixteen && cell.fg >= 8) a |= A_BOLD;
    cchar_t cc;
    setcchar(&cc, text, a, pairOf(cell.fg & 15, cell.bg & 7), nullptr);
    mvwadd_wch(stdscr, top + r, left + c, &cc);
}

void show(const SavedScreen& s, const SavedScreen* before) {
    const int top = std::max(0, (LINES - veltro::screenRows) / 2);
    const int left = std::max(0, (COLS - veltro::screenCols) / 2);
    if (before == nullptr) {
        wbkgdset(stdscr, ' ' | COLOR_PAIR(0));
        werase(stdscr);
    }
    for (int r = 0; r < veltro::screenRows; ++r) {
        for (int c = 0; c < veltro::screenCols; ++c) {
            if (before == nullptr || !(before->cells[r][c] == s.cells[r][c]))
                putCell(r, c, s.cells[r][c], top, left);
        }
    }
    curs_set(s.cursorVisible ? (s.cursorStart >= 4 ? 2 : 1) : 0);
    wmove(stdscr, top + s.row - 1, left + s.col - 1);
    wrefresh(stdscr);
}

volatile std::sig_atomic_t stop = 0;
void onTerm(int) {
    stop = 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor_curses SCREENS-FILE\n");
        return 2;
    }
    const auto screens = veltro::bench::readScreens(argv[1]);
    if (screens.empty()) return 2;
    setlocale(LC_CTYPE, "C.UTF-8");
    newterm(nullptr, stdout, stdin);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    setupColours();
    struct sigaction sa {};
    sa.sa_handler = onTerm;
    sigaction(SIGTERM, &sa, nullptr);
    // Signals wake only the sleep, so that none slips in between looking for a key and sleeping.
    sigset_t watched, asleep;
    sigemptyset(&watched);
    sigaddset(&watched, SIGTERM);
    sigaddset(&watched, SIGWINCH);
    sigprocmask(SIG_BLOCK, &watched, &asleep);

    std::size_t current = 0;
    show(screens[current], nullptr);
    while (stop == 0) {
        wint_t ch;
        const int rc = wget_wch(stdscr, &ch);
        if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
            show(screens[current], nullptr);
        } else if (rc != ERR) {
            const std::size_t next = (current + 1) % screens.size();
            show(screens[next], &screens[current]);
            current = next;
        } else {
            pollfd in{STDIN_FILENO, POLLIN, 0};
            if (ppoll(&in, 1, nullptr, &asleep) > 0 && (in.revents & (POLLHUP | POLLERR)) != 0) break;
        }
    }
    endwin();
    return 0;
}
