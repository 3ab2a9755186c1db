#pragma once

#include "core/widgets/ChildDialog.h"

#include <functional>
#include <memory>

namespace Ui {
class Form4;
}
namespace trevo {

class DataAccess;

// "Change Password": a user changes his own password. The window owns a data-access object of its program,
// made by `makeData` at first use.
class Form4 : public ChildDialog
{
    Q_OBJECT
public:
    using DataFactory = std::function<std::unique_ptr<trevo::DataAccess>()>;

    Form4(const QString& userId, const QString& fullName, DataFactory makeData, QWidget* parent = nullptr);
    ~Form4() override;

    // Checks the old password and the confirmation, stores the new password and says how it went.
    void Changepassword();

protected:
    void showEvent(QShowEvent* event) override;
    void releaseData() override;

private slots:
    void on_Command1_clicked();
    void on_Command2_clicked();

private:
    trevo::DataAccess& data();

    std::unique_ptr<Ui::Form4> m_ui;
    DataFactory m_makeData;
    std::unique_ptr<trevo::DataAccess> m_data;
};

} // namespace trevo
