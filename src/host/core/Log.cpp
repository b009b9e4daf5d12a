// Log: sinks and the global dispatcher.
#include "host/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace host {

namespace {
// Hands each log record to a process-wide list of sinks, in list order, under one mutex.
// Log::Write builds the record and passes it to the sinks whose minLevel it reaches; these print
// it, append it to a file or keep it in memory. The list starts with a stderr sink at Info, and
// defaultSink keeps that sink alive even after the list is cleared. A sink must not log from its
// own Write, because the mutex is not recursive.
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::shared_ptr<StderrLogSink> defaultSink;
    LogState() {
        defaultSink = std::make_shared<StderrLogSink>(LogLevel::Info);
        sinks.push_back(defaultSink);
    }
};
// Built on the first call, so code that runs during static initialization can already log.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void StderrLogSink::Write(const LogRecord& record) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(record.level), record.message.c_str());
}

FileLogSink::FileLogSink(const std::string& path, LogLevel min, int64_t maxBytes) : m_file(path, maxBytes) {
    minLevel = min;
}

FileLogSink::~FileLogSink() = default;

void FileLogSink::Write(const LogRecord& record) {
    if (!m_file.IsOpen()) return;
    // The record carries no time, so the line gets the local time at which this sink handles it.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::string line = std::string(stamp) + " [" + LogLevelName(record.level) + "] " + record.message + "\n";
    m_file.Write(line, record.level >= LogLevel::Warning);
}

void CaptureLogSink::Write(const LogRecord& record) {
    std::lock_guard lock(m_mutex);
    m_records.push_back(record);
}

std::vector<LogRecord> CaptureLogSink::Records() const {
    std::lock_guard lock(m_mutex);
    return m_records;
}

bool CaptureLogSink::Contains(std::string_view message) const {
    return Count(message) > 0;
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view message) const {
    // The lock ends with this lambda, before Looked runs. A listener that logs or queries this
    // sink would otherwise lock m_mutex twice on one thread.
    const bool found = [&] {
        std::lock_guard lock(m_mutex);
        return std::any_of(m_records.begin(), m_records.end(),
                           [&](const LogRecord& r) { return r.level == level && r.message == message; });
    }();
    if (found) Looked(message);
    return found;
}

size_t CaptureLogSink::Count(std::string_view message) const {
    const auto n = [&] {
        std::lock_guard lock(m_mutex);
        return static_cast<size_t>(std::count_if(m_records.begin(), m_records.end(),
                                                 [&](const LogRecord& r) { return r.message == message; }));
    }();
    if (n > 0) Looked(message);
    return n;
}

void CaptureLogSink::SetLookupListener(std::function<void(std::string_view)> listener) {
    LookupListener() = std::move(listener);
}

std::function<void(std::string_view)>& CaptureLogSink::LookupListener() {
    static std::function<void(std::string_view)> listener;
    return listener;
}

void CaptureLogSink::Looked(std::string_view message) {
    if (auto& l = LookupListener()) l(message);
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // The message is copied before the lock is taken, so other threads do not wait for the
    // allocation.
    LogRecord record{level, std::string(message)};
    std::lock_guard lock(s.mutex);
    for (auto& sink : s.sinks)
        if (level >= sink->minLevel) sink->Write(record);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Compares pointers: a sink added twice loses both entries, and an unknown one changes
    // nothing.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::ClearSinks() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
}

std::shared_ptr<StderrLogSink> Log::DefaultSink() {
    // Needs no lock, as the pointer is set in the constructor and not reassigned. It stays valid
    // after ClearSinks, so it can be passed to AddSink again.
    return State().defaultSink;
}

ScopedLogCapture::ScopedLogCapture() : m_sink(std::make_shared<CaptureLogSink>()) {
    Log::AddSink(m_sink);
}
ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(m_sink);
}

}  // namespace host
