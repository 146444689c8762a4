#include "platform/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/signals.h"
#include "platform/terminal_look.h"

// Last: curses defines many short macros.
#include <curses.h>
#include <term.h>

namespace veltro {

namespace {

// A terminal of 24 rows, the size most windows open at, shows rows 1 to 24: row 25 only ever holds
// blanks and the shadow of a box ending on row 24, except on the few screens that print there.
constexpr int fewestRows = screenRows - 1;

// PC colour numbers 0-7 (black, blue, green, cyan, red, magenta, brown, light grey) as curses colours.
constexpr short pcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class Palette { sixteen, eightWithBold, mono };

// The no-colour convention: any value but an empty one asks for the screen without colours.
bool noColourAsked() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && *value != '\0';
}

// Whether the locale's character set has the character (a single-byte set holds only a few hundred).
bool localeHolds(char32_t ch) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const auto wide = static_cast<wchar_t>(ch);
    return std::wcrtomb(bytes, wide, &state) != static_cast<std::size_t>(-1) && std::iswprint(wide) != 0;
}

// The terminal's description has the capability (tigetstr gives -1 for a name that is not a string).
bool hasCapability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

int putToStdout(int ch) {
    return std::putchar(ch);
}

// Sequences some terminals send for keys that their terminfo entry describes differently (tmux, rxvt,
// the Linux console, xterm in either cursor mode). Added only where the entry leaves them free.
struct KeyVariant {
    const char* sequence;
    int code;
};
const KeyVariant keyVariants[] = {
    {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},   {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},   {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},    {"\033[F", KEY_END},    {"\033OH", KEY_HOME},    {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},   {"\033[4~", KEY_END},   {"\033[7~", KEY_HOME},   {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
    {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},   {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},
    {"\033[[A", KEY_F(1)},   {"\033[[B", KEY_F(2)},  {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},   {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)},  {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)},
    {"\033[24~", KEY_F(12)}, {"\033OM", KEY_ENTER},
};

// A curses function key in the PC's form, or an empty text for keys the program never sees.
std::string pcKey(int code) {
    using namespace keys;
    if (code >= KEY_F(1) && code <= KEY_F(12)) return extended(functionKeyScan(code - KEY_F0));
    switch (code) {
        case KEY_UP:
            return extended(scanUp);
        case KEY_DOWN:
            return extended(scanDown);
        case KEY_LEFT:
            return extended(scanLeft);
        case KEY_RIGHT:
            return extended(scanRight);
        case KEY_HOME:
        case KEY_A1:
            return extended(scanHome);
        case KEY_END:
        case KEY_C1:
            return extended(scanEnd);
        case KEY_PPAGE:
        case KEY_A3:
            return extended(scanPgUp);
        case KEY_NPAGE:
        case KEY_C3:
            return extended(scanPgDn);
        case KEY_IC:
            return extended(scanIns);
        case KEY_DC:
            return extended(scanDel);
        case KEY_ENTER:
            return plain(enter);
        case KEY_BACKSPACE:
            return plain(backspace);
        default:
            return {};
    }
}

// A typed character in the PC's form, or an empty text when code page 437 has no such character.
std::string pcChar(wint_t ch) {
    using namespace keys;
    if (ch == '\r' || ch == '\n') return plain(enter);
    if (ch == 127 || ch == 8) return plain(backspace);
    // A lone zero byte would read as the start of an extended key.
    if (ch == 0) return {};
    if (auto code = unicodeToCp437(static_cast<char32_t>(ch))) return plain(static_cast<char>(*code));
    return {};
}

struct Event {
    enum Kind { nothing, resized, typed, ignored } kind;
    std::string text;
};

Event nextEvent() {
    wint_t ch = 0;
    const int rc = wget_wch(stdscr, &ch);
    if (rc == ERR) return {Event::nothing, {}};
    if (rc == KEY_CODE_YES && ch == KEY_RESIZE) return {Event::resized, {}};
    std::string k = rc == KEY_CODE_YES ? pcKey(static_cast<int>(ch)) : pcChar(ch);
    if (k.empty()) return {Event::ignored, {}};
    return {Event::typed, std::move(k)};
}

