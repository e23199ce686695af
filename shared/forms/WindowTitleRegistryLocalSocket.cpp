#include "WindowTitleRegistry.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <map>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pelrida {

namespace {

constexpr int ConnectTimeoutMs = 1000;
const QByteArray QuitRequest = QByteArrayLiteral("quit\n");

// The folder when it is a real folder (no link) of this user that no one else can open; it is
// created so if it is missing.
bool privateFolder(const std::string &dir)
{
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st
    {
    };
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// The socket of a title: a hash names it, so any title makes a short, plain file name.
std::string socketPath(const std::string &title)
{
    const std::string dir = windowRegistryDir();
    if (dir.empty())
        return {};
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(title), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return dir + "/w-" + hash.toStdString();
}

} // namespace

std::string windowRegistryDir()
{
    // A socket path must fit the address structure; a longer folder is not used.
    constexpr std::size_t longest = sizeof(sockaddr_un::sun_path) - 40;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        const std::string dir = std::string(runtime) + "/pelmaro-windows";
        if (dir.size() <= longest && privateFolder(dir))
            return dir;
    }
    const char *tmp = std::getenv("TMPDIR");
    std::string base = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
    std::string dir = base + "/pelmaro-windows-" + std::to_string(::geteuid());
    if (dir.size() > longest)
        dir = "/tmp/pelmaro-windows-" + std::to_string(::geteuid());
    return privateFolder(dir) ? dir : std::string();
}

bool PostQuitToWindow(const std::string &title)
{
    const std::string path = socketPath(title);
    if (path.empty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path), QIODevice::WriteOnly);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(QuitRequest);
    const bool sent = socket.waitForBytesWritten(ConnectTimeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(ConnectTimeoutMs);
    return sent;
}

struct WindowTitleRegistry::Impl
{
    std::function<void()> onQuit;
    std::map<std::string, std::unique_ptr<QLocalServer>> held;

    std::unique_ptr<QLocalServer> listen(const std::string &title)
    {
        const std::string path = socketPath(title);
        if (path.empty())
            return nullptr;
        const QString name = QString::fromStdString(path);
        // listen() would take the name over from a live program; only a dead one's socket is
        // removed.
        {
            QLocalSocket probe;
            probe.connectToServer(name);
            if (probe.waitForConnected(ConnectTimeoutMs / 4))
                return nullptr;
        }
        QLocalServer::removeServer(name);
        auto server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server->listen(name))
            return nullptr;
        QLocalServer *raw = server.get();
        QObject::connect(raw, &QLocalServer::newConnection, raw, [this, raw] {
            while (QLocalSocket *client = raw->nextPendingConnection()) {
                // One request per connection, exactly "quit" and a line feed; anything else ends
                // the connection. It may be read only when the sender has gone already.
                const auto read = [this, client] {
                    if (client->state() != QLocalSocket::ConnectedState && client->bytesAvailable() == 0)
                        return;
                    const QByteArray start = client->peek(QuitRequest.size());
                    if (!QuitRequest.startsWith(start)) {
                        client->abort();
                    } else if (start == QuitRequest) {
                        client->read(QuitRequest.size());
                        client->abort();
                        if (onQuit)
                            onQuit();
                    }
                };
                QObject::connect(client, &QLocalSocket::readyRead, client, read);
                QObject::connect(client, &QLocalSocket::disconnected, client, [client, read] {
                    read();
                    client->deleteLater();
                });
            }
        });
        return server;
    }
};

WindowTitleRegistry::WindowTitleRegistry(std::function<void()> onQuit) : impl_(std::make_unique<Impl>())
{
    impl_->onQuit = std::move(onQuit);
}

WindowTitleRegistry::~WindowTitleRegistry() = default;

void WindowTitleRegistry::SetTitles(const std::vector<std::string> &titles)
{
    std::map<std::string, std::unique_ptr<QLocalServer>> next;
    for (const std::string &title : titles) {
        if (title.empty() || next.count(title) != 0)
            continue;
        if (auto found = impl_->held.find(title); found != impl_->held.end()) {
            next.emplace(title, std::move(found->second));
            impl_->held.erase(found);
        } else if (auto server = impl_->listen(title)) {
            next.emplace(title, std::move(server));
        }
    }
    // What is left is no longer borne; closing the servers removes their sockets.
    impl_->held = std::move(next);
}

std::vector<std::string> WindowTitleRegistry::HeldTitles() const
{
    std::vector<std::string> titles;
    for (const auto &entry : impl_->held)
        titles.push_back(entry.first);
    return titles;
}

} // namespace pelrida
