#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace trevo {

// One running instance of a program per user. A second start asks the first to come to the front
// (it sends "+") and then ends. Another program may ask a running instance to close (it sends "close").
//
// The lock and the channel live in a folder only the user can write: the session's runtime folder
// (XDG_RUNTIME_DIR), else a private folder in his home. A shared folder such as /tmp would let another account
// take the names first and keep the program from starting.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString& program, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True for the first instance, which from then on listens for later starts. False when another instance
    // runs (it has then been asked to come to the front), or when the start is refused for another reason, which
    // refusal() then gives.
    bool claim();
    // Why the last claim was refused, for the user; empty when it succeeded or when another instance answered.
    QString refusal() const { return m_refusal; }

    // Asks the running instance of `program` of this user to close. True when it took the request; false when
    // none runs or it did not answer.
    static bool requestClose(const QString& program);

    // The folder that holds the locks and channels of this user's programs; empty (with `why` set) when there
    // is none that only he can write.
    static QString privateFolder(QString* why = nullptr);

signals:
    void activationRequested();
    void closeRequested();

private:
    QString m_program;
    QString m_refusal;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace trevo
