#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Writes `bytes` to a temporary file next to `path`, flushes it to disk, renames it over
// `path` and flushes the directory, so that after a crash the path holds either the old
// file or the new one, never a part of either. The directory must exist. False (and a
// logged warning) when any step fails; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Flushes a directory's entries (a rename or a new file in it) to disk.
bool SyncDirectory(const std::filesystem::path& dir);

}  // namespace eng
