#pragma once

#include <QString>

namespace trevo {

// Names the running program at its start. No display name is set: Qt would append it to every window's title
// ("Creating DSN — Varnel Trevo"), and each title must be exactly its window's caption.
void nameProgram(const QString& name);

} // namespace trevo
