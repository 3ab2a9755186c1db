#pragma once

#include <QDate>
#include <QDialog>
#include <QTime>

#include <memory>
#include <optional>

namespace Ui {
class Form21;
}

namespace trevo {

// The missed-sign-out dialog: asks for the sign-out time of a day left open on an earlier date. It is kept for
// the whole run and keeps its choices for its next use.
class Form21 : public QDialog
{
    Q_OBJECT
public:
    explicit Form21(QWidget* parent = nullptr);
    ~Form21() override;

    // The user's name above the question (the sign-in module's copy shows it; empty and hidden otherwise).
    void setUserName(const QString& fullName);

    // Shows the dialog modal for the day begun at `taponDate` `taponTime`. Returns the chosen sign-out time, or
    // nothing when the user chose to leave the program (the program has then been asked to end).
    std::optional<QTime> ask(const QDate& taponDate, const QTime& taponTime);

    // The chosen time as the dialog writes it, for example "5:30:00 PM".
    QString Ltime() const;

protected:
    // Whether the dialog keeps the window's Close command (the main client's takes it away).
    enum class CloseCommand { Removed, Kept };
    Form21(CloseCommand close, QWidget* parent);

    void keyPressEvent(QKeyEvent* event) override; // Esc presses Cancel
    void reject() override;                        // closing the dialog is Cancel too
    // Cancel, confirmed: the program ends.
    virtual void leaveProgram();

private slots:
    void on_Cmdok_clicked();
    void on_Cmdcancel_clicked();

private:
    std::unique_ptr<Ui::Form21> m_ui;
    QTime m_taponTime;
    QTime m_chosen;
};

} // namespace trevo
