#pragma once

#include "core/DataAccess.h"
#include "core/Permission.h"

#include "core/widgets/ChildDialog.h"

class QComboBox;

namespace trevo::client {

class Class1;
class Forms;

// A dialog of the user administration inside the main frame. It holds its own data-access object and the id of
// the administrator who opened it.
class AdminWindow : public ChildDialog
{
    Q_OBJECT
public:
    AdminWindow(Forms& forms, int administratorId, QWidget* parent = nullptr);
    ~AdminWindow() override;

    bool Load() override = 0;

protected:
    // The window's data-access object, created (and opened) at first use.
    Class1& data();
    // Whether the administrator who opened the window still is one (he is told when not).
    bool administratorStill();
    int administratorId() const { return m_administratorId; }
    // The administrator as the writes check him.
    trevo::Actor administrator() const { return {m_administratorId, trevo::Right::Administration}; }
    // A write refused because he is no longer an active administrator: he is told and the window closes.
    void refuseAdministrator();
    void releaseData() override;

    Forms& m_forms;

private:
    int m_administratorId;
    trevo::DataObject<Class1> m_data;
};

// Whether the logged-in user is still an active administrator, read from his account now; when he is not, or it
// cannot be read, he is told and the administrator window does not open.
bool administratorMayOpen(Class1& data, int empId, QWidget* parent);
// What an administrator window tells an account that is no longer an active administrator's, at its opening and at
// a refused write.
void tellOnlyAdministrators(QWidget* parent);

// A list of names into a combo box, with nothing chosen and no text.
void fillNameList(QComboBox* box, const QStringList& names);

} // namespace trevo::client
