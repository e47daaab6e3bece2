#pragma once
#include <optional>
#include <string>

namespace sim {

// The whole content of a file, byte for byte; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace sim
