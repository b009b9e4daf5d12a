// FolderLock: flock on a file of the folder.
#include "host/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace host {

// Never waits: a lock held elsewhere gives null and a message at once.
std::unique_ptr<FolderLock> FolderLock::Acquire(const std::string& folder, std::string& error) {
    const std::string path = folder + "/mergedig.lock";
    // Opened without O_TRUNC, so a refused process can still read the holder's id. O_CLOEXEC keeps
    // a program started by exec from inheriting the descriptor and holding the lock on.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create the lock file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept now because pread and close may change errno.
        const int err = errno;
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        if (err == EWOULDBLOCK)
            error = "another mergedig" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                    " is already running with the data folder " + folder +
                    "; close it first, or give this one another folder with --data-dir";
        else
            error = "cannot lock " + path + ": " + std::strerror(err);
        return nullptr;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied only once the lock is held. Without this, "99\n" written over "12345\n" would leave
    // "45\n" behind it.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The process id is only for the message of a refused game.
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

// The file stays in the folder; only the lock goes.
FolderLock::~FolderLock() {
    ::close(m_fd);  // lets go of the lock
}

}  // namespace host