// Blocks the ending signals and SIGWINCH for its lifetime, so that a signal cannot slip in between
// looking for input and going to sleep; the sleep lets them through (even when the parent had them
// blocked).
class SignalGuard {
public:
    SignalGuard() {
        sigset_t watched;
        sigemptyset(&watched);
        sigaddset(&watched, SIGWINCH);
        for (int sig : endingSignals) sigaddset(&watched, sig);
        pthread_sigmask(SIG_BLOCK, &watched, &previous);
        asleep = previous;
        sigdelset(&asleep, SIGWINCH);
        for (int sig : endingSignals) sigdelset(&asleep, sig);
    }
    ~SignalGuard() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;
    const sigset_t& whileAsleep() const { return asleep; }

private:
    sigset_t previous;
    sigset_t asleep;
};

}  // namespace

struct CursesTerminal::State {
    SCREEN* scr = nullptr;
    Palette palette = Palette::mono;
    // What each code page 437 code is drawn as: a character and the attributes it adds (the
    // line-drawing set, or reverse video for a block drawn as a blank).
    struct Glyph {
        wchar_t ch = L' ';
        attr_t attr = A_NORMAL;
    };
    std::array<Glyph, 256> glyphs{};
    std::unique_ptr<EndingSignals> signals;
    bool keysDefined = false;  // the keyVariants, defined at the first wait for a key
    int drawnLines = -1;       // terminal size at the last full draw; a change clears the surround
    int drawnCols = -1;
    int cursorMode = -1;  // last curs_set value
    // What curses was last given, so that a refresh passes it only the cells that changed; a clear or
    // a new size makes every cell count as changed.
    std::array<std::array<Cell, screenCols>, screenRows> passed{};
    bool passAll = true;

    static int rowsNeeded(const ScreenBuffer& screen) {
        return lastRowIsSpare(screen) ? fewestRows : screenRows;
    }
    static bool tooSmall(const ScreenBuffer& screen) {
        return LINES < rowsNeeded(screen) || COLS < screenCols;
    }

    // Pair 0 is fixed by curses as light grey on black, so that combination takes it and black on black
    // takes the slot it leaves: 8 colours fit the 64 pairs of a plain xterm.
    short pairOf(int fg, int bg) const {
        if (palette == Palette::mono) return 0;
        const int index = (palette == Palette::sixteen ? fg : fg & 7) * 8 + bg;
        constexpr int greyOnBlack = 7 * 8;
        return static_cast<short>(index == greyOnBlack ? 0 : index == 0 ? greyOnBlack : index);
    }

    attr_t attrOf(const Cell& c) const {
        attr_t a = c.blink ? A_BLINK : A_NORMAL;
        if (palette != Palette::sixteen && c.fg >= 8) a |= A_BOLD;
        return a;
    }

    static attr_t attrOf(const MonoLook& look) {
        return (look.reverse ? A_REVERSE : A_NORMAL) | (look.bold ? A_BOLD : A_NORMAL) |
               (look.dim ? A_DIM : A_NORMAL) | (look.blink ? A_BLINK : A_NORMAL);
    }

    cchar_t rendered(const Cell& c) const {
        Glyph g = glyphs[c.ch];
        attr_t a;
        if (palette == Palette::mono) {
            const MonoLook look = monoLook(c);
            if (look.blank) g = {};
            a = attrOf(look);
        } else {
            a = attrOf(c);
        }
        // A block drawn as a blank turns the video round, also inside a reversed cell.
        a ^= g.attr;
        const wchar_t text[2] = {g.ch, L'\0'};
        cchar_t cc;
        setcchar(&cc, text, a, pairOf(c.fg & 15, c.bg & 7), nullptr);
        return cc;
    }

    void setupGlyphs(bool utf8) {
        for (int code = 0; code < 256; ++code) {
            const auto byte = static_cast<std::uint8_t>(code);
            Glyph& g = glyphs[byte];
            if (utf8) {
                g.ch = static_cast<wchar_t>(cp437ToUnicode(byte));
                continue;
            }
            const NarrowGlyph n = narrowGlyph(byte, localeHolds);
            g.ch = static_cast<wchar_t>(n.ch);
            if (n.kind == NarrowGlyph::Kind::solid) g.attr = A_REVERSE;
            if (n.kind == NarrowGlyph::Kind::lineDrawing) {
                // The terminal's own line-drawing character, or curses' plain one where it has none.
                const chtype acs = NCURSES_ACS(static_cast<unsigned char>(n.ch));
                if ((acs & A_CHARTEXT) != 0) {
                    g.ch = static_cast<wchar_t>(acs & A_CHARTEXT);
                    g.attr = acs & A_ATTRIBUTES;
                } else {
                    g.ch = static_cast<wchar_t>(asciiStandIn(byte));
                }
            }
        }
    }

