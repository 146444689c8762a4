/*
 * Folds the errno of a failed system call into the few failure numbers the error recovery knows,
 * so several causes share one: an exceeded quota counts as a full disk.
 */
#include "platform/device_failure.h"

#include <cerrno>

namespace veltro {

int failureNumberFor(int e) {
    switch (e) {
        case ENOSPC:
        case EDQUOT:
            return failure::diskFull;
        case EIO:
            return failure::diskMedia;
        case EACCES:
        case EPERM:
        case EROFS:
            return failure::permissionDenied;
        case ENOENT:
            return failure::fileNotFound;
        case EMFILE:
        case ENFILE:
            return failure::tooManyFiles;
        case ENAMETOOLONG:
        case EINVAL:
            return failure::badFileName;
        default:
            return failure::pathAccess;
    }
}

}  // namespace veltro
