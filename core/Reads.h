#pragma once

#include <QList>

#include <optional>

namespace trevo {

// How a read tells its failure (the cause itself is noted for FailureWatch, DatabaseFailure.h):
// - all or nothing: std::optional<T>, empty when it could not be read;
// - one row where "none" is a normal answer: Lookup<Row>;
// - a listing a window shows as far as it was read: Rows<Row>.
// Acts return an outcome enum (success first, NotAllowed and Failed last), or a result holding one.

// Outer empty: could not be read. Inner empty: there is none.
template <class Row> using Lookup = std::optional<std::optional<Row>>;

template <class Row> struct Rows
{
    QList<Row> rows; // what was read, in the listing's order; when not ok, the rows before the failure
    bool ok = false; // false when the reading stopped on a failure
};

} // namespace trevo
