/*
 * Replaces files whole, reads them with a size limit and moves unreadable ones out of the way. A
 * write goes to a temporary file beside the target, is synced, and only then renamed over it, so a
 * reader of the target finds either the old contents or the new. The directory is synced after a
 * rename because the new name is stored there, not in the file.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Reads errno, so callers call it before close or unlink, which could overwrite the value.
void Warn(const std::filesystem::path& path, const char* what) {
  Log::Warning(std::string("cannot write ") + path.string() + ": " + what + ": " + std::strerror(errno));
}

// write may take only part of the bytes, so the loop continues from where it stopped; a signal
// that interrupts it is no failure.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool SyncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  // One fixed temporary name: a crash between write and rename leaves one stray file
  // that the next write reuses, not a new one per crash.
  std::filesystem::path temp = path;
  temp += ".tmp";

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Warn(path, "open");
    return false;
  }
  // The sync must come before the rename: otherwise a crash could leave the new name on contents
  // that never reached the disk.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    Warn(path, "write");
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    Warn(path, "close");
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    Warn(path, "rename");
    ::unlink(temp.c_str());
    return false;
  }
  // The rename has already happened here, so false does not mean that the old contents are still
  // in place.
  if (!SyncDirectory(path.parent_path())) {
    Warn(path, "sync directory");
    return false;
  }
  return true;
}

// A missing file returns nullopt with `whyNot` left empty; the other failures put a reason there.
// That is how a caller tells "not there" from "there but not readable".
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* whyNot, size_t maxBytes) {
  auto fail = [whyNot](std::string why) -> std::optional<std::string> {
    if (whyNot) *whyNot = std::move(why);
    return std::nullopt;
  };
  if (whyNot) whyNot->clear();
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(errno == ENOENT ? std::string() : std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? "a directory, not a file" : "not a regular file");
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  // Refuses an oversized file before reading any of it; the check in the loop covers growth after
  // this point.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return fail(tooLarge);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string out;
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (out.size() + static_cast<size_t>(n) > maxBytes) return fail(tooLarge);
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

std::filesystem::path AsidePath(const std::filesystem::path& path) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::filesystem::path base = path;
  base += std::string(".unreadable-") + stamp;
  std::filesystem::path aside = base;
  std::error_code ec;
  // exists follows links and reports false for a dangling one, so is_symlink is asked too;
  // otherwise the rename would replace that link. A second file set aside within the same second
  // gets "-2", the next "-3".
  for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::is_symlink(aside, ec); ++n) {
    aside = base;
    aside += "-" + std::to_string(n);
  }
  return aside;
}

// nullopt means the file could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
  std::filesystem::path aside = AsidePath(path);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    Log::Error("cannot move the unreadable file " + path.string() + " aside: " + ec.message());
    return std::nullopt;
  }
  SyncDirectory(path.parent_path());
  return aside;
}

}  // namespace eng
