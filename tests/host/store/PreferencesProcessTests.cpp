// The store across processes: a clean restart, and kills in the middle of a
// write loop. Children are forked and leave with _exit, so only what the
// store put on disk reaches the parent.
#include "host/store/Preferences.h"

#include <poll.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>

#include "host/core/Log.h"
#include "host/store/StoreTestSupport.h"

namespace {

using host::Preferences;
using host::PrefType;

std::unique_ptr<Preferences> OpenOrExit(const std::string& path) {
    auto opened = Preferences::Open(path);
    if (!opened.store || opened.recovered) _exit(3);
    return std::move(opened.store);
}

TEST(PreferencesProcess, ValuesSurviveARestartInANewProcess) {
    storetest::ScratchDir dir;
    const std::string path = dir / "prefs.db";
    const std::string text("caf\xc3\xa9 \xe7\x8e\xa9;a\0b", 13);

    pid_t writer = storetest::StartChild([&] {
        auto p = OpenOrExit(path);
        p->SetInt("min", std::numeric_limits<int32_t>::min());
        p->SetInt("max", std::numeric_limits<int32_t>::max());
        p->SetFloat("pi", 3.14159274f);
        p->SetFloat("negzero", -0.0f);
        p->SetFloat("nan", std::nanf(""));
        p->SetFloat("inf", std::numeric_limits<float>::infinity());
        p->SetString("text", text);
        p->SetString("empty", "");
        p->SetString("<Root>.World1.Brick3", "x");
        p->SetInt("retyped", 4);
        p->SetString("gone", "soon");
        if (!p->Save()) _exit(4);
        p->SetFloat("retyped", 4.5f);
        p->DeleteKey("gone");
        if (!p->Save()) _exit(4);
    });
    ASSERT_EQ(storetest::WaitChild(writer), 0);

    {
        auto opened = Preferences::Open(path);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_FALSE(opened.recovered);
        Preferences& p = *opened.store;
        EXPECT_EQ(p.Keys(), (std::vector<std::string>{"<Root>.World1.Brick3", "empty", "inf", "max", "min",
                                                      "nan", "negzero", "pi", "retyped", "text"}));
        EXPECT_EQ(p.GetInt("min"), std::numeric_limits<int32_t>::min());
        EXPECT_EQ(p.GetInt("max"), std::numeric_limits<int32_t>::max());
        EXPECT_EQ(p.GetFloat("pi"), 3.14159274f);
        EXPECT_EQ(std::bit_cast<uint32_t>(p.GetFloat("negzero")), std::bit_cast<uint32_t>(-0.0f));
        EXPECT_TRUE(std::isnan(p.GetFloat("nan", 1.0f)));
        EXPECT_EQ(p.GetFloat("inf"), std::numeric_limits<float>::infinity());
        EXPECT_EQ(p.GetString("text"), text);
        PrefType type{};
        ASSERT_TRUE(p.TypeOf("empty", type));
        EXPECT_EQ(type, PrefType::String);
        EXPECT_EQ(p.GetString("<Root>.World1.Brick3"), "x");
        EXPECT_EQ(p.GetFloat("retyped"), 4.5f);
        EXPECT_EQ(p.GetInt("retyped", -1), -1);
    }

    pid_t wiper = storetest::StartChild([&] {
        auto p = OpenOrExit(path);
        p->DeleteAll();
        p->SetInt("after", 1);
        if (!p->Save()) _exit(4);
    });
    ASSERT_EQ(storetest::WaitChild(wiper), 0);
    auto opened = Preferences::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->Keys(), std::vector<std::string>{"after"});
}

// Kill points, as reported by the child over a pipe: 'S' its first write,
// 'B' just before a Tick that saves, 'E' just after it. Each report carries
// the child's wall-clock time, so the parent's own scheduling delay between
// report and kill can be taken out of the age check on a loaded machine.
struct KillPoint {
    const char* name;
    char event;
    int occurrence;
};

int64_t WallMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool Report(int fd, char event) {
    char msg[1 + sizeof(int64_t)];
    msg[0] = event;
    const int64_t now = WallMicros();
    std::memcpy(msg + 1, &now, sizeof now);
    return write(fd, msg, sizeof msg) == static_cast<ssize_t>(sizeof msg);
}

constexpr int kFiller = 100;

