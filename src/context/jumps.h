#pragma once
// Destinations that do not return to their callers. Each is thrown and caught by the loop that owns
// it: the main loop (main menu, Save Data), the data-file menu loop, the set-up loop, and main().
// They deliberately do not derive from std::exception, so no general handler can swallow them.

namespace veltro {

struct App;

struct GoToMainMenu {};
struct GoToDataFileMenu {};
struct GoToSaveData {};
struct RestartSetup {};
struct EndProgram {};

// Leaves the screen cleared in white on black and ends the program.
[[noreturn]] void endProgram(App& app);

}  // namespace veltro
