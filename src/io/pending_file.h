// The temporary file that a save has created and not yet moved to its name
// or removed: what an interrupted process must remove before it ends. Kept
// in static storage, so that a signal handler (or the console's control
// handler on Windows) can read it without allocating or locking.
#pragma once

namespace korvatex::pending_file {

// Remembers path as the temporary file in progress (a path longer than the
// storage is not remembered).
void set(const char* path);
// Forgets it: the file has its name, or is gone.
void clear();
// The path in progress, or null when there is none.
const char* get();

}  // namespace korvatex::pending_file
