#pragma once

#include "core/ServerClock.h"

#include <QDateTime>

#include <optional>

// A server clock fixed by the test: every read gives `now`, and fails while `now` is empty. The fixture owns the
// one the tests use (Fixture::clock); a clock of one's own changes nothing until it is handed to an object.
struct FixedServerClock : trevo::ServerClockSource
{
    std::optional<QDateTime> read() override { return now; }

    std::optional<QDateTime> now;
};
