#pragma once

#include "ServerClock.h"

#include <QDateTime>

#include <optional>

// A server clock fixed by the test: every read gives `now`, and fails while `now` is empty.
struct FixedServerClock : trevo::ServerClockSource
{
    FixedServerClock() = default;
    explicit FixedServerClock(std::optional<QDateTime> time) : now(std::move(time)) {}
    std::optional<QDateTime> read() override { return now; }

    std::optional<QDateTime> now;
};
