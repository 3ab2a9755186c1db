#pragma once

#include "client/requests/RequestWindow.h"

#include <memory>

namespace Ui {
class Form2;
}

namespace trevo::client {

// "Request for Leave": the employee asks for one or more whole days of leave.
class Form2 : public RequestWindow
{
    Q_OBJECT
public:
    Form2(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~Form2() override;

private slots:
    void on_Command1_clicked();
    void on_Command2_clicked();
    void on_CmdHelp_clicked();

private:
    bool checked(const QDateTime& serverNow);

    std::unique_ptr<Ui::Form2> m_ui;
    // The server's date and time read at load: the 7-day and 90-day limits are measured from it.
    std::optional<QDateTime> m_serverTime;
};

} // namespace trevo::client
