// RotatingFile: an append-only file with a size cap, for the log and the
// analytics records.
//
// When a write would take the file past maxBytes, it is renamed to
// "<path>.1" (the older ones move up to "<path>.<generations>", the oldest
// dropped) and a new file is begun; a file already past the cap at open is
// rotated first. Files are created readable by their owner only. Writes are
// flushed at once. Not thread-safe: the owner serialises writes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace host {

class RotatingFile {
public:
    static constexpr int64_t kDefaultMaxBytes = 4 * 1024 * 1024;
    static constexpr int kDefaultGenerations = 3;

    RotatingFile(std::string path, int64_t maxBytes = kDefaultMaxBytes,
                 int generations = kDefaultGenerations);
    ~RotatingFile();
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    const std::string& path() const { return m_path; }
    // Appends text; false when the file is not open or the write failed.
    bool Write(std::string_view text, bool flush = true);

private:
    void Open();
    void Rotate();

    std::string m_path;
    int64_t m_maxBytes;
    int m_generations;
    int64_t m_size = 0;
    std::FILE* m_file = nullptr;
};

}  // namespace host
