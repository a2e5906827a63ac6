// file_permissions.h: makes file permissions bite for the length of a scope, also for a test run as root.
#pragma once

namespace testing_support {

// Root reads and renames past any permission bits. While this object lives, the process gives up the
// capabilities that let it do so (it keeps them permitted and takes them back at the end), so that a
// file without read permission or a read-only folder behaves for the test as it does for a player.
// For a process that is not root it changes nothing.
class PermissionsApply {
public:
    PermissionsApply();
    ~PermissionsApply();
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;

private:
    bool lowered_ = false;
};

}  // namespace testing_support
