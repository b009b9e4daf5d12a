// RotatingFile: rename the generations up, begin afresh.
#include "host/core/RotatingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace host {

// Appends text to one file until a write would pass the cap, then shifts the numbered files up and
// starts an empty one. m_size mirrors the file's length, so Write can decide without asking the
// system: Open sets it, Write adds to it, Rotate zeroes it. Rotate leaves m_file null, so an Open
// has to follow.
RotatingFile::RotatingFile(std::string path, int64_t maxBytes, int generations)
    : m_path(std::move(path)),
      m_maxBytes(maxBytes > 0 ? maxBytes : kDefaultMaxBytes),
      m_generations(generations > 0 ? generations : 1) {
    struct stat st {};
    if (::stat(m_path.c_str(), &st) == 0 && st.st_size >= m_maxBytes) Rotate();
    Open();
}

RotatingFile::~RotatingFile() {
    if (m_file) std::fclose(m_file);
}

void RotatingFile::Open() {
    int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    m_file = ::fdopen(fd, "a");
    if (!m_file) {
        ::close(fd);
        return;
    }
    struct stat st {};
    m_size = ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

void RotatingFile::Rotate() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    const std::string oldest = m_path + "." + std::to_string(m_generations);
    std::remove(oldest.c_str());
    // Goes from the highest number down so that each target name is free: with 3 generations, .3
    // is removed, .2 becomes .3, then .1 becomes .2.
    for (int n = m_generations - 1; n >= 1; --n) {
        const std::string from = m_path + "." + std::to_string(n);
        const std::string to = m_path + "." + std::to_string(n + 1);
        std::rename(from.c_str(), to.c_str());
    }
    std::rename(m_path.c_str(), (m_path + ".1").c_str());
    m_size = 0;
}

bool RotatingFile::Write(std::string_view text, bool flush) {
    // An empty file is not rotated, so a text larger than the cap is still written whole.
    if (m_file && m_size > 0 && m_size + static_cast<int64_t>(text.size()) > m_maxBytes) {
        Rotate();
        Open();
    }
    if (!m_file) return false;
    const size_t wrote = std::fwrite(text.data(), 1, text.size(), m_file);
    m_size += static_cast<int64_t>(wrote);
    if (flush) std::fflush(m_file);
    return wrote == text.size();
}

}  // namespace host
