/*
 * Gives the administrator dialogs a data-access object made on first use, a check that the opener
 * is still an active administrator, and a refusal path that tells him and unloads the window. The
 * free function administratorMayOpen makes the same check for windows outside this base class.
 * fillNameList resets a combo box to a list with nothing chosen.
 */
#include "client/admin/AdminWindow.h"

#include "client/shell/Class1.h"

#include "core/widgets/MessageBox.h"
#include "core/Permission.h"

#include <QComboBox>

namespace trevo::client {

AdminWindow::AdminWindow(Forms& forms, int administratorId, QWidget* parent)
    : ChildDialog(parent), m_forms(forms), m_administratorId(administratorId)
{
}

AdminWindow::~AdminWindow() = default;

Class1& AdminWindow::data()
{
    // m_data builds the object from m_forms on the first call and returns the same one after,
    // until releaseData.
    return m_data.get(m_forms);
}

bool AdminWindow::administratorStill()
{
    return administratorMayOpen(data(), m_administratorId, this);
}

void AdminWindow::refuseAdministrator()
{
    // The message comes before unload, so it is shown while the window still exists.
    tellOnlyAdministrators(this);
    unload();
}

void AdminWindow::releaseData()
{
    m_data.release();
}

bool administratorMayOpen(Class1& data, int empId, QWidget* parent)
{
    if (!data.connection().isOpen())
        return false; // the connection's own failure has been told
    // The account is read only on an open connection; a false answer here always brings the
    // message.
    if (!trevo::isActiveAdministrator(data.connection(), empId)) {
        tellOnlyAdministrators(parent);
        return false;
    }
    return true;
}

void tellOnlyAdministrators(QWidget* parent)
{
    trevo::messageBox(QStringLiteral("Only an active administrator can use this window. Please contact your local "
                                     "administrator."),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation, trevo::kTitle, parent);
}

void fillNameList(QComboBox* box, const QStringList& names)
{
    box->clear();
    box->addItems(names);
    // Index -1 leaves no item chosen; clearEditText also empties the typed text of an editable
    // box.
    box->setCurrentIndex(-1);
    box->clearEditText();
}

} // namespace trevo::client
