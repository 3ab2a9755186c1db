#include "core/platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace trevo {

namespace {
// Whether `path` is a folder of this user that no other account can write into; `why` says what is wrong.
bool onlyMine(const QString& path, QString* why)
{
    struct stat info = {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0) {
        *why = QStringLiteral("The folder \"%1\" is missing.").arg(path);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        *why = QStringLiteral("\"%1\" is not a folder.").arg(path);
        return false;
    }
    if (info.st_uid != geteuid()) {
        *why = QStringLiteral("The folder \"%1\" belongs to another account.").arg(path);
        return false;
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        *why = QStringLiteral("Other accounts can write into the folder \"%1\".").arg(path);
        return false;
    }
    return true;
}

// The folder in the home, for sessions without a runtime folder: it may be shared by several machines, so the
// names in it carry the machine's.
QString homeFolder()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache))
        cache = QDir::home().filePath(QStringLiteral(".cache"));
    return QDir(cache).filePath(QStringLiteral("varnel-trevo"));
}

// The lock and the channel of `program`, without their endings; empty when there is no private folder.
QString channelPath(const QString& program, QString* why = nullptr)
{
    const QString folder = SingleInstance::privateFolder(why);
    if (folder.isEmpty())
        return QString();
    // The runtime folder is the session's, shared with other applications; the home's is ours alone.
    const QString name = folder == homeFolder() ? program + QLatin1Char('-') + QSysInfo::machineHostName()
                                                : QStringLiteral("varnel-trevo-") + program;
    return QDir(folder).filePath(name);
}

QString socketPath(const QString& channel)
{
    return channel + QStringLiteral(".socket");
}

// Sends one request to the running instance and waits for its answer.
bool send(const QString& channel, const QByteArray& request)
{
    if (channel.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath(channel));
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(request);
    socket.waitForBytesWritten(1000);
    const bool answered = socket.waitForReadyRead(1000) && socket.readAll() == "ok";
    socket.disconnectFromServer();
    return answered;
}
} // namespace

SingleInstance::SingleInstance(const QString& program, QObject* parent) : QObject(parent), m_program(program) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::privateFolder(QString* why)
{
    QString runtimeWrong;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && onlyMine(runtime, &runtimeWrong))
        return runtime;
    if (runtime.isEmpty())
        runtimeWrong = QStringLiteral("The session has no runtime folder (XDG_RUNTIME_DIR).");
    else if (!QDir::isAbsolutePath(runtime))
        runtimeWrong = QStringLiteral("The session's runtime folder \"%1\" is no full path.").arg(runtime);

    const QString home = homeFolder();
    QDir().mkpath(QFileInfo(home).path());
    ::mkdir(QFile::encodeName(home).constData(), 0700); // an existing one is judged below like a new one
    QString homeWrong;
    if (onlyMine(home, &homeWrong))
        return home;
    if (why)
        *why = runtimeWrong + QLatin1Char('\n') + homeWrong;
    return QString();
}

bool SingleInstance::requestClose(const QString& program)
{
    return send(channelPath(program), "close");
}

bool SingleInstance::claim()
{
    m_refusal.clear();
    QString why;
    const QString channel = channelPath(m_program, &why);
    if (channel.isEmpty()) {
        m_refusal = QStringLiteral("There is no folder that only you can write, for the lock that keeps the program "
                                   "from running twice:\n") +
                    why;
        return false;
    }
    const QString lockPath = channel + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(lockPath);
    m_lock->setStaleLockTime(0); // held while its program lives; a crashed one's is taken over
    if (!m_lock->tryLock(100)) {
        if (m_lock->error() != QLockFile::LockFailedError) {
            m_refusal = QStringLiteral("The lock file \"%1\" cannot be created.").arg(lockPath);
            return false;
        }
        if (send(channel, "+")) // the first instance answers once it has come to the front
            return false;
        qint64 pid = 0;
        QString host;
        QString application;
        m_lock->getLockInfo(&pid, &host, &application);
        m_refusal = QStringLiteral("The program is running already (process %1), but it does not answer.\nWait a "
                                   "moment and start it again, or end that process.")
                        .arg(pid);
        return false;
    }
    const QString socket = socketPath(channel);
    QLocalServer::removeServer(socket); // a socket left by a crashed instance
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
                    client->write("ok"); // before the window comes up, which may take the loop a while
                    client->flush();
                    emit activationRequested();
                }
            });
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        }
    });
    if (!m_server->listen(socket))
        qWarning("later starts cannot reach this one: %s", qPrintable(m_server->errorString()));
    return true;
}

} // namespace trevo
