#pragma once

#include "core/DatabaseFailure.h"

class QWidget;

namespace trevo::client {

// The messages of a failed step that the main client's windows share, over `parent` (none: the active window).
// The lost-connection message, or what really failed (a busy or damaged database) when `failure` says so.
void lostConnection(QWidget* parent = nullptr, const trevo::DatabaseFailure& failure = {});
// The server's clock could not be read, so nothing was done.
void clockUnread(QWidget* parent = nullptr);

} // namespace trevo::client
