#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QtTest>

// Runs the core tests' second process (core_child.cpp) to its end and returns its line of results.
inline QString runCoreChild(const QStringList& args,
                            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                            int timeoutMs = 60000)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(TREVO_CORE_CHILD), args);
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("timed out");
    }
    const QByteArray err = child.readAllStandardError();
    if (!err.isEmpty())
        qDebug().noquote() << "core_child:" << err;
    return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
}
