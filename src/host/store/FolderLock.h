// FolderLock: one game per data folder.
//
// An advisory lock (flock) on "<folder>/mergedig.lock", held for the life of
// the object. The kernel lets go of it when the process ends in any way, a
// crash or a kill included, so a stale lock file never keeps a game out. The
// file holds the holder's process id, for the message of the one refused.
// Main thread only.
#pragma once

#include <memory>
#include <string>

namespace host {

class FolderLock {
public:
    // The lock, or null with error saying why (another game holds it, or the file cannot be made).
    static std::unique_ptr<FolderLock> Acquire(const std::string& folder, std::string& error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace host