    void setupColours() {
        if (noColourAsked() || !has_colors() || start_color() == ERR) return;
        int foregrounds;
        if (COLORS >= 16 && COLOR_PAIRS >= 16 * 8) {
            palette = Palette::sixteen;
            foregrounds = 16;
        } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
            palette = Palette::eightWithBold;
            foregrounds = 8;
        } else {
            return;
        }
        for (int fg = 0; fg < foregrounds; ++fg) {
            for (int bg = 0; bg < 8; ++bg) {
                const short pair = pairOf(fg, bg);
                if (pair != 0)
                    init_pair(pair, static_cast<short>(pcToCurses[fg & 7] + (fg >= 8 ? 8 : 0)),
                              pcToCurses[bg]);
            }
        }
    }

    void setCursor(int mode) {
        if (mode == cursorMode) return;
        // Some terminals' "very visible" only changes the look of a cursor already shown (screen, tmux),
        // so a hidden cursor is shown normally first; one without that look keeps the normal cursor.
        if (mode == 2 && cursorMode != 1) curs_set(1);
        if (curs_set(mode) == ERR && mode == 2) curs_set(1);
        cursorMode = mode;
    }

    void clearAll() {
        wbkgdset(stdscr, static_cast<chtype>(' ') | static_cast<chtype>(COLOR_PAIR(pairOf(7, 0))));
        werase(stdscr);
        passAll = true;
    }

    void showNotice(int rows) {
        clearAll();
        drawnLines = drawnCols = -1;
        const std::string notice = "Please make this window at least 80 x " + std::to_string(rows);
        const int width = static_cast<int>(notice.size());
        mvwaddnstr(stdscr, LINES / 2, std::max(0, (COLS - width) / 2), notice.c_str(), std::min(width, COLS));
        setCursor(0);
        wrefresh(stdscr);
    }
};

bool onTerminal() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

namespace {

// The description curses has loaded can place the cursor: the whole screen is drawn by moving to each
// place, so a type without cursor addressing (dumb, a printing terminal) could only scroll lines past.
// Read from the description as loaded: tigetstr would search every capability's name for it.
bool placesCursor() {
    const char* cup = cursor_address;
    return cup != nullptr && cup != reinterpret_cast<char*>(-1);
}

// Why this terminal's type cannot show the program: unknown, or unable to place the cursor; empty when
// it can. Reads the terminal's description only: nothing is sent to the terminal.
std::string terminalTypeProblem() {
    const char* term = std::getenv("TERM");
    const std::string type = term == nullptr ? "" : term;
    if (type.empty())
        return "TERM is not set; set it to the type of this terminal (for example xterm-256color)";
    int found = 0;
    const bool known = setupterm(nullptr, STDOUT_FILENO, &found) == OK;
    const bool canPlace = known && placesCursor();
    if (known) del_curterm(cur_term);
    if (!known && found != 1) return "the terminal type '" + type + "' is not known (check TERM)";
    if (!canPlace) {
        return "the terminal type '" + type +
               "' cannot place the cursor; start the program in a full-screen terminal (TERM such as "
               "xterm-256color)";
    }
    return {};
}

// Gives the terminal back as it was and says why its type was refused. Curses holds what it has to
// send in a buffer of its own until the first refresh, and ending or freeing its screen would send it,
// so the screen is left alone (the program ends at once) and only the modes newterm set are undone.
[[noreturn]] void refuseTerminal(const termios* modes) {
    if (modes != nullptr) tcsetattr(STDOUT_FILENO, TCSANOW, modes);
    const std::string problem = terminalTypeProblem();
    throw std::runtime_error(problem.empty() ? "this terminal type is not known (check TERM)" : problem);
}

}  // namespace

CursesTerminal::CursesTerminal() : state(std::make_unique<State>()) {
    // Only the character type: numbers and dates must not follow the user's locale. Another character
    // set than UTF-8 gets the boxes from the terminal's line-drawing set (see setupGlyphs).
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    // The terminal's description is read once, here: a type that cannot show the program is refused
    // from what newterm loaded (an unset TERM without loading anything).
    termios shellModes{};
    const bool haveModes = tcgetattr(STDOUT_FILENO, &shellModes) == 0;
    const char* type = std::getenv("TERM");
    if (type != nullptr && *type != '\0') state->scr = newterm(nullptr, stdout, stdin);
    if (state->scr == nullptr || !placesCursor()) refuseTerminal(haveModes ? &shellModes : nullptr);
    set_term(state->scr);
    raw();  // Ctrl-C, Ctrl-S and Ctrl-Z are ordinary keys
    noecho();
    nonl();  // Enter arrives as CR
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);  // waitKey sleeps in ppoll instead
    intrflush(stdscr, FALSE);
    set_escdelay(25);
    state->setupColours();
    state->setupGlyphs(utf8);
    state->clearAll();
    // Reading a key refreshes a window that changed: the keys typed ahead, thrown away before the
    // title, would otherwise have curses draw the cleared screen in full just before the title.
    untouchwin(stdscr);

    state->signals = std::make_unique<EndingSignals>();
}

