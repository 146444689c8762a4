/* The floor the program's terminal is measured against: the least a curses program does to show the
   same screens, written in C so that it loads the C library and curses and nothing else. It draws the
   first screen of the file it is given, and each key it reads shows the next one (after the last, the
   first again), passing curses only the cells that differ; a resize draws the whole screen again. It
   sets up the terminal as the program does (raw keys, colours, escape delay) and, like it, sleeps in
   ppoll while no key comes. It ends at SIGTERM or when the terminal goes. */
#define _GNU_SOURCE
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wchar.h>

#include "screen_file.h"

static const short pcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
static int sixteen = 0;

static short pairOf(int fg, int bg) {
    const int index = (sixteen ? fg : fg & 7) * 8 + bg;
    return (short)(index == 56 ? 0 : index == 0 ? 56 : index);
}

static void setupColours(void) {
    start_color();
    sixteen = COLORS >= 16 && COLOR_PAIRS >= 128;
    for (int fg = 0; fg < (sixteen ? 16 : 8); ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
            if (pairOf(fg, bg) != 0)
                init_pair(pairOf(fg, bg), (short)(pcToCurses[fg & 7] + (fg >= 8 ? 8 : 0)), pcToCurses[bg]);
        }
    }
}

static void putCell(int r, int c, const struct ScreenFileCell* cell, int top, int left) {
    const wchar_t text[2] = {(wchar_t)cell->ch, L'\0'};
    attr_t a = cell->blink ? A_BLINK : A_NORMAL;
    if (!sixteen && cell->fg >= 8) a |= A_BOLD;
    cchar_t cc;
    setcchar(&cc, text, a, pairOf(cell->fg & 15, cell->bg & 7), NULL);
    mvwadd_wch(stdscr, top + r, left + c, &cc);
}

static int sameCell(const struct ScreenFileCell* a, const struct ScreenFileCell* b) {
    return a->ch == b->ch && a->fg == b->fg && a->bg == b->bg && a->blink == b->blink;
}

static void show(const struct ScreenFileScreen* s, const struct ScreenFileScreen* before) {
    const int top = LINES > screenFileRows ? (LINES - screenFileRows) / 2 : 0;
    const int left = COLS > screenFileCols ? (COLS - screenFileCols) / 2 : 0;
    if (before == NULL) {
        wbkgdset(stdscr, ' ' | COLOR_PAIR(0));
        werase(stdscr);
    }
    for (int r = 0; r < screenFileRows; ++r) {
        for (int c = 0; c < screenFileCols; ++c) {
            if (before == NULL || !sameCell(&before->cells[r][c], &s->cells[r][c]))
                putCell(r, c, &s->cells[r][c], top, left);
        }
    }
    curs_set(s->cursorVisible ? (s->cursorStart >= 4 ? 2 : 1) : 0);
    wmove(stdscr, top + s->row - 1, left + s->col - 1);
    wrefresh(stdscr);
}

static volatile sig_atomic_t stop = 0;
static void onTerm(int signal) {
    (void)signal;
    stop = 1;
}

/* The file's screens, one after another; NULL when it holds none. */
static struct ScreenFileScreen* readScreens(const char* path, size_t* count) {
    FILE* f = fopen(path, "rb");
    if (f == NULL) return NULL;
    struct ScreenFileScreen* screens = NULL;
    size_t n = 0;
    for (;;) {
        struct ScreenFileScreen* more = realloc(screens, (n + 1) * sizeof *screens);
        if (more == NULL) break;
        screens = more;
        if (fread(&screens[n], sizeof *screens, 1, f) != 1) break;
        ++n;
    }
    fclose(f);
    *count = n;
    if (n == 0) {
        free(screens);
        return NULL;
    }
    return screens;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: floor_curses SCREENS-FILE\n", stderr);
        return 2;
    }
    size_t count = 0;
    struct ScreenFileScreen* screens = readScreens(argv[1], &count);
    if (screens == NULL) return 2;
    setlocale(LC_CTYPE, "C.UTF-8");
    newterm(NULL, stdout, stdin);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    setupColours();
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = onTerm;
    sigaction(SIGTERM, &sa, NULL);
    /* Signals wake only the sleep, so that none slips in between looking for a key and sleeping. */
    sigset_t watched, asleep;
    sigemptyset(&watched);
    sigaddset(&watched, SIGTERM);
    sigaddset(&watched, SIGWINCH);
    sigprocmask(SIG_BLOCK, &watched, &asleep);

    size_t current = 0;
    show(&screens[current], NULL);
    while (stop == 0) {
        wint_t ch;
        const int rc = wget_wch(stdscr, &ch);
        if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
            show(&screens[current], NULL);
        } else if (rc != ERR) {
            const size_t next = (current + 1) % count;
            show(&screens[next], &screens[current]);
            current = next;
        } else {
            struct pollfd in = {STDIN_FILENO, POLLIN, 0};
            if (ppoll(&in, 1, NULL, &asleep) > 0 && (in.revents & (POLLHUP | POLLERR)) != 0) break;
        }
    }
    endwin();
    free(screens);
    return 0;
}
