#include "core/platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace trevo {

namespace {
QString channelName(const QString& program)
{
    return QStringLiteral("varnel-trevo-%1-%2").arg(program).arg(getuid());
}

// Sends one request to the running instance and waits for its answer.
bool send(const QString& name, const QByteArray& request)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(request);
    socket.waitForBytesWritten(1000);
    const bool answered = socket.waitForReadyRead(1000) && socket.readAll() == "ok";
    socket.disconnectFromServer();
    return answered;
}
} // namespace

SingleInstance::SingleInstance(const QString& program, QObject* parent) : QObject(parent), m_name(channelName(program))
{
}

bool SingleInstance::requestClose(const QString& program)
{
    return send(channelName(program), "close");
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    m_lock = std::make_unique<QLockFile>(QDir::temp().filePath(m_name + QStringLiteral(".lock")));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(100)) {
        send(m_name, "+"); // the first instance answers once it has handled the keys
        return false;
    }
    QLocalServer::removeServer(m_name); // a socket left by a crashed instance
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::readyRead, client, [this, client] {
                const QByteArray request = client->readAll();
                if (request == "close") {
                    client->write("ok");
                    client->flush();
                    emit closeRequested();
                } else if (request.contains('+')) {
                    emit activationRequested();
                    client->write("ok");
                }
            });
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        }
    });
    m_server->listen(m_name);
    return true;
}

} // namespace trevo
