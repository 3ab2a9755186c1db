#pragma once

#include <functional>

namespace trevo {

// Marks a span in which the program may wait for another program's lock on the database (taking the write lock,
// committing), so that the user sees a busy program rather than a frozen one. Core only marks the span; the
// windows' library says how it shows (a busy cursor). Spans may nest.
class BusyWhileWaiting
{
public:
    BusyWhileWaiting();
    ~BusyWhileWaiting();
    BusyWhileWaiting(const BusyWhileWaiting&) = delete;
    BusyWhileWaiting& operator=(const BusyWhileWaiting&) = delete;

    // `show(true)` when the outermost span begins, `show(false)` when it ends.
    static void setShow(std::function<void(bool)> show);
};

} // namespace trevo
