#pragma once
// The mail module (veltro5-mail.so), loaded on first use: GMime and what it brings (glib among them)
// are loaded only when a week is mailed. It lies beside the program, and once installed in
// lib/veltro5/ under the program's prefix, as the printing module does.
#include <filesystem>
#include <string>

#include "printing/mail/functions.h"

namespace veltro {

inline constexpr const char* mailModuleName = "veltro5-mail.so";

// The process's mail module, found beside /proc/self/exe (or where useMailModule put it): its
// functions, or null with why in `problem`.
const VeltroMailFunctions* mailFunctions(std::string& problem);
// Makes the process use the module in this file from now on (the tests run from folders of their own).
void useMailModule(const std::filesystem::path& file);

}  // namespace veltro
