#pragma once
// Unrecoverable failures of the disk, the files and the printer. They carry the code that the
// failure report shows; the exit handler catches them once.
#include <string>

namespace qv {

struct IoFailure {
    int code;
};

// The codes the failure report knows by name.
namespace failure {
constexpr int FileNotFound = 2;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
// More input than the reader takes (the code of an exhausted memory): a huge or endless input
// cannot exhaust the machine.
constexpr int TooLarge = 8;
constexpr int DiskRead = 100;
constexpr int DiskWrite = 101;
constexpr int WriteProtected = 150;
constexpr int DriveNotReady = 152;
constexpr int PrinterOutOfPaper = 159;
constexpr int DeviceWriteFault = 160;
constexpr int HeapOverflow = 203;
constexpr int Unexpected = 217;
} // namespace failure

// errno of a failed read or write -> failure code.
int FailureCodeFromErrno(int err, bool writing);
// Throws the IoFailure of that errno.
[[noreturn]] void FailFromErrno(int err, bool writing);

} // namespace qv