CursesTerminal::~CursesTerminal() {
    curs_set(1);
    // Leaving the second screen brings back what the shell showed before; a terminal that has none is
    // cleared instead, so the program's last screen does not stand under the prompt. Both through the
    // terminal's own description. A terminal gone (hang-up) just takes no output.
    const bool secondScreen = hasCapability("rmcup");
    endwin();
    if (!secondScreen && hasCapability("clear")) tputs(tigetstr("clear"), LINES, putToStdout);
    std::fflush(stdout);
    delscreen(state->scr);
    std::fflush(stdout);
    state->signals.reset();
}

std::string CursesTerminal::waitKey() {
    present();
    // The other forms of the keys are only needed to read a key, so the first screen is not held up
    // for them (the keys typed ahead of the title are thrown away unread).
    if (!state->keysDefined) {
        for (const auto& v : keyVariants)
            if (key_defined(v.sequence) == 0) define_key(v.sequence, v.code);
        state->keysDefined = true;
    }
    if (onceShown != nullptr) std::exchange(onceShown, nullptr)();
    for (;;) {
        SignalGuard guard;
        endIfSignalledWhileWaiting();
        Event ev = nextEvent();
        if (ev.kind == Event::resized) {
            present();
            continue;
        }
        if (ev.kind == Event::typed && !State::tooSmall(screen)) return ev.text;
        if (ev.kind != Event::nothing) continue;  // ignored, or typed while the notice stands

        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int n = ppoll(&in, 1, nullptr, &guard.whileAsleep());
        if (n < 0 && errno != EINTR) throw std::runtime_error(std::strerror(errno));
        if (n > 0) {
            int waiting = 0;
            const bool hungUp = (in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 ||
                                (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0);
            // Readable with nothing to read: the terminal has gone, and no key will ever come.
            if (hungUp) throw TerminalSignalled(SIGHUP);
        }
    }
}

std::optional<std::string> CursesTerminal::pollKey() {
    endIfSignalled();
    for (;;) {
        Event ev = nextEvent();
        switch (ev.kind) {
            case Event::nothing:
                return std::nullopt;
            case Event::resized:
                present();
                break;
            case Event::typed:
                if (!State::tooSmall(screen)) return ev.text;
                break;
            case Event::ignored:
                break;
        }
    }
}

void CursesTerminal::beep() {
    ::beep();
}

void CursesTerminal::present() {
    // A notice that stands while the program works is a safe point too.
    endIfSignalled();
    State& st = *state;
    if (State::tooSmall(screen)) {
        st.showNotice(State::rowsNeeded(screen));
        return;
    }
    if (LINES != st.drawnLines || COLS != st.drawnCols) {
        st.clearAll();
        st.drawnLines = LINES;
        st.drawnCols = COLS;
    }
    const int shownRows = std::min(LINES, screenRows);
    const int top = (LINES - shownRows) / 2;
    const int left = (COLS - screenCols) / 2;
    for (int r = 0; r < shownRows; ++r) {
        for (int c = 0; c < screenCols; ++c) {
            const Cell& cell = screen.cells[r][c];
            if (!st.passAll && cell == st.passed[r][c]) continue;
            st.passed[r][c] = cell;
            const cchar_t cc = st.rendered(cell);
            // The bottom-right cell of an exactly fitting terminal reports ERR yet is drawn.
            mvwadd_wch(stdscr, top + r, left + c, &cc);
        }
    }
    st.passAll = false;
    st.setCursor(screen.cursorVisible ? (screen.cursorStart >= 4 ? 2 : 1) : 0);
    wmove(stdscr, top + std::clamp(screen.row, 1, shownRows) - 1,
          left + std::clamp(screen.col, 1, screenCols) - 1);
    wrefresh(stdscr);
}

}  // namespace veltro
