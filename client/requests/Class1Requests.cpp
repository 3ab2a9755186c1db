// The operations of the requests.
#include "Class1.h"

#include "Requests.h"

bool Class1::SendApplication(const trevo::LeaveRequest& request)
{
    return reopen() && trevo::sendLeave(cn, request);
}

bool Class1::SendApplication1(const trevo::ShortLeaveRequest& request)
{
    return reopen() && trevo::sendShortLeave(cn, request);
}
