#include "runtime/net/http_fetch.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>
#include <thread>

namespace runtime {

namespace {

// The longest status, header, trailer or chunk-size line, and the most the
// status line and headers together, or the trailers, may take.
constexpr size_t kMaxHead = 64 << 10;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    c = lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace

// ---- The response ----

std::optional<std::string> HttpResponseReader::Header(std::string_view name) const
{
    const std::string wanted = lowered(name);
    for (const auto &[n, value] : headers_)
        if (n == wanted)
            return value;
    return std::nullopt;
}

HttpResponseReader::State HttpResponseReader::Take(std::string_view bytes)
{
    if (state_ != State::Reading)
        return state_;
    buffer_.append(bytes);
    while (state_ == State::Reading && read_ < buffer_.size())
        if (step() == State::Reading && stage_ != Stage::Length && stage_ != Stage::ToClose &&
            stage_ != Stage::ChunkData && buffer_.find('\n', read_) == std::string::npos)
            break; // a line that has not ended yet
    buffer_.erase(0, read_);
    read_ = 0;
    // A line without end beyond the limit is not the start of a response,
    // nor a chunk's size.
    if (state_ == State::Reading && buffer_.size() > kMaxHead)
        return fail();
    return state_;
}

HttpResponseReader::State HttpResponseReader::End()
{
    if (state_ == State::Reading)
        state_ = stage_ == Stage::ToClose ? State::Done : State::Failed;
    return state_;
}

std::optional<std::string_view> HttpResponseReader::nextLine()
{
    const size_t end = buffer_.find('\n', read_);
    if (end == std::string::npos)
        return std::nullopt;
    std::string_view line(buffer_.data() + read_, end - read_);
    read_ = end + 1;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::optional<std::string_view> HttpResponseReader::headLine()
{
    // Every line up to the final response's headers counts against the
    // head's limit, the empty lines tolerated before a status line and the
    // interim responses too; so do the trailers.
    const auto line = nextLine();
    if (line && (headBytes_ += line->size() + 1) > kMaxHead) {
        fail();
        return std::nullopt;
    }
    return line;
}

HttpResponseReader::State HttpResponseReader::step()
{
    switch (stage_) {
    case Stage::StatusLine: {
        const auto line = headLine();
        if (!line)
            return state_;
        if (line->empty())
            return state_;
        // "HTTP/1.1 200 OK", "HTTP/1.0 404", with or without a reason.
        const std::string_view s = *line;
        const size_t space = s.find(' ');
        if (s.rfind("HTTP/1.", 0) != 0 || space == std::string_view::npos)
            return fail();
        const std::string_view rest = trimmed(s.substr(space));
        if (rest.size() < 3 || !isDigit(rest[0]) || !isDigit(rest[1]) || !isDigit(rest[2]) ||
            (rest.size() > 3 && rest[3] != ' '))
            return fail();
        status_ = (rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0');
        if (status_ < 100)
            return fail();
        headers_.clear();
        stage_ = Stage::Headers;
        return state_;
    }
    case Stage::Headers:
    case Stage::Trailers: {
        const auto line = headLine();
        if (!line)
            return state_;
        if (line->empty())
            return stage_ == Stage::Headers ? headEnd() : (state_ = State::Done);
        if (stage_ == Stage::Trailers)
            return state_; // trailers add nothing to a page
        return headerLine(*line) ? state_ : fail();
    }
    case Stage::Length:
        if (takeBody(left_) == State::Reading && left_ == 0)
            state_ = State::Done;
        return state_;
    case Stage::ToClose:
        return takeBody(buffer_.size() - read_);
    case Stage::ChunkSize: {
        const auto line = nextLine();
        if (!line)
            return state_;
        // "1a", "1A;name=value", "1a  " : the size in hex, then extensions.
        size_t size = 0, digits = 0;
        for (char c : *line) {
            const int d = hexDigit(c);
            if (d < 0)
                break;
            if (size > kMaxPageBytes)
                return fail();
            size = size * 16 + static_cast<size_t>(d);
            ++digits;
        }
        const std::string_view after = trimmed(line->substr(digits));
        if (digits == 0 || (!after.empty() && after.front() != ';'))
            return fail();
        if (size == 0) {
            headBytes_ = 0;
            stage_ = Stage::Trailers;
        } else if (body_.size() + size > kMaxPageBytes) {
            return fail();
        } else {
            left_ = size;
            stage_ = Stage::ChunkData;
        }
        return state_;
    }
    case Stage::ChunkData:
        if (takeBody(left_) == State::Reading && left_ == 0)
            stage_ = Stage::ChunkEnd;
        return state_;
    case Stage::ChunkEnd: {
        const auto line = nextLine();
        if (!line)
            return state_;
        if (!line->empty())
            return fail();
        stage_ = Stage::ChunkSize;
        return state_;
    }
    }
    return state_;
}

bool HttpResponseReader::headerLine(std::string_view line)
{
    if (line.front() == ' ' || line.front() == '\t') {
        // A folded line continues the header before it.
        if (headers_.empty())
            return false;
        headers_.back().second += ' ';
        headers_.back().second += trimmed(line);
        return true;
    }
    const size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos)
        return false;
    const std::string_view name = line.substr(0, colon);
    if (name.find_first_of(" \t") != std::string_view::npos)
        return false;
    headers_.emplace_back(lowered(name), std::string(trimmed(line.substr(colon + 1))));
    return true;
}

HttpResponseReader::State HttpResponseReader::headEnd()
{
    if (status_ < 200) {
        stage_ = Stage::StatusLine; // an interim response; the real one follows
        return state_;
    }
    if (status_ >= 300 || status_ == 204 || status_ == 205)
        return state_ = State::Done; // no body, or none worth reading

    // Transfer-Encoding, when sent, wins over Content-Length: its last coding
    // chunked frames the body in chunks, any other leaves it to the close.
    std::string codings;
    for (const auto &[name, value] : headers_)
        if (name == "transfer-encoding")
            codings += (codings.empty() ? "" : ",") + value;
    if (!codings.empty()) {
        const size_t comma = codings.rfind(',');
        const std::string last = lowered(trimmed(comma == std::string::npos ? codings : codings.substr(comma + 1)));
        stage_ = last == "chunked" ? Stage::ChunkSize : Stage::ToClose;
        return state_;
    }

    // Content-Length, each sent value alike ("12" or "12, 12").
    std::optional<size_t> length;
    for (const auto &[name, value] : headers_) {
        if (name != "content-length")
            continue;
        std::string_view list = value;
        while (true) {
            const size_t comma = list.find(',');
            const std::string_view v = trimmed(list.substr(0, comma));
            if (v.empty() || v.size() > 12 || !std::all_of(v.begin(), v.end(), isDigit))
                return fail();
            const size_t n = std::stoull(std::string(v));
            if (length && *length != n)
                return fail();
            length = n;
            if (comma == std::string_view::npos)
                break;
            list.remove_prefix(comma + 1);
        }
    }
    if (!length) {
        stage_ = Stage::ToClose;
        return state_;
    }
    if (*length > kMaxPageBytes)
        return fail();
    if (*length == 0)
        return state_ = State::Done;
    body_.reserve(*length);
    left_ = *length;
    stage_ = Stage::Length;
    return state_;
}

HttpResponseReader::State HttpResponseReader::takeBody(size_t most)
{
    const size_t n = std::min(most, buffer_.size() - read_);
    if (stage_ == Stage::ToClose && body_.size() + n > kMaxPageBytes)
        return fail();
    body_.append(buffer_, read_, n);
    read_ += n;
    if (stage_ != Stage::ToClose)
        left_ -= n;
    return state_;
}

// ---- The fetch ----

namespace {

NameLookup &lookupSeam()
{
    static NameLookup lookup;
    return lookup;
}

std::chrono::milliseconds &stallLimit()
{
    static std::chrono::milliseconds limit = kGetUrlTimeout;
    return limit;
}

// The addresses the system's resolver gives, IPv6 and IPv4 alike, in the
// order it prefers them.
std::vector<SocketAddress> systemLookup(const std::string &host, uint16_t port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return {};
    std::vector<SocketAddress> addresses;
    for (const addrinfo *a = found; a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        SocketAddress s;
        std::copy_n(reinterpret_cast<const char *>(a->ai_addr), a->ai_addrlen, reinterpret_cast<char *>(&s.address));
        s.length = a->ai_addrlen;
        addresses.push_back(s);
    }
    freeaddrinfo(found);
    return addresses;
}

// What the fetch and its lookup thread share. The thread only holds it and
// posts it back; deliver is the main thread's alone: the fetch empties it
// when it ends, so a lookup that answers late reaches nobody.
struct Lookup {
    std::function<void(std::vector<SocketAddress>)> deliver;
};

// The fetches' home on the main thread, made at the first fetch and never
// freed: each fetch in flight is its child, so that one the process ends
// before (a name server that keeps silent) is still owned, and lookup
// threads post their answers to it, so that a thread whose lookup ends after
// every fetch has gone still posts to a live object.
QObject *fetches()
{
    static QObject *home = new QObject;
    return home;
}

bool fetchable(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("http") && !url.host().isEmpty() && url.port(80) > 0;
}

class Fetch : public QObject {
public:
    explicit Fetch(PageDone done) : QObject(fetches()), done_(std::move(done))
    {
        stall_.setSingleShot(true);
        connect(&stall_, &QTimer::timeout, this, [this] { finish(std::nullopt); });
    }

    // Starts on the address; a fetchable one.
    void start(const QUrl &url)
    {
        url_ = url;
        progress();
        const QString host = url.host(QUrl::FullyEncoded);
        const auto port = static_cast<uint16_t>(url.port(80));

        // GET /path?query with the host as the address names it, the plain
        // User-Agent browsers begin theirs with, so the site serves its
        // ordinary page, and no Accept-Encoding, so the body comes as it is.
        // The connection closes after the answer: nothing else is fetched on
        // it.
        std::string target = url.path(QUrl::FullyEncoded).toStdString();
        if (target.empty())
            target = "/";
        if (url.hasQuery())
            target += "?" + url.query(QUrl::FullyEncoded).toStdString();
        std::string hostField = host.contains(':') ? "[" + host.toStdString() + "]" : host.toStdString();
        if (port != 80)
            hostField += ":" + std::to_string(port);
        request_ = "GET " + target + " HTTP/1.1\r\nHost: " + hostField +
                   "\r\nUser-Agent: Mozilla/5.0\r\nConnection: close\r\n\r\n";

        auto lookup = std::make_shared<Lookup>();
        lookup->deliver = [this](std::vector<SocketAddress> addresses) { found(std::move(addresses)); };
        lookup_ = lookup;
        const NameLookup seam = lookupSeam();
        try {
            std::thread([lookup, seam, host = host.toStdString(), port, receiver = fetches()] {
                std::vector<SocketAddress> addresses = seam ? seam(host, port) : systemLookup(host, port);
                QMetaObject::invokeMethod(
                    receiver,
                    [lookup, addresses = std::move(addresses)]() mutable {
                        if (auto deliver = std::exchange(lookup->deliver, nullptr))
                            deliver(std::move(addresses));
                    },
                    Qt::QueuedConnection);
            }).detach();
        } catch (const std::system_error &) {
            finish(std::nullopt); // no thread to look the name up on
        }
    }

private:
    void progress() { stall_.start(static_cast<int>(stallLimit().count())); }

    void found(std::vector<SocketAddress> addresses)
    {
        progress();
        addresses_ = std::move(addresses);
        next_ = 0;
        connectNext();
    }

    // Connects to the next address found; the fetch fails when none is left.
    void connectNext()
    {
        dropSocket();
        while (next_ < addresses_.size()) {
            const SocketAddress &a = addresses_[next_++];
            const int fd = ::socket(a.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                continue;
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&a.address), a.length) == 0 || errno == EINPROGRESS ||
                errno == EINTR) {
                fd_ = fd;
                readable_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
                writable_ = new QSocketNotifier(fd, QSocketNotifier::Write, this);
                readable_->setEnabled(false);
                connect(readable_, &QSocketNotifier::activated, this, [this] { receive(); });
                connect(writable_, &QSocketNotifier::activated, this, [this] { writable(); });
                return; // writable once connected, or once the connection failed
            }
            ::close(fd);
        }
        finish(std::nullopt);
    }

    void writable()
    {
        if (!connected_) {
            int error = 0;
            socklen_t length = sizeof error;
            if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
                connectNext();
                return;
            }
            connected_ = true;
            progress();
            readable_->setEnabled(true);
        }
        while (sent_ < request_.size()) {
            const ssize_t n = ::send(fd_, request_.data() + sent_, request_.size() - sent_, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (n <= 0) {
                finish(std::nullopt);
                return;
            }
            sent_ += static_cast<size_t>(n);
            progress();
        }
        writable_->setEnabled(false);
    }

    void receive()
    {
        char bytes[16384];
        while (true) {
            const ssize_t n = ::recv(fd_, bytes, sizeof bytes, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (n < 0) {
                finish(std::nullopt);
                return;
            }
            const auto state = n == 0 ? reader_.End() : reader_.Take({bytes, static_cast<size_t>(n)});
            if (state == HttpResponseReader::State::Failed) {
                finish(std::nullopt);
                return;
            }
            if (state == HttpResponseReader::State::Done) {
                answered();
                return;
            }
            progress();
        }
    }

    void answered()
    {
        const int status = reader_.Status();
        if (status >= 200 && status < 300) {
            finish(Page(reader_.TakeBody(), reader_.Header("Content-Type").value_or("")));
            return;
        }
        const auto location = reader_.Header("Location");
        const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        if (!redirect || !location || ++redirects_ > kMaxRedirects) {
            finish(std::nullopt);
            return;
        }
        const QUrl next = url_.resolved(QUrl(QString::fromUtf8(location->data(), static_cast<qsizetype>(location->size()))));
        if (!fetchable(next)) {
            finish(std::nullopt);
            return;
        }
        dropSocket();
        connected_ = false;
        sent_ = 0;
        reader_ = HttpResponseReader();
        start(next);
    }

    // Closes the socket. The notifiers go once the event loop comes round:
    // this may run inside their signal.
    void dropSocket()
    {
        for (QSocketNotifier *n : {readable_, writable_}) {
            if (n) {
                n->setEnabled(false);
                n->disconnect(this);
                n->deleteLater();
            }
        }
        readable_ = writable_ = nullptr;
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        connected_ = false;
    }

    // Ends the fetch, with the page or without: everything is let go before
    // done runs, since done may start another fetch or a nested event loop.
    void finish(std::optional<Page> page)
    {
        if (!done_)
            return;
        stall_.stop();
        dropSocket();
        if (lookup_)
            lookup_->deliver = nullptr;
        lookup_.reset();
        PageDone done = std::exchange(done_, nullptr);
        deleteLater();
        done(std::move(page));
    }

    PageDone done_;
    QUrl url_;
    int redirects_ = 0;
    QTimer stall_;
    std::shared_ptr<Lookup> lookup_;
    std::vector<SocketAddress> addresses_;
    size_t next_ = 0;
    int fd_ = -1;
    QSocketNotifier *readable_ = nullptr;
    QSocketNotifier *writable_ = nullptr;
    bool connected_ = false;
    std::string request_;
    size_t sent_ = 0;
    HttpResponseReader reader_;
};

} // namespace

void FetchHttp(const QUrl &url, PageDone done)
{
    if (!fetchable(url)) {
        done(std::nullopt);
        return;
    }
    (new Fetch(std::move(done)))->start(url);
}

void SetNameLookup(NameLookup lookup) { lookupSeam() = std::move(lookup); }

void SetHttpStallLimit(std::chrono::milliseconds limit)
{
    stallLimit() = limit.count() > 0 ? limit : std::chrono::milliseconds(kGetUrlTimeout);
}

} // namespace runtime
