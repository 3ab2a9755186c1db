// The operations of the requests.
#include "client/shell/Class1.h"

#include "client/shell/Forms.h"
#include "client/shell/MDIForm1.h"

#include "core/Requests.h"

namespace trevo::client {

trevo::WriteOutcome Class1::SendApplication(const trevo::LeaveRequest& request)
{
    return reopen() ? trevo::sendLeave(cn, request) : trevo::WriteOutcome::Failed;
}

trevo::WriteOutcome Class1::SendApplication1(const trevo::ShortLeaveRequest& request)
{
    return reopen() ? trevo::sendShortLeave(cn, request) : trevo::WriteOutcome::Failed;
}

// Read on the caller's connection as it is. When a table cannot be read the commands keep the state they had; without
// the main window there are no commands to set.
void Class1::Appendings()
{
    MDIForm1* main = m_forms.loadedMain();
    if (!main)
        return;
    const std::optional<trevo::OpenRequests> open = trevo::findOpenRequests(cn);
    if (!open)
        return;
    main->setPendingCommands(open->leave, open->correction, open->shortLeave);
}

} // namespace trevo::client
