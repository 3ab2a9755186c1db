#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class FrmDSN;
}

namespace trevo {

// "Creating DSN": the user picks the shared database "Attendance.mdb"; the window writes the data source `Vrq`
// and ends the program, which the user then starts again.
class FrmDSN : public QWidget
{
    Q_OBJECT
public:
    explicit FrmDSN(QWidget* parent = nullptr);
    ~FrmDSN() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The file dialog; returns the chosen file, empty when the dialog was cancelled.
    virtual QString chooseDatabaseFile();

private slots:
    void on_cmdBrows_clicked();
    void on_cmdDSN_clicked();
    void on_CmdCancel_clicked();
    void on_CmdHelp_clicked();

private:
    void mysystemdirectory();

    std::unique_ptr<Ui::FrmDSN> m_ui;
    QString m_driver; // the installed ODBC driver the entry names
};

} // namespace trevo
