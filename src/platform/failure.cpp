// The failure codes of the system's errors.
#include "platform/failure.h"

#include <cerrno>

namespace qv {

int FailureCodeFromErrno(int err, bool writing) {
    switch (err) {
    case ENOENT: return failure::FileNotFound;
    case EMFILE:
    case ENFILE: return failure::TooManyOpenFiles;
    case EACCES:
    case EPERM: return failure::AccessDenied;
    case EIO: return writing ? failure::DiskWrite : failure::DiskRead;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return failure::DiskWrite; // a file-size limit is a full disk for that file
    case EROFS: return failure::WriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return failure::DriveNotReady;
    default: return err > 0 ? 100 + (err % 100) + 1 : failure::Unexpected;
    }
}

void FailFromErrno(int err, bool writing) { throw IoFailure{FailureCodeFromErrno(err, writing)}; }

} // namespace qv
