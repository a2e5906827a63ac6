// file_permissions.cpp: lowering and restoring the capabilities that override file permissions (Linux).
#include "tests/support/file_permissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {
namespace {

// Switches three capability bits in the calling thread's effective set: the constructor clears
// them, and the destructor raises them again only if that clearing succeeded.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool SetOverrides(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 splits each set into two 32-bit words; the bits in kOverrides all lie below 32, so
    // only data[0] changes.
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    if (on) {
        data[0].effective |= kOverrides & data[0].permitted;
    } else {
        if ((data[0].effective & kOverrides) == 0) return false;
        data[0].effective &= ~kOverrides;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

PermissionsApply::PermissionsApply() : lowered_(SetOverrides(false)) {}

PermissionsApply::~PermissionsApply()
{
    if (lowered_) SetOverrides(true);
}

}  // namespace testing_support
