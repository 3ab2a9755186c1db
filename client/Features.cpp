/*
 * Runs each folder's registration against the main window in one fixed order, requests first,
 * reports last.
 */
#include "client/Features.h"

namespace trevo::client {

void registerFeatures(MDIForm1& frame)
{
    registerRequestCommands(frame);
    registerAdminCommands(frame);
    registerProjectCommands(frame);
    registerProjectViewCommands(frame);
    registerEditingCommands(frame);
    registerReportCommands(frame);
}

} // namespace trevo::client
