#pragma once

#include "client/admin/AdminWindow.h"

#include <memory>

namespace Ui {
class Form12;
}

namespace trevo::client {

// The company's name: shown in the caption, typed anew and saved.
class Form12 : public AdminWindow
{
    Q_OBJECT
public:
    Form12(Forms& forms, int administratorId, QWidget* parent = nullptr);
    ~Form12() override;

    // The caption takes the stored name. False when the logged-in user may not open the window (he has been
    // told); the opener unloads it again.
    bool Load() override;

signals:
    // The name as stored after a save: the dashboard's company label shows it.
    void companyNameSaved(const QString& name);
    // A text for panel 1 of the main window's status bar.
    void hint(const QString& text);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void on_Text1_textChanged(const QString& text);
    void on_Command1_clicked(); // Save
    void on_Command2_clicked(); // Close
    void on_CmdHelp_clicked();

private:
    QString storedName();

    std::unique_ptr<Ui::Form12> m_ui;
};

} // namespace trevo::client
