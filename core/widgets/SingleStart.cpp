/*
 * Claims the single instance; when refused with a reason, that reason is shown in a critical box
 * under the program's title.
 */
#include "core/widgets/SingleStart.h"

#include "core/platform/SingleInstance.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"

namespace trevo {

bool claimSingleInstance(SingleInstance& instance)
{
    if (instance.claim())
        return true;
    if (!instance.refusal().isEmpty())
        messageBox(QStringLiteral("%1 cannot start.\n%2").arg(programTitle(), instance.refusal()), MsgButtons::Ok,
                   MsgIcon::Critical, programTitle());
    return false;
}

} // namespace trevo
