#pragma once

#include "client/requests/LeaveDecisionWindow.h"

#include <memory>

namespace Ui {
class Form7;
}

namespace trevo::client {

// "Pending Short Leave Applications": the twin of the leave decisions for a few hours of one day, whose day and
// duration the administrator may change.
class Form7 : public LeaveDecisionWindow
{
    Q_OBJECT
public:
    Form7(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~Form7() override;

private:
    std::unique_ptr<Ui::Form7> m_ui;
};

} // namespace trevo::client
