// The tests' web server: the thread it serves on, the answers it sends (dribbled or whole), and
// the responses and certificate tests build on.
#include "web_server.h"

#include <QEventLoop>
#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>


struct WebServer::Shared {
    Script script;
    mutable std::mutex mutex;
    std::vector<QByteArray> requests;
    std::atomic<int> connections{0};
};

namespace {

QByteArray readFile(const char *name)
{
    QFile f(QStringLiteral(SOURCE_DIR "/tests/support/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sends what the script answered, then closes; a dribbled response's body
// goes out one byte per tick.
void answer(QTcpSocket *socket, const Response &response)
{
    if (response.silent)
        return;
    if (response.dribble.count() == 0) {
        socket->write(response.bytes);
        socket->disconnectFromHost();
        return;
    }
    auto *tick = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(response.bytes.indexOf("\r\n\r\n") + 4);
    socket->write(response.bytes.left(*sent));
    QObject::connect(tick, &QTimer::timeout, socket, [socket, tick, sent, bytes = response.bytes] {
        if (*sent >= bytes.size()) {
            tick->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(bytes.mid((*sent)++, 1));
    });
    tick->start(response.dribble);
}

void serve(const std::shared_ptr<WebServer::Shared> &shared, QTcpSocket *socket)
{
    ++shared->connections;
    QObject::connect(socket, &QObject::destroyed, [shared] { --shared->connections; });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto head = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [shared, socket, head] {
        const bool answered = head->contains("\r\n\r\n");
        *head += socket->readAll();
        if (answered || !head->contains("\r\n\r\n"))
            return;
        {
            std::lock_guard lock(shared->mutex);
            shared->requests.push_back(*head);
        }
        answer(socket, shared->script(*head));
    });
}

} // namespace

Response Ok(const QByteArray &body, const QByteArray &contentType)
{
    return {"HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body};
}

Response Redirect(const QByteArray &location, int status)
{
    return {"HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nLocation: " + location +
            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
}

QSslCertificate TestCertificate() { return QSslCertificate(readFile("tls_certificate.pem")); }

WebServer::WebServer(Script script, Transport transport)
    : shared_(std::make_shared<Shared>()), transport_(transport), connections_(shared_->connections)
{
    shared_->script = std::move(script);
    thread_ = new QThread;
    thread_->start();
    home_ = new QObject;
    home_->moveToThread(thread_);
    QMetaObject::invokeMethod(
        home_,
        [this, shared = shared_] {
            QTcpServer *server = nullptr;
            if (transport_ == Transport::Tls) {
                auto *tls = new QSslServer(home_);
                QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
                configuration.setLocalCertificate(TestCertificate());
                configuration.setPrivateKey(QSslKey(readFile("tls_key.pem"), QSsl::Ec));
                configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
                tls->setSslConfiguration(configuration);
                server = tls;
            } else {
                server = new QTcpServer(home_);
            }
            QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [server, shared] {
                while (QTcpSocket *socket = server->nextPendingConnection())
                    serve(shared, socket);
            });
            server->listen(QHostAddress::LocalHost);
            port_ = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

WebServer::~WebServer()
{
    QMetaObject::invokeMethod(home_, [home = home_] { delete home; }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete thread_;
}

QByteArray WebServer::Url(const QByteArray &path) const
{
    return (transport_ == Transport::Tls ? "https" : "http") + QByteArrayLiteral("://127.0.0.1:") +
           QByteArray::number(port_) + path;
}

std::vector<QByteArray> WebServer::Requests() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->requests;
}
