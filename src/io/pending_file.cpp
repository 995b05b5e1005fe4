#include "io/pending_file.h"

#include <atomic>
#include <cstring>

namespace korvatex::pending_file {
namespace {

// Two slots: the next path is written into the slot not published, so a
// handler never reads a path that is being overwritten.
constexpr std::size_t kCapacity = 8192;
char slots[2][kCapacity];
std::atomic<int> nextSlot{0};
std::atomic<const char*> published{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

}  // namespace

void set(const char* path) {
  const std::size_t length = std::strlen(path);
  if (length >= kCapacity) {
    clear();
    return;
  }
  char* slot = slots[nextSlot.load()];
  std::memcpy(slot, path, length + 1);
  published.store(slot);
  nextSlot.store(1 - nextSlot.load());
}

void clear() { published.store(nullptr); }

const char* get() { return published.load(); }

}  // namespace korvatex::pending_file
