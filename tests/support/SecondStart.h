#pragma once

#include "core/platform/SingleInstance.h"

#include <QProcess>
#include <QSignalSpy>
#include <QString>

// Starts `program` a second time beside the instance this test runs: true when that start asked this one to come
// to the front and then ended of itself.
inline bool secondStartActivates(trevo::SingleInstance& instance, const QString& program)
{
    QSignalSpy activated(&instance, &trevo::SingleInstance::activationRequested);
    QProcess second;
    second.start(program, {});
    return activated.wait(10000) && second.waitForFinished(10000) && second.exitStatus() == QProcess::NormalExit &&
           second.exitCode() == 0;
}
