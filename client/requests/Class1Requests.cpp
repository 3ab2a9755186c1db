// The operations of the requests.
#include "client/shell/Class1.h"

#include "core/Requests.h"

namespace trevo::client {

trevo::WriteOutcome Class1::SendApplication(const trevo::LeaveRequest& request)
{
    // The link must reopen before anything is sent. If it does not, nothing is sent and the
    // outcome is Failed, as for the short-leave send below.
    return reopen() ? trevo::sendLeave(cn, request) : trevo::WriteOutcome::Failed;
}

trevo::WriteOutcome Class1::SendApplication1(const trevo::ShortLeaveRequest& request)
{
    return reopen() ? trevo::sendShortLeave(cn, request) : trevo::WriteOutcome::Failed;
}

std::optional<trevo::OpenRequests> Class1::Appendings()
{
    // Unlike the two sends, no reopen() comes first: the search runs on cn as it stands.
    return trevo::findOpenRequests(cn);
}

} // namespace trevo::client
