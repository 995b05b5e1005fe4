// The Linux facilities that a few tests need, behind one header: each is
// either there (found at configure time) or its tests skip with the reason.
// pidfd_open is called through syscall(), since C libraries wrap it only in
// recent versions, and one version's header declared it unfit for C++.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#if KORVATEX_HAVE_SYS_PIDFD_OPEN
#include <sys/syscall.h>
#endif
#if KORVATEX_HAVE_INOTIFY
#include <sys/inotify.h>
#endif
#if KORVATEX_HAVE_MOUNT
#include <sys/mount.h>
#endif

#include <cerrno>

namespace korvatex::testing {

// Why the tests that watch a folder for new names and a child for its end
// (killed batches), or that mount a small file system, are skipped.
inline constexpr const char* kNoWriteWatching =
    "Linux only: needs inotify and pidfd_open, not found at configure time";

inline constexpr const char* kNoMount = "Linux only: needs mount(2), not found at configure time";

// A file descriptor that becomes readable when the process ends; -1 with
// errno set where the kernel or the build has none.
inline int openPidfd(pid_t pid) {
#if KORVATEX_HAVE_SYS_PIDFD_OPEN
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace korvatex::testing
