/*
 * Turns the error number of a failed file operation into a text for the user through two table
 * lookups: number to reason, then reason to text. The steps stay separate, so a caller that
 * already holds a reason can enter at the second. A number without a reason is not lost, since it
 * is printed behind a general text.
 */
#include "text/system_reasons.h"

#include <cerrno>

#include "text/messages.h"

namespace korvatex {
namespace {

struct ReasonText {
  SystemReason reason;
  const char* text;
};

constexpr ReasonText kReasonTexts[] = {
    {SystemReason::NoSuchFile, text::kReasonNoSuchFile},
    {SystemReason::AccessDenied, text::kReasonAccessDenied},
    {SystemReason::NotPermitted, text::kReasonNotPermitted},
    {SystemReason::IsAFolder, text::kReasonIsAFolder},
    {SystemReason::NotAFolder, text::kReasonNotAFolder},
    {SystemReason::DiskFull, text::kReasonDiskFull},
    {SystemReason::Quota, text::kReasonQuota},
    {SystemReason::ReadOnly, text::kReasonReadOnly},
    {SystemReason::Exists, text::kReasonExists},
    {SystemReason::LinkLoop, text::kReasonLinkLoop},
    {SystemReason::NameTooLong, text::kReasonNameTooLong},
    {SystemReason::Busy, text::kReasonBusy},
    {SystemReason::InUse, text::kReasonInUse},
    {SystemReason::Invalid, text::kReasonInvalid},
    {SystemReason::BadDescriptor, text::kReasonBadDescriptor},
    {SystemReason::IoError, text::kReasonIoError},
    {SystemReason::TooManyOpen, text::kReasonTooManyOpen},
    {SystemReason::FileTooLarge, text::kReasonFileTooLarge},
};

// Several numbers may share a reason, as EMFILE and ENFILE do, so a reason cannot be turned back
// into its number. No row yields InUse.
struct ErrnoReason {
  int error;
  SystemReason reason;
};

// The C library's numbers that a file operation of this program can meet.
// EDQUOT and ETXTBSY are POSIX only; the rest are standard C++ (<cerrno>).
constexpr ErrnoReason kErrnoReasons[] = {
    {ENOENT, SystemReason::NoSuchFile},  {EACCES, SystemReason::AccessDenied},
    {EPERM, SystemReason::NotPermitted}, {EISDIR, SystemReason::IsAFolder},
    {ENOTDIR, SystemReason::NotAFolder}, {ENOSPC, SystemReason::DiskFull},
#ifdef EDQUOT
    {EDQUOT, SystemReason::Quota},
#endif
    {EROFS, SystemReason::ReadOnly},     {EEXIST, SystemReason::Exists},
    {ELOOP, SystemReason::LinkLoop},     {ENAMETOOLONG, SystemReason::NameTooLong},
    {EBUSY, SystemReason::Busy},
#ifdef ETXTBSY
    {ETXTBSY, SystemReason::Busy},
#endif
    {EINVAL, SystemReason::Invalid},     {EBADF, SystemReason::BadDescriptor},
    {EIO, SystemReason::IoError},        {EMFILE, SystemReason::TooManyOpen},
    {ENFILE, SystemReason::TooManyOpen}, {EFBIG, SystemReason::FileTooLarge},
};

}  // namespace

// A text found in the constexpr table has static storage, so the caller may keep the pointer and
// must not free it.
const char* reasonText(SystemReason reason) {
  for (const ReasonText& entry : kReasonTexts)
    if (entry.reason == reason) return entry.text;
  return text::kSystemError;  // unreachable: every reason has a row (tested)
}

std::optional<SystemReason> reasonOfErrno(int error) {
  for (const ErrnoReason& entry : kErrnoReasons)
    if (entry.error == error) return entry.reason;
  return std::nullopt;
}

std::string reasonText(std::optional<SystemReason> reason, unsigned long code) {
  // The dereferenced value selects the overload with one parameter, so this is no recursion; code
  // is ignored here.
  if (reason) return reasonText(*reason);
  return text::kSystemError + std::to_string(code);
}

std::string errnoReasonText(int error) {
  // The number goes in twice, for the lookup and for printing if that finds nothing: ENOENT gives
  // its reason's text without the number.
  return reasonText(reasonOfErrno(error), static_cast<unsigned long>(error));
}

}  // namespace korvatex
