#pragma once
// The address the week is mailed from, kept in the season record once the secretary gives it, so that
// later mailings need only the folder.
#include <filesystem>
#include <optional>
#include <string>

namespace veltro {

// The address kept, or none (no record, or none given yet). A record that cannot be read is a
// DeviceFailure.
std::optional<std::string> keptSender(const std::filesystem::path& folder);
// Keeps the address, replacing the one before; false when the folder has no season record to keep it in.
bool keepSender(const std::filesystem::path& folder, const std::string& address);

}  // namespace veltro
