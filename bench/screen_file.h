/* The screens file that the benchmark writes and the minimal curses program reads: for each screen its
   2000 cells, each with its character already in Unicode, its colours and blink, then its cursor. Plain
   C, so that the minimal program is a C program with nothing of the C++ runtime in it. */
#ifndef VELTRO_BENCH_SCREEN_FILE_H
#define VELTRO_BENCH_SCREEN_FILE_H

#include <stdint.h>

enum { screenFileRows = 25, screenFileCols = 80 };

struct ScreenFileCell {
    uint32_t ch; /* Unicode */
    uint8_t fg;
    uint8_t bg;
    uint8_t blink;
    uint8_t unused;
};

struct ScreenFileScreen {
    struct ScreenFileCell cells[screenFileRows][screenFileCols];
    int32_t row; /* cursor, 1-based */
    int32_t col;
    int32_t cursorVisible;
    int32_t cursorStart;
};

#endif
