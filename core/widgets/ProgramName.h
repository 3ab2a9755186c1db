#pragma once

#include <QString>

namespace trevo {

// Names the running program at its start. No display name is set: Qt would append it to every window's title
// ("Creating DSN — Varnel Trevo"), and each title must be exactly its window's caption. `title` is the program's
// title, which message boxes without a title of their own show; the name when none is given.
void nameProgram(const QString& name, const QString& title = {});

// The title of a box that has none of its own.
QString programTitle();

} // namespace trevo
