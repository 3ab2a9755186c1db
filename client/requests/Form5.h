#pragma once

#include "client/requests/RequestWindow.h"

#include <memory>

namespace Ui {
class Form5;
}

namespace trevo::client {

// "Request for Short Leave": the employee asks for a few hours of one day.
class Form5 : public RequestWindow
{
    Q_OBJECT
public:
    Form5(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~Form5() override;

private slots:
    void on_Command1_clicked();
    void on_Command2_clicked();
    void on_CmdHelp_clicked();

private:
    std::unique_ptr<Ui::Form5> m_ui;
};

} // namespace trevo::client
