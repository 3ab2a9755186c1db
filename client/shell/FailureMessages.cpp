/*
 * Shows two shared failure messages as critical message boxes with only an OK button, titled
 * kTitle and shown over `parent`.
 */
#include "client/shell/FailureMessages.h"

#include "core/widgets/MessageBox.h"

namespace trevo::client {

void lostConnection(QWidget* parent, const trevo::DatabaseFailure& failure)
{
    // trevo::failureMessage builds the shown text from this fixed wording together with `failure`.
    trevo::messageBox(trevo::failureMessage(QStringLiteral("Varnel Trevo has lost its connection with the server.\n"
                                                           "Please check if your system is connected to the "
                                                           "server/network."),
                                            failure),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, trevo::kTitle, parent);
}

void clockUnread(QWidget* parent)
{
    // Unlike lostConnection, the text is fixed, since no failure is passed in to add a cause.
    trevo::messageBox(QStringLiteral("Varnel Trevo could not read the server's clock.\nPlease try again."),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, trevo::kTitle, parent);
}

} // namespace trevo::client
