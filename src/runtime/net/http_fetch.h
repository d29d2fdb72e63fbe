// The runtime's own HTTP/1.1 client: one GET of one page at a plain http://
// address, on the system's sockets and Qt's event loop.
//
// The trainer fetches one small page now and then (the maker's home page at
// start-up, the browser strips of the result and practice windows). A
// general network library for that would keep its code, its Kerberos and
// proxy libraries and their threads in the learner's memory for as long as
// the program runs; this client does that one GET with the system's sockets
// and Qt Core alone.
//
// A fetch looks the host up on a thread of its own (a silent name server may
// keep it for minutes; nobody waits for it, and the process ends without it),
// connects to each address found in turn, sends the request and reads the
// answer as the socket delivers it, without blocking the event loop. It
// follows redirects to http:// addresses, and fails when it makes no
// progress for a while, when the answer is not a page, or when the page is
// larger than any the trainer shows.
#pragma once

#include "runtime/net/inet.h"

#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QUrl;

namespace runtime {

// The most bytes a page may have; a larger one fails the fetch.
inline constexpr size_t kMaxPageBytes = 8 << 20;
// The most redirects one fetch follows.
inline constexpr int kMaxRedirects = 10;

// Fetches the page at an http:// address and calls done once: with the page
// when the server, after at most kMaxRedirects redirects, answered with a
// 2xx status, else with nothing. An address it cannot fetch (another scheme,
// no host) fails at once, before FetchHttp returns; every other outcome
// comes later, from the event loop. Runs on the main thread.
void FetchHttp(const QUrl &url, PageDone done);

// An address a host name stands for, as the socket calls take it.
struct SocketAddress {
    sockaddr_storage address{};
    socklen_t length = 0;
};

// Looks a host name up: the addresses to try, in order (none when the name is
// unknown). Runs on a thread of its own and may block.
using NameLookup = std::function<std::vector<SocketAddress>(const std::string &host, uint16_t port)>;
// Replaces the name lookup; an empty one restores the system's (getaddrinfo).
void SetNameLookup(NameLookup lookup);
// How long a fetch may go without progress (the lookup, the connection, a
// byte sent or received) before it fails; zero restores the default,
// kGetUrlTimeout.
void SetHttpStallLimit(std::chrono::milliseconds limit);

// Reads one response, fed the bytes as they arrive: the status line (the
// reason phrase may be missing), the headers, then, for a 2xx status, the
// body (chunked, by its Content-Length, or up to the close). Lines may end in
// CRLF or LF. Interim (1xx) responses are skipped. For any other final
// status the reader is done at the end of the headers: such a body is never
// shown.
class HttpResponseReader {
public:
    enum class State { Reading, Done, Failed };

    // Takes the next bytes of the connection.
    State Take(std::string_view bytes);
    // The connection has closed: that ends a body read up to the close; any
    // other unfinished response fails.
    State End();

    int Status() const { return status_; }
    // The value of the first header of the name (any case), trimmed; nothing
    // when there is none.
    std::optional<std::string> Header(std::string_view name) const;
    std::string TakeBody() { return std::move(body_); }

private:
    enum class Stage { StatusLine, Headers, Length, ToClose, ChunkSize, ChunkData, ChunkEnd, Trailers };

    State step();
    std::optional<std::string_view> nextLine();
    // The next line of the head (status line, headers, trailers): nothing
    // while none has ended, and nothing with the reader failed once the head
    // passes its limit.
    std::optional<std::string_view> headLine();
    bool headerLine(std::string_view line);
    State headEnd();
    State takeBody(size_t most);
    State fail() { return state_ = State::Failed; }

    State state_ = State::Reading;
    Stage stage_ = Stage::StatusLine;
    std::string buffer_; // what arrived and is not yet read
    size_t read_ = 0;    // how much of buffer_ is read
    size_t headBytes_ = 0;
    int status_ = 0;
    std::vector<std::pair<std::string, std::string>> headers_; // names in lower case
    size_t left_ = 0;                                          // of the body or the chunk
    std::string body_;
};

} // namespace runtime
