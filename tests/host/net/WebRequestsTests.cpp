// Web requests against a tiny HTTP server on the loopback address.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Log.h"
#include "host/net/CurlWebRequests.h"

namespace host {
namespace {

using namespace std::chrono_literals;

// Answers `answers.size()` connections, one request each, then stops. Every
// wait is bounded, so a broken client cannot hang the test.
class LoopbackServer {
public:
    struct Answer {
        int status;
        std::string body;
    };
    // Binds, listens and reads back the port before the thread starts, so a client can connect as
    // soon as the constructor returns, even if Serve has not yet reached accept. Serve uses the
    // answers and the socket, which is why the thread comes last.
    explicit LoopbackServer(std::vector<Answer> answers) : m_answers(std::move(answers)) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one, so tests running side by side do not collide;
        // getsockname then tells which it was.
        addr.sin_port = 0;
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_listen, 4);
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // Serve still polls the listening socket, so the thread has to end before the socket is
        // closed.
        m_thread.join();
        close(m_listen);
    }
    int port() const { return m_port; }
    // Joining first means Serve has written its last request, so the list can be read without a
    // lock. It blocks until all answers are used or a wait runs out. The empty thread put in place
    // afterwards gives the destructor, or a second call, something to join; joining a finished
    // handle again would throw.
    std::vector<std::string> Requests() {
        m_thread.join();
        m_thread = std::thread([] {});
        return m_requests;
    }

private:
    static bool WaitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        // Only 1 means ready: a timeout after 5 s gives 0 and an error -1, and both count as not
        // readable.
        return poll(&p, 1, 5000) == 1;
    }
    void Serve() {
        for (const Answer& a : m_answers) {
            if (!WaitReadable(m_listen)) return;
            const int c = accept(m_listen, nullptr, nullptr);
            if (c < 0) return;
            std::string req;
            char buf[4096];
            size_t bodyAt = std::string::npos, want = 0;
            // A request may arrive in several pieces, so reading goes on until the headers and the
            // announced body are there. A body of 18 bytes is complete once req holds bodyAt + 18.
            // Without a Content-Length, want stays 0 and the blank line ends the request.
            for (int reads = 0; reads < 1000 && WaitReadable(c); ++reads) {
                const ssize_t n = read(c, buf, sizeof buf);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
                if (bodyAt == std::string::npos && (bodyAt = req.find("\r\n\r\n")) != std::string::npos) {
                    // Steps over the four characters of the blank line to the first byte of the
                    // body.
                    bodyAt += 4;
                    const auto cl = req.find("Content-Length: ");
                    // 16 is the length of "Content-Length: ", so stoul starts at the digits and
                    // stops at the line's end.
                    if (cl != std::string::npos) want = std::stoul(req.substr(cl + 16));
                }
                if (bodyAt != std::string::npos && req.size() >= bodyAt + want) break;
            }
            m_requests.push_back(req);
            const std::string reply = "HTTP/1.1 " + std::to_string(a.status) +
                                      " X\r\nContent-Length: " + std::to_string(a.body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + a.body;
            (void)!write(c, reply.data(), reply.size());
            close(c);
        }
    }
    std::vector<Answer> m_answers;
    std::vector<std::string> m_requests;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
};

// A port with nothing listening: bound once, then closed.
int RefusingPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is still zero, so the system picks a free one. The socket never listens,
    // and once it is closed a connection to that port is refused.
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
}

struct Result {
    // A count and not a flag, so that a second delivery would show up as well.
    int calls = 0;
    WebResponse response;
    std::thread::id thread;
};

// The callback holds a reference to r, so the Result must live until the request is delivered or
// dropped. It also notes the thread it ran on.
WebCompletion Record(Result& r) {
    return [&r](const WebResponse& resp) {
        ++r.calls;
        r.response = resp;
        r.thread = std::this_thread::get_id();
    };
}

