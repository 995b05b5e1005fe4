// The system's reasons for a failed file operation, in the program's own
// language: each kind a user meets has one text (text/messages.h); the
// platforms only say which kind an error code is.
#pragma once

#include <optional>
#include <string>

namespace korvatex {

enum class SystemReason {
  NoSuchFile,
  AccessDenied,
  NotPermitted,
  IsAFolder,
  NotAFolder,
  DiskFull,
  Quota,
  ReadOnly,
  Exists,
  LinkLoop,
  NameTooLong,
  Busy,
  InUse,  // Windows: opened by another program without sharing
  Invalid,
  BadDescriptor,
  IoError,
  TooManyOpen,
  FileTooLarge,
};

// The text of a reason.
const char* reasonText(SystemReason reason);

// The kind of a C library error number (errno, on every platform); none
// for a number the table does not hold.
std::optional<SystemReason> reasonOfErrno(int error);

// What the user is told: the reason's text, or "Systemfehler N" with the
// system's own number when it has no kind.
std::string reasonText(std::optional<SystemReason> reason, unsigned long code);

// Both in one step, for an errno value.
std::string errnoReasonText(int error);

}  // namespace korvatex
