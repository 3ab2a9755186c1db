#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace trevo {

// One running instance of a program per user. A second start asks the first to come to the front
// (it sends "+") and then ends. Another program may ask a running instance to close (it sends "close").
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString& program, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True for the first instance, which from then on listens for later starts. False when another instance
    // runs; that instance has then been asked to come to the front.
    bool claim();

    // Asks the running instance of `program` of this user to close. True when it took the request; false when
    // none runs or it did not answer.
    static bool requestClose(const QString& program);

signals:
    void activationRequested();
    void closeRequested();

private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace trevo