TEST(WebRequests, PostToLoopbackCompletesOnTheMainThreadAndNeverLogsTheSecret) {
    ScopedLogCapture log;
    // Quiets the default sink only; the capture must still receive the request's log line, which
    // the loop at the end looks for.
    Log::DefaultSink()->minLevel = LogLevel::Error;
    Engine engine;
    auto* web = engine.AddService<WebRequests>(std::make_unique<CurlWebRequests>(engine));
    auto* curl = static_cast<CurlWebRequests*>(web);
    LoopbackServer server({{200, "{\"errcode\":0}"}});
    const std::string url =
        "http://127.0.0.1:" + std::to_string(server.port()) + "/robot/send?access_token=0123456789abcdef";

    Result r;
    web->Post(url, "{\"msgtype\":\"text\"}", "application/json;charset=utf-8", Record(r));
    // A request counts as pending until its callback has run, not just until the transfer ends: it
    // is 1 here and 0 after the step.
    EXPECT_EQ(web->PendingCount(), 1u);
    ASSERT_TRUE(curl->WaitForFinished(10s));
    EXPECT_EQ(r.calls, 0);  // finished, but only the frame loop delivers
    engine.Step(1.0 / 60.0);
    ASSERT_EQ(r.calls, 1);
    EXPECT_EQ(r.thread, std::this_thread::get_id());
    EXPECT_TRUE(r.response.Succeeded()) << r.response.error;
    EXPECT_EQ(r.response.status, 200);
    EXPECT_EQ(r.response.body, "{\"errcode\":0}");
    EXPECT_EQ(web->PendingCount(), 0u);

    // The server had one answer to give, so its thread ends after this request and the call
    // returns.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The token must reach the server unchanged; only the text meant for the log is shortened.
    EXPECT_EQ(requests[0].rfind("POST /robot/send?access_token=0123456789abcdef HTTP/1.1", 0), 0u);
    EXPECT_NE(requests[0].find("Content-Type: application/json;charset=utf-8"), std::string::npos);
    EXPECT_NE(requests[0].find("{\"msgtype\":\"text\"}"), std::string::npos);

    bool sawRequest = false;
    for (const auto& rec : log->Records()) {
        EXPECT_EQ(rec.message.find("0123456789abcdef"), std::string::npos) << rec.message;
        sawRequest = sawRequest || rec.message.find("/robot/send?<redacted>") != std::string::npos;
    }
    // Without this the search for the token would also pass if nothing had been logged.
    EXPECT_TRUE(sawRequest);
    Log::DefaultSink()->minLevel = LogLevel::Info;
}

TEST(WebRequests, RefusedConnectionAndErrorStatusAreFailures) {
    ScopedLogCapture log;
    Engine engine;
    CurlWebRequests web(engine);
    LoopbackServer server({{500, "oops"}});

    Result refused, serverError;
    web.Post("http://127.0.0.1:" + std::to_string(RefusingPort()) + "/x?key=s3cr3t", "{}", "application/json",
             Record(refused));
    web.Get("http://127.0.0.1:" + std::to_string(server.port()) + "/status", Record(serverError));
    // The two requests may finish in different rounds. Each round waits for finished transfers and
    // then steps the engine, which runs the callbacks; the limit of 100 keeps a lost request from
    // looping forever.
    for (int i = 0; i < 100 && (refused.calls == 0 || serverError.calls == 0); ++i) {
        web.WaitForFinished(5s);
        engine.Step(1.0 / 60.0);
    }
    ASSERT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.response.Succeeded());
    // Status 0 means that no HTTP answer came at all, so the reason is found only in error.
    EXPECT_EQ(refused.response.status, 0);
    EXPECT_FALSE(refused.response.error.empty());
    // The error text could quote the address, so it is searched for the key as well.
    EXPECT_EQ(refused.response.error.find("s3cr3t"), std::string::npos);

    ASSERT_EQ(serverError.calls, 1);
    EXPECT_FALSE(serverError.response.Succeeded());
    EXPECT_EQ(serverError.response.status, 500);
    // The transfer itself worked, so status and body are kept, but a 500 still counts as a failure
    // and its error text is made from the status.
    EXPECT_EQ(serverError.response.error, "HTTP 500");
    EXPECT_EQ(serverError.response.body, "oops");
    for (const auto& rec : log->Records())
        EXPECT_EQ(rec.message.find("s3cr3t"), std::string::npos) << rec.message;
}

TEST(WebRequests, CancelledRequestIsNeverCompleted) {
    Engine engine;
    CurlWebRequests web(engine);
    LoopbackServer server({{200, "kept"}});
    Result cancelled, kept;
    // Whether the worker has started the cancelled one or not, it is never delivered.
    const WebRequestId id =
        web.Get("http://127.0.0.1:" + std::to_string(RefusingPort()) + "/a", Record(cancelled));
    web.Get("http://127.0.0.1:" + std::to_string(server.port()) + "/b", Record(kept));
    web.Cancel(id);
    // Cancelling takes the request out of the count at once, without waiting for a frame.
    EXPECT_EQ(web.PendingCount(), 1u);
    for (int i = 0; i < 100 && kept.calls == 0; ++i) {
        web.WaitForFinished(5s);
        engine.Step(1.0 / 60.0);
    }
    EXPECT_EQ(kept.calls, 1);
    EXPECT_EQ(kept.response.body, "kept");
    EXPECT_EQ(cancelled.calls, 0);
}

TEST(WebRequests, RedactUrlKeepsOnlySchemeHostAndPath) {
    // Everything from the first ? or # on is replaced by the marker, while the sign itself stays
    // to show that something was there. A user and password before the host are dropped without a
    // marker, the port is kept, and a URL with nothing to hide comes back unchanged. The last case
    // has no scheme and is still cut.
    const std::pair<const char*, const char*> cases[] = {
        {"https://oapi.example/robot/send?access_token=abc", "https://oapi.example/robot/send?<redacted>"},
        {"http://user:pw@host:8080/p#frag", "http://host:8080/p#<redacted>"},
        {"http://host", "http://host"},
        {"host/path?x=1", "host/path?<redacted>"},
    };
    for (auto [in, want] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(RedactUrl(in), want);
    }
}

}  // namespace
}  // namespace host
