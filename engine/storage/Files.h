#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <cstddef>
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

// No file the game reads comes near this; anything larger is not one of ours.
inline constexpr size_t kMaxReadBytes = size_t{16} << 20;

// The whole file, or nothing. Only a regular file of at most `maxBytes` is read: a FIFO
// would keep the reader waiting for ever, a directory or a device is no file of ours.
// On failure `whyNot` says why ("not a regular file", "larger than ..."), and is left
// empty when there is simply no file at the path.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* whyNot = nullptr,
                                    size_t maxBytes = kMaxReadBytes);

// Flushes a directory's entries (a rename or a new file in it) to disk.
bool SyncDirectory(const std::filesystem::path& dir);

// A free name beside `path` that says the file was unreadable and when:
// "<name>.unreadable-20240305T142233Z", with "-2", "-3"... when that one is taken.
std::filesystem::path AsidePath(const std::filesystem::path& path);

// Renames `path` to AsidePath(path), so that a damaged file is kept for mending by hand
// rather than thrown away, and flushes the directory. The new name, or nothing (logged)
// when the rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

}  // namespace eng
