#pragma once

#include "core/widgets/Form21.h"

#include <functional>

namespace trevo::tapon {

// The sign-in module's missed-sign-out dialog: the shared dialog with the user's name above the question. Leaving
// it by Cancel (confirmed) or by its Close command ends the program, the tray icon first.
class FrmAttendMessage : public Form21
{
    Q_OBJECT
public:
    // `removeTrayIcon` runs before the program ends.
    explicit FrmAttendMessage(std::function<void()> removeTrayIcon, QWidget* parent = nullptr);

protected:
    void leaveProgram() override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> m_removeTrayIcon;
};

} // namespace trevo::tapon
