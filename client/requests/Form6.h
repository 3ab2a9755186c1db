#pragma once

#include "client/requests/LeaveDecisionWindow.h"

#include <memory>

namespace Ui {
class Form6;
}

namespace trevo::client {

// "Pending Leave Applications": the administrator approves, declines or discusses a leave application, whose dates
// he may move.
class Form6 : public LeaveDecisionWindow
{
    Q_OBJECT
public:
    Form6(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~Form6() override;

private:
    std::unique_ptr<Ui::Form6> m_ui;
};

} // namespace trevo::client
