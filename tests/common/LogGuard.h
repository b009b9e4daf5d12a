// LogGuard: a test fails on an error log line it did not expect.
//
// Including this header (the fixtures do) installs one listener for the whole
// test program. It captures every error line of each test and fails the test
// at its end for each line that no expectation covers. A line the test found
// through a capture's Contains or Count is expected; a test that provokes an
// error it does not look up says so:
//
//     testsupport::ExpectErrorLog("unknown field \"sped\"");   // any line containing this text
//
// The framework's Fatal level writes an error line before it throws, so it is
// covered too. Lines from other threads count for the test that is running.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Log.h"

namespace testsupport {

class LogGuard final : public ::testing::EmptyTestEventListener {
public:
    static LogGuard& Get() {
        static LogGuard* guard = Install();
        return *guard;
    }

    // An error line containing text (or, exact, equal to it) is expected.
    void Expect(std::string_view text, bool exact = false) {
        std::lock_guard lock(m_mutex);
        m_expected.push_back({std::string(text), exact});
    }

    // Expected in every test of the program (a known gap of shipped content, named where it is declared).
    void ExpectEverywhere(std::string_view text) {
        std::lock_guard lock(m_mutex);
        m_everywhere.push_back({std::string(text), false});
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        {
            std::lock_guard lock(m_mutex);
            m_expected = m_everywhere;
        }
        m_sink = std::make_shared<host::CaptureLogSink>();
        m_sink->minLevel = host::LogLevel::Error;
        host::Log::AddSink(m_sink);
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        if (!m_sink) return;
        host::Log::RemoveSink(m_sink);
        std::vector<Expected> expected;
        {
            std::lock_guard lock(m_mutex);
            expected = m_expected;
        }
        for (const host::LogRecord& r : m_sink->Records()) {
            bool covered = false;
            for (const Expected& e : expected)
                if (e.exact ? r.message == e.text : r.message.find(e.text) != std::string::npos)
                    covered = true;
            if (!covered)
                ADD_FAILURE() << "unexpected error log line: \"" << r.message
                              << "\" (a test that expects it calls testsupport::ExpectErrorLog)";
        }
        m_sink.reset();
    }

private:
    // Appended after the result printer: the end of a test reaches the
    // listeners in reverse order, so the failure is added before the printer
    // reports the test.
    static LogGuard* Install() {
        auto* guard = new LogGuard();
        host::CaptureLogSink::SetLookupListener(
            [guard](std::string_view message) { guard->Expect(message, true); });
        ::testing::UnitTest::GetInstance()->listeners().Append(guard);
        return guard;
    }

    struct Expected {
        std::string text;
        bool exact;
    };
    std::mutex m_mutex;
    std::vector<Expected> m_expected;
    std::vector<Expected> m_everywhere;
    std::shared_ptr<host::CaptureLogSink> m_sink;
};

// The current test expects error lines containing text.
inline void ExpectErrorLog(std::string_view text) {
    LogGuard::Get().Expect(text);
}

// Every test of this program expects error lines containing text. Only for a
// known gap that every run of the shipped content shows; say where it ends.
inline bool ExpectErrorLogInEveryTest(std::string_view text) {
    LogGuard::Get().ExpectEverywhere(text);
    return true;
}

namespace detail {
// Installed during static initialisation of any test program that includes this header.
inline const bool g_logGuardInstalled = (LogGuard::Get(), true);
}  // namespace detail

}  // namespace testsupport
