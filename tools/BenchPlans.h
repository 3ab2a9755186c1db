#pragma once

#include <QSqlDatabase>
#include <QStringList>

#include <functional>

namespace trevo {

// The query plan lines of every statement that `step` runs (through execBound) that walk a whole table or index,
// explained on `db`; a statement that cannot be explained is listed too.
QStringList wholeTableScans(QSqlDatabase db, const std::function<void()>& step);

} // namespace trevo
