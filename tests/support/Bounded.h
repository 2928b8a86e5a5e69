#pragma once
// For tests of faults that hang or eat memory: the work runs in a child process, which
// is killed when it takes too long, so that the fault fails the test instead of
// stopping the whole run.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace sbtest {

// Whether `work` returned true within `seconds` (in a child process, with at most
// `memoryMb` of address space where the sanitizers do not need it all).
inline bool FinishesWithin(double seconds, const std::function<bool()>& work, long memoryMb = 2048) {
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
    rlimit limit{static_cast<rlim_t>(memoryMb) << 20, static_cast<rlim_t>(memoryMb) << 20};
    ::setrlimit(RLIMIT_AS, &limit);
#else
    (void)memoryMb;
#endif
    bool ok = false;
    try {
      ok = work();
    } catch (...) {
    }
    ::_exit(ok ? 0 : 1);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace sbtest
