#include <signal.h>
#include <unistd.h>

#include "cli/interrupt_cleanup.h"
#include "io/pending_file.h"

namespace korvatex::cli {
namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// Only async-signal-safe calls. The handler is reset on entry and the signal
// held until it returns, so raising it again ends the process as the signal
// itself would have (the exit status shows the signal).
void onInterrupt(int sig) {
  if (const char* path = pending_file::get()) unlink(path);
  raise(sig);
}

}  // namespace

void removeTemporaryFileOnInterrupt() {
  struct sigaction action = {};
  action.sa_handler = onInterrupt;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : kInterrupts) sigaddset(&action.sa_mask, sig);
  for (int sig : kInterrupts) {
    struct sigaction previous;
    // A signal the caller ignores (nohup) stays ignored.
    if (sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
}

}  // namespace korvatex::cli
