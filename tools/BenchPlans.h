#pragma once

#include <QSqlDatabase>
#include <QStringList>

#include <functional>

namespace trevo {

// The median time of `runs` runs of `step` (at least one), in milliseconds, after one run that warms the caches.
double medianMs(int runs, const std::function<void()>& step);

// The query plan lines of every statement that `step` runs (through execBound) that walk a whole table or index,
// explained on `db`; a statement that cannot be explained is listed too.
QStringList wholeTableScans(QSqlDatabase db, const std::function<void()>& step);

} // namespace trevo
