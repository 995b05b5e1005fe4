/*
 * Turns a Win32 error code into the program's own reason by searching a fixed table, and that
 * reason into text. Nothing here calls GetLastError: the caller passes the code, and must have
 * fetched it before another call overwrites it.
 */
#include "win32/win32_error_reasons.h"

namespace korvatex::win32 {
namespace {

// One row of the table. Several codes may share a reason, so a reason does not lead back to one
// code.
struct Win32Reason {
  DWORD error;
  SystemReason reason;
};

// The codes that the file calls of this program can meet.
constexpr Win32Reason kWin32Reasons[] = {
    {ERROR_FILE_NOT_FOUND, SystemReason::NoSuchFile},
    {ERROR_PATH_NOT_FOUND, SystemReason::NoSuchFile},
    {ERROR_BAD_NETPATH, SystemReason::NoSuchFile},
    {ERROR_INVALID_DRIVE, SystemReason::NoSuchFile},
    {ERROR_ACCESS_DENIED, SystemReason::AccessDenied},
    {ERROR_PRIVILEGE_NOT_HELD, SystemReason::NotPermitted},
    {ERROR_DIRECTORY, SystemReason::NotAFolder},
    {ERROR_DISK_FULL, SystemReason::DiskFull},
    {ERROR_HANDLE_DISK_FULL, SystemReason::DiskFull},
    {1295, SystemReason::Quota},  // ERROR_DISK_QUOTA_EXCEEDED, which MinGW does not declare
    {ERROR_WRITE_PROTECT, SystemReason::ReadOnly},
    {ERROR_FILE_EXISTS, SystemReason::Exists},
    {ERROR_ALREADY_EXISTS, SystemReason::Exists},
    {ERROR_CANT_RESOLVE_FILENAME, SystemReason::LinkLoop},
    {ERROR_FILENAME_EXCED_RANGE, SystemReason::NameTooLong},
    {ERROR_BUFFER_OVERFLOW, SystemReason::NameTooLong},
    {ERROR_BUSY, SystemReason::Busy},
    {ERROR_NOT_READY, SystemReason::Busy},
    {ERROR_SHARING_VIOLATION, SystemReason::InUse},
    {ERROR_LOCK_VIOLATION, SystemReason::InUse},
    {ERROR_INVALID_NAME, SystemReason::Invalid},
    {ERROR_INVALID_PARAMETER, SystemReason::Invalid},
    {ERROR_INVALID_HANDLE, SystemReason::BadDescriptor},
    {ERROR_TOO_MANY_OPEN_FILES, SystemReason::TooManyOpen},
    {ERROR_FILE_TOO_LARGE, SystemReason::FileTooLarge},
    {ERROR_CRC, SystemReason::IoError},
    {ERROR_READ_FAULT, SystemReason::IoError},
    {ERROR_WRITE_FAULT, SystemReason::IoError},
    {ERROR_GEN_FAILURE, SystemReason::IoError},
};

}  // namespace

// The first matching row wins, so a second row for the same code would have no effect.
// ERROR_LOCK_VIOLATION, for example, gives InUse.
std::optional<SystemReason> reasonOfWin32Error(DWORD error) {
  for (const Win32Reason& entry : kWin32Reasons)
    if (entry.error == error) return entry.reason;
  // Zero (ERROR_SUCCESS) has no row either and ends here.
  return std::nullopt;
}

// The number goes along with the lookup's result, since for an unlisted code it is all that
// identifies the error.
std::string win32ReasonText(DWORD error) { return reasonText(reasonOfWin32Error(error), error); }

}  // namespace korvatex::win32