// Writes a counter, the wall-clock time and kFiller copies of the counter on
// every iteration, ticking the store with real time, until killed.
[[noreturn]] void WriteLoop(const std::string& path, int reportFd) {
    auto p = OpenOrExit(path);
    std::vector<std::string> keys;
    for (int j = 0; j < kFiller; ++j) keys.push_back("filler" + std::to_string(j));
    const auto start = std::chrono::steady_clock::now();
    double lastSave = 0.0;
    for (int32_t n = 1;; ++n) {
        p->SetInt("counter", n);
        p->SetString("time", std::to_string(WallMicros()));
        for (const std::string& key : keys) p->SetInt(key, n);
        if (n == 1 && !Report(reportFd, 'S')) _exit(5);
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bool saving = t - lastSave >= 1.0;
        if (saving && !Report(reportFd, 'B')) _exit(5);
        p->Tick(t);
        if (saving) {
            if (p->IsDirty()) _exit(6);
            lastSave = t;
            if (!Report(reportFd, 'E')) _exit(5);
        }
        if (t > 20.0) _exit(7);  // the parent is gone
    }
}

TEST(PreferencesProcess, AKilledWriterLeavesAConsistentRecentStore) {
    const KillPoint points[] = {
        {"before the first save", 'S', 1},
        {"during the first save", 'B', 1},
        {"just after the first save", 'E', 1},
        {"during the second save", 'B', 2},
    };
    constexpr int kCount = std::size(points);
    storetest::ScratchDir dir;
    struct Child {
        std::string path;
        pid_t pid = -1;
        int fd = -1;
        int seen = 0;
        int64_t firstWriteMicros = 0;  // child's clock at its first write
        int64_t reportMicros = 0;      // child's clock at the report that triggered the kill
        int64_t killMicros = 0;
    } children[kCount];
    // A failed assertion must not leave writers running.
    struct Reaper {
        Child* children;
        ~Reaper() {
            for (int i = 0; i < kCount; ++i)
                if (children[i].pid > 0 && !children[i].killMicros) {
                    kill(children[i].pid, SIGKILL);
                    storetest::WaitChild(children[i].pid);
                }
        }
    } reaper{children};

    for (int i = 0; i < kCount; ++i) {
        Child& c = children[i];
        c.path = dir / ("kill" + std::to_string(i) + ".db");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        c.pid = storetest::StartChild([&] {
            close(fds[0]);
            WriteLoop(c.path, fds[1]);
        });
        close(fds[1]);
        c.fd = fds[0];
    }

    // Block on the children's reports; kill each at its point.
    int alive = kCount;
    while (alive > 0) {
        pollfd pfds[kCount];
        for (int i = 0; i < kCount; ++i) pfds[i] = {children[i].killMicros ? -1 : children[i].fd, POLLIN, 0};
        ASSERT_GT(poll(pfds, kCount, 15000), 0) << "the writers stopped reporting";
        for (int i = 0; i < kCount; ++i) {
            if (!(pfds[i].revents & (POLLIN | POLLHUP))) continue;
            Child& c = children[i];
            char msg[1 + sizeof(int64_t)];
            ASSERT_EQ(read(c.fd, msg, sizeof msg), static_cast<ssize_t>(sizeof msg))
                << points[i].name << ": the writer ended early";
            const char event = msg[0];
            int64_t when = 0;
            std::memcpy(&when, msg + 1, sizeof when);
            if (event == 'S') c.firstWriteMicros = when;
            if (event != points[i].event || ++c.seen < points[i].occurrence) continue;
            c.reportMicros = when;
            c.killMicros = WallMicros();
            kill(c.pid, SIGKILL);
            --alive;
        }
    }

    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(points[i].name);
        Child& c = children[i];
        close(c.fd);
        ASSERT_EQ(storetest::WaitChild(c.pid), -SIGKILL);
        EXPECT_EQ(storetest::QueryOne(c.path, "PRAGMA quick_check"), "ok");

        host::ScopedLogCapture log;
        auto opened = Preferences::Open(c.path);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_FALSE(opened.recovered);
        EXPECT_EQ(opened.notice, "");
        Preferences& p = *opened.store;
        const int32_t counter = p.GetInt("counter");
        // An empty store is the state as of the child's first write. The
        // delay between the child's report and the kill is the parent's, not
        // the store's, so it does not count against the store.
        const int64_t stateMicros = counter ? std::stoll(p.GetString("time", "0")) : c.firstWriteMicros;
        const int64_t parentDelay = std::max<int64_t>(0, c.killMicros - c.reportMicros);
        EXPECT_LE(c.killMicros - parentDelay - stateMicros, 1'500'000) << "counter " << counter;
        // One transaction per save: every filler holds the same counter.
        for (int j = 0; j < kFiller; ++j) EXPECT_EQ(p.GetInt("filler" + std::to_string(j)), counter) << j;
        for (const auto& r : log->Records()) EXPECT_LT(r.level, host::LogLevel::Warning) << r.message;
    }
}

}  // namespace
