#pragma once
// What each fuzz target checks of one input, shared by the libFuzzer targets and by the normal test
// suite, which replays the seed corpus and every input that ever failed. Each returns an empty text
// when the input behaved, or what went wrong.
#include <string>
#include <string_view>

namespace veltro::fuzz {

// Bytes read as a data file, every failure skipped as the secretary's "1" at the error screen does.
// A league read without any failure must be written back as a file that reads again without failure
// and with the same texts; the sanitizers watch that nothing is stored outside the league's tables.
std::string checkDataFileInput(std::string_view bytes);

// Bytes typed into the field editor on a virtual terminal: the first three choose the field (length,
// row, column), the rest are keys in the PC's form (a zero byte and the next byte make an extended
// key). Fields are edited one after another until the keys run out.
std::string checkFieldEditorInput(std::string_view bytes);

// Bytes read as the roster of --import-roster (a mixed league with an average-keeping period, so that
// every column is kept). The import either refuses them with a message or builds a league whose data
// file reads back without failure, with the same counts and names.
std::string checkRosterInput(std::string_view bytes);

}  // namespace veltro::fuzz
