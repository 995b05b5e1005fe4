# What the POSIX code and the Linux-only tests may use, found at configure
# time rather than assumed from one C library's headers: a wrapper that only
# recent versions declare (or declare wrongly for C++) must never decide
# whether the project links.
include(CheckCXXSymbolExists)
include(CheckIncludeFileCXX)

set(CMAKE_REQUIRED_DEFINITIONS -D_GNU_SOURCE)
# renameat2(RENAME_NOREPLACE) takes a new name exclusively; without it the
# file services fall back to link().
check_cxx_symbol_exists(renameat2 "stdio.h" KORVATEX_HAVE_RENAMEAT2)
check_cxx_symbol_exists(RENAME_NOREPLACE "stdio.h" KORVATEX_HAVE_RENAME_NOREPLACE)
# The Linux-only tests: inotify, the system call number of pidfd_open (called
# through syscall(), never through the C library's wrapper) and mount.
check_include_file_cxx(sys/inotify.h KORVATEX_HAVE_INOTIFY)
check_cxx_symbol_exists(SYS_pidfd_open "sys/syscall.h" KORVATEX_HAVE_SYS_PIDFD_OPEN)
check_cxx_symbol_exists(mount "sys/mount.h" KORVATEX_HAVE_MOUNT)
unset(CMAKE_REQUIRED_DEFINITIONS)
