#include "platform/device_failure.h"

#include <cerrno>

namespace veltro {

int failureNumberFor(int e) {
    switch (e) {
        case ENOSPC:
        case EDQUOT:
            return 61;
        case EIO:
            return 72;
        case EACCES:
        case EPERM:
        case EROFS:
            return 70;
        case ENOENT:
            return 53;
        case EMFILE:
        case ENFILE:
            return 67;
        case ENAMETOOLONG:
        case EINVAL:
            return 64;
        default:
            return 75;
    }
}

}  // namespace veltro
