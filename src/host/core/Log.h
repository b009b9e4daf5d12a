// Log: the host's leveled log with pluggable sinks.
//
// Every layer logs through here. Sinks: stderr, a file in the state directory,
// and an in-memory capture that tests assert on. Thread-safe: any thread may
// write; sinks are called under one lock, in the order they were added.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/RotatingFile.h"

namespace host {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string message;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
    LogLevel minLevel = LogLevel::Debug;
};

class StderrLogSink final : public LogSink {
public:
    explicit StderrLogSink(LogLevel min = LogLevel::Info) { minLevel = min; }
    void Write(const LogRecord& record) override;
};

// Appends lines to a file; opened on construction, flushed after each warning or error.
// The file is capped in size and rotated ("<path>.1" ... "<path>.3"); see RotatingFile.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::string& path, LogLevel min = LogLevel::Debug,
                         int64_t maxBytes = RotatingFile::kDefaultMaxBytes);
    ~FileLogSink() override;
    bool IsOpen() const { return m_file.IsOpen(); }
    const std::string& Path() const { return m_file.path(); }
    void Write(const LogRecord& record) override;

private:
    RotatingFile m_file;
};

// Keeps every record in memory; tests look for exact messages.
class CaptureLogSink final : public LogSink {
public:
    void Write(const LogRecord& record) override;
    std::vector<LogRecord> Records() const;
    bool Contains(std::string_view message) const;
    bool Contains(LogLevel level, std::string_view message) const;
    size_t Count(std::string_view message) const;
    void Clear();
    // Told of every message a Contains or Count found (tests: a line that a
    // test looked for is one it expected).
    static void SetLookupListener(std::function<void(std::string_view)> listener);

private:
    static std::function<void(std::string_view)>& LookupListener();
    static void Looked(std::string_view message);
    mutable std::mutex m_mutex;
    std::vector<LogRecord> m_records;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Drops every sink, including the default stderr one.
    static void ClearSinks();
    // The stderr sink installed at start; its level can be changed.
    static std::shared_ptr<StderrLogSink> DefaultSink();
};

// Adds a capture sink for the lifetime of the object (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureLogSink& operator*() { return *m_sink; }
    CaptureLogSink* operator->() { return m_sink.get(); }

private:
    std::shared_ptr<CaptureLogSink> m_sink;
};

}  // namespace host
