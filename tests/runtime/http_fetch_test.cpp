// The runtime's HTTP client, through FetchPage as the program fetches, against
// a small server on 127.0.0.1 that answers each connection as a test scripts
// it: what reaches the receiver and what does not, the request it sends,
// redirects, time-outs, failed lookups, and that no socket is left open.
#include "replaced.h"
#include "runtime/net/http_fetch.h"
#include "runtime/net/inet.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

using namespace runtime;
using namespace std::chrono_literals;

namespace {

// What the server does on a connection, once it has read the request.
struct Reply {
    std::string bytes; // sent, then the connection closes
    bool hold = false; // sends nothing and keeps the connection open
};

// A server on 127.0.0.1 that answers each connection in turn with what the
// script makes of its request's head, and notes the requests.
class Server {
public:
    explicit Server(std::function<Reply(const std::string &request)> script) : script_(std::move(script))
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &length) != 0 || pipe2(stop_, O_CLOEXEC) != 0)
            ADD_FAILURE() << "no server";
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~Server()
    {
        (void)!write(stop_[1], "x", 1);
        thread_.join();
        close(listener_);
        close(stop_[0]);
        close(stop_[1]);
    }

    uint16_t port() const { return port_; }
    std::string url(const std::string &path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<std::string> requests()
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Waits for fd to be readable; false when the test ends first.
    bool wait(int fd)
    {
        pollfd p[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        return poll(p, 2, -1) > 0 && !(p[1].revents & POLLIN);
    }

    void serve()
    {
        while (wait(listener_)) {
            const int c = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                continue;
            std::string request;
            char bytes[4096];
            while (request.find("\r\n\r\n") == std::string::npos && wait(c)) {
                const ssize_t n = recv(c, bytes, sizeof bytes, 0);
                if (n <= 0)
                    break;
                request.append(bytes, static_cast<size_t>(n));
            }
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            const Reply reply = script_(request);
            if (reply.hold) {
                while (wait(c) && recv(c, bytes, sizeof bytes, 0) > 0) {
                }
            } else {
                for (size_t sent = 0; sent < reply.bytes.size();) {
                    const ssize_t n = send(c, reply.bytes.data() + sent, reply.bytes.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    sent += static_cast<size_t>(n);
                }
            }
            close(c);
        }
    }

    std::function<Reply(const std::string &)> script_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

// What a fetch delivered: how often done was called, and the last answer.
struct Outcome {
    int calls = 0;
    std::optional<Page> page;
    QEventLoop *waiting = nullptr;
};

// Starts a fetch through FetchPage; the outcome fills in as done is called.
std::shared_ptr<Outcome> start(const std::string &url)
{
    auto outcome = std::make_shared<Outcome>();
    FetchPage(url, [outcome](std::optional<Page> page) {
        ++outcome->calls;
        outcome->page = std::move(page);
        if (outcome->waiting)
            outcome->waiting->quit();
    });
    return outcome;
}

// Runs the event loop until done has been called (the limit only guards a
// broken client); true when it was.
bool answered(Outcome &outcome)
{
    if (outcome.calls == 0) {
        QEventLoop loop;
        QTimer::singleShot(10s, &loop, &QEventLoop::quit);
        outcome.waiting = &loop;
        loop.exec();
        outcome.waiting = nullptr;
    }
    return outcome.calls > 0;
}

// Fetches and waits for the answer.
std::optional<Page> fetch(const std::string &url)
{
    auto outcome = start(url);
    EXPECT_TRUE(answered(*outcome)) << url;
    EXPECT_EQ(outcome->calls, 1) << url;
    return outcome->page;
}

std::string body(const std::optional<Page> &page) { return page ? page->bytes : "<no page>"; }

SocketAddress address(int family, const char *text, uint16_t port)
{
    SocketAddress s;
    if (family == AF_INET) {
        auto *a = reinterpret_cast<sockaddr_in *>(&s.address);
        a->sin_family = AF_INET;
        a->sin_port = htons(port);
        inet_pton(AF_INET, text, &a->sin_addr);
        s.length = sizeof(sockaddr_in);
    } else {
        auto *a = reinterpret_cast<sockaddr_in6 *>(&s.address);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(port);
        inet_pton(AF_INET6, text, &a->sin6_addr);
        s.length = sizeof(sockaddr_in6);
    }
    return s;
}

int openFiles() { return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size()); }

class HttpFetch : public testing::Test {
protected:
    void SetUp() override { SetPageFetcher(nullptr); }
};

// Every way a 200 can frame its body, each with its Content-Type or none.
TEST_F(HttpFetch, ThePageArrivesWhateverItsFraming)
{
    const std::string big(kMaxPageBytes, 'x');
    const struct {
        const char *what;
        std::string reply;
        std::string body;
        std::string contentType;
    } cases[] = {
        {"Content-Length", "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=gbk\r\nContent-Length: 5\r\n\r\nhello",
         "hello", "text/html; charset=gbk"},
        {"Content-Length, more sent than it says", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhello", "he", ""},
        {"chunked, with extensions and trailers",
         "HTTP/1.1 200 OK\r\ncontent-type:  text/plain \r\nTransfer-Encoding: chunked\r\n\r\n"
         "5;name=value\r\nhello\r\n19 \r\n, the page in two chunks.\r\n0\r\nExpires: never\r\nX-More: 1\r\n\r\n",
         "hello, the page in two chunks.", "text/plain"},
        {"chunked wins over Content-Length",
         "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTRANSFER-ENCODING: Chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", "abc", ""},
        {"up to the close", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>till the end</p>",
         "<p>till the end</p>", "text/html"},
        {"bare LF, no reason phrase", "HTTP/1.1 200\nContent-Length: 3\n\nabc", "abc", ""},
        {"an interim response first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
         "ok", ""},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", "", ""},
        {"as large as a page may be", "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n" + big,
         big, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Server server([&](const std::string &) { return Reply{c.reply}; });
        const std::optional<Page> page = fetch(server.url());
        ASSERT_TRUE(page.has_value());
        EXPECT_TRUE(page->bytes == c.body) << page->bytes.substr(0, 100);
        EXPECT_EQ(page->contentType, c.contentType);
    }
}

TEST_F(HttpFetch, AnswersThatAreNoPageDeliverNothing)
{
    const std::string tooBig(kMaxPageBytes + 1, 'x');
    const struct {
        const char *what;
        std::string reply;
    } cases[] = {
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"},
        {"server error", "HTTP/1.1 500 Internal Server Error\r\n\r\n"},
        {"a redirect without Location", "HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n"},
        {"not modified", "HTTP/1.1 304 Not Modified\r\n\r\n"},
        {"closed before the end of its Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf"},
        {"closed inside a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nhalf"},
        {"closed before the last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nhalf\r\n"},
        {"closed inside the headers", "HTTP/1.1 200 OK\r\nContent-Len"},
        {"closed without a word", ""},
        {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n\r\n"},
        {"a chunk size that is no number", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"},
        {"Content-Lengths that disagree", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc"},
        {"a Content-Length over the limit",
         "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kMaxPageBytes + 1) + "\r\n\r\n"},
        {"a body up to the close over the limit", "HTTP/1.1 200 OK\r\n\r\n" + tooBig},
        {"chunks over the limit",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n800000\r\n" + tooBig.substr(1) + "\r\n1\r\nx\r\n0\r\n\r\n"},
        {"headers without end", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(100000, 'a')},
        {"interim responses without end", [] {
             std::string r;
             for (int i = 0; i < 4000; ++i)
                 r += "HTTP/1.1 100 Continue\r\n\r\n";
             return r + "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Server server([&](const std::string &) { return Reply{c.reply}; });
        EXPECT_EQ(body(fetch(server.url())), "<no page>");
    }
}

// The request as sent: the path and query, the host with its port unless
// it is 80, the connection closed after the answer, no compressed body asked
// for. Every name is looked up, and every lookup here finds the server.
TEST_F(HttpFetch, SendsAPlainGet)
{
    Server server([](const std::string &) { return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}; });
    std::vector<std::string> looked;
    Replaced lookup(SetNameLookup, [&looked, port = server.port()](const std::string &host, uint16_t p) {
        looked.push_back(host + " " + std::to_string(p));
        return std::vector<SocketAddress>{address(AF_INET, "127.0.0.1", port)};
    });
    const struct {
        const char *url;
        const char *requestLine;
        const char *host;
        const char *lookedUp;
    } cases[] = {
        {"http://www.weituo-lianxi.example:8080/news/index.html?page=2&a=%E6%AC",
         "GET /news/index.html?page=2&a=%E6%AC HTTP/1.1", "www.weituo-lianxi.example:8080",
         "www.weituo-lianxi.example 8080"},
        {"www.weituo-lianxi.example", "GET / HTTP/1.1", "www.weituo-lianxi.example", "www.weituo-lianxi.example 80"},
        {"http://WWW.Weituo-Lianxi.example:80/a b#top", "GET /a%20b HTTP/1.1", "www.weituo-lianxi.example",
         "www.weituo-lianxi.example 80"},
        {"http://[::1]:8080/", "GET / HTTP/1.1", "[::1]:8080", "::1 8080"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        looked.clear();
        const size_t before = server.requests().size();
        ASSERT_TRUE(fetch(c.url).has_value());
        EXPECT_EQ(looked, std::vector<std::string>{c.lookedUp});
        ASSERT_EQ(server.requests().size(), before + 1);
        const std::string request = server.requests().back();
        EXPECT_EQ(request.substr(0, request.find("\r\n")), c.requestLine);
        EXPECT_NE(request.find(std::string("\r\nHost: ") + c.host + "\r\n"), std::string::npos) << request;
        EXPECT_NE(request.find("\r\nConnection: close\r\n"), std::string::npos) << request;
        EXPECT_NE(request.find("\r\nUser-Agent: "), std::string::npos) << request;
        EXPECT_EQ(request.find("Accept-Encoding"), std::string::npos) << request;
    }
}

// Each address the name stands for is tried in turn, IPv6 ones too.
TEST_F(HttpFetch, TriesEachAddressInTurn)
{
    Server server([](const std::string &) { return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}; });
    // A port bound but not listening refuses connections.
    const int closed = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ASSERT_EQ(bind(closed, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    getsockname(closed, reinterpret_cast<sockaddr *>(&a), &length);
    const uint16_t refusing = ntohs(a.sin_port);

    {
        Replaced lookup(SetNameLookup, [&](const std::string &, uint16_t) {
            return std::vector<SocketAddress>{address(AF_INET6, "::1", refusing),
                                              address(AF_INET, "127.0.0.1", refusing),
                                              address(AF_INET, "127.0.0.1", server.port())};
        });
        EXPECT_EQ(body(fetch("http://www.weituo-lianxi.example/")), "ok");
    }

    // And when every address refuses, the fetch fails.
    EXPECT_EQ(body(fetch("http://127.0.0.1:" + std::to_string(refusing) + "/")), "<no page>");
    close(closed);
}

TEST_F(HttpFetch, FollowsRedirectsToHttpOnly)
{
    std::atomic<uint16_t> port = 0; // the server's own, for an absolute Location
    Server server([&port](const std::string &request) {
        auto asked = [&](const char *path) { return request.rfind(std::string("GET ") + path + " ", 0) == 0; };
        if (asked("/a"))
            return Reply{"HTTP/1.1 301 Moved Permanently\r\nLocation: b/c?x=1\r\nContent-Length: 0\r\n\r\n"};
        if (asked("/b/c?x=1"))
            return Reply{"HTTP/1.1 302 Found\r\nlocation: /d\r\n\r\nthis body is not read"};
        if (asked("/d"))
            return Reply{"HTTP/1.1 303 See Other\r\nLocation: http://127.0.0.1:" + std::to_string(port) + "/e\r\n\r\n"};
        if (asked("/e"))
            return Reply{"HTTP/1.1 307 Temporary Redirect\r\nLocation: /f\r\n\r\n"};
        if (asked("/f"))
            return Reply{"HTTP/1.1 308 Permanent Redirect\r\nLocation: /page\r\n\r\n"};
        if (asked("/page"))
            return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nhere"};
        if (asked("/loop"))
            return Reply{"HTTP/1.1 302 Found\r\nLocation: /loop\r\n\r\n"};
        if (asked("/secure"))
            return Reply{"HTTP/1.1 301 Moved Permanently\r\nLocation: https://127.0.0.1/\r\n\r\n"};
        if (asked("/mail"))
            return Reply{"HTTP/1.1 302 Found\r\nLocation: mailto:kefu@weituo-lianxi.example\r\n\r\n"};
        return Reply{"HTTP/1.1 404 Not Found\r\n\r\n"};
    });
    port = server.port();
    EXPECT_EQ(body(fetch(server.url("/a"))), "here");
    EXPECT_EQ(server.requests().size(), 6u);

    EXPECT_EQ(body(fetch(server.url("/loop"))), "<no page>");
    EXPECT_EQ(server.requests().size(), 6u + 1 + kMaxRedirects);
    EXPECT_EQ(body(fetch(server.url("/secure"))), "<no page>");
    EXPECT_EQ(body(fetch(server.url("/mail"))), "<no page>");
}

// An address the client cannot fetch fails before FetchPage returns; a bare
// host name is looked up as an http:// address on port 80.
TEST_F(HttpFetch, FailsAtOnceForAddressesItCannotFetch)
{
    std::vector<std::string> looked;
    Replaced lookup(SetNameLookup, [&looked](const std::string &host, uint16_t port) {
        looked.push_back(host + ":" + std::to_string(port));
        return std::vector<SocketAddress>{};
    });
    for (const char *url : {"https://www.weituo-lianxi.example/", "ftp://www.weituo-lianxi.example/",
                            "file:///etc/passwd", "http:///etc/passwd", "mailto:kefu@weituo-lianxi.example"}) {
        SCOPED_TRACE(url);
        auto outcome = start(url);
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_FALSE(outcome->page.has_value());
    }
    EXPECT_TRUE(looked.empty());

    // A name that is not found fails, after the lookup.
    EXPECT_EQ(body(fetch("www.weituo-lianxi.example")), "<no page>");
    EXPECT_EQ(looked, std::vector<std::string>{"www.weituo-lianxi.example:80"});
}

// A server that takes the connection and never answers, and a lookup that
// hangs: each fetch fails once it has made no progress for the stall limit,
// GetURL returns -1 and delivers nothing, and nothing comes later.
TEST_F(HttpFetch, AFetchThatMakesNoProgressFails)
{
    Replaced stall(SetHttpStallLimit, 50ms);
    Server silent([](const std::string &) { return Reply{"", true}; });
    struct Receiver : InternetResult {
        int deliveries = 0;
        int InternetData(const Blob &) override { return ++deliveries; }
    } receiver;
    EXPECT_EQ(Inet().GetURL(silent.url(), receiver), -1);
    EXPECT_EQ(receiver.deliveries, 0);
    EXPECT_EQ(silent.requests().size(), 1u);

    std::promise<void> answer;
    Replaced lookup(SetNameLookup, [hanging = answer.get_future().share()](const std::string &, uint16_t port) {
        hanging.wait();
        return std::vector<SocketAddress>{address(AF_INET, "127.0.0.1", port)};
    });
    Server site([](const std::string &) { return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}; });
    auto outcome = start("http://www.weituo-lianxi.example:" + std::to_string(site.port()) + "/");
    EXPECT_TRUE(answered(*outcome));
    EXPECT_FALSE(outcome->page.has_value());
    // The lookup answers late: its address is never connected to.
    answer.set_value();
    QTest::qWait(100);
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_TRUE(site.requests().empty());
}

// However a fetch ends, its socket is closed.
TEST_F(HttpFetch, LeavesNoSocketOpen)
{
    Replaced stall(SetHttpStallLimit, 50ms);
    const int before = openFiles();
    {
        Server server([](const std::string &request) {
            if (request.rfind("GET /ok ", 0) == 0)
                return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"};
            if (request.rfind("GET /short ", 0) == 0)
                return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nok"};
            if (request.rfind("GET /moved ", 0) == 0)
                return Reply{"HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 5\r\n\r\nmoved"};
            if (request.rfind("GET /silent ", 0) == 0)
                return Reply{"", true};
            return Reply{"HTTP/1.1 404 Not Found\r\n\r\n"};
        });
        for (const char *path : {"/ok", "/short", "/moved", "/silent", "/missing"})
            fetch(server.url(path));
        fetch("http://127.0.0.1:1/"); // refused
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openFiles(), before);
}

// The response reader, fed one byte at a time: a line, a chunk size or its
// line end split across reads reads as it does whole.
TEST(HttpResponseReader, ReadsAResponseThatArrivesByteByByte)
{
    const std::string response = "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                                 "X-Folded: a\r\n  b\r\nTransfer-Encoding: chunked\r\n\r\n"
                                 "3;x=y\r\nabc\r\n10\r\n0123456789abcdef\r\n0\r\nTrailer: 1\r\n\r\n";
    HttpResponseReader reader;
    for (size_t i = 0; i + 1 < response.size(); ++i)
        ASSERT_EQ(reader.Take(response.substr(i, 1)), HttpResponseReader::State::Reading) << "at byte " << i;
    ASSERT_EQ(reader.Take(response.substr(response.size() - 1)), HttpResponseReader::State::Done);
    EXPECT_EQ(reader.Status(), 200);
    EXPECT_EQ(reader.Header("content-type"), "text/html");
    EXPECT_EQ(reader.Header("X-FOLDED"), "a b");
    EXPECT_EQ(reader.Header("Location"), std::nullopt);
    EXPECT_EQ(reader.TakeBody(), "abc0123456789abcdef");
}

} // namespace
