#pragma once

#include <QList>
#include <QString>

namespace trevo::server {

// What the gate operations show on the console: the status, the Connect and Disconnect commands, the tray icon,
// the connected-time clock and the user count. The console window and the tray menu each show their part; the
// data-access objects write through this interface and never touch a control themselves.
class ConsoleState
{
public:
    virtual ~ConsoleState() = default;

    // "Connected" or "Disconnected": status text, Connect and Disconnect (buttons and tray items), tray icon.
    virtual void showConnected(bool connected) = 0;
    virtual void showUsersNo(const QString& text) { Q_UNUSED(text) }
    virtual void showDuration(const QString& text) { Q_UNUSED(text) }
    // The connected-time clock: started from zero when it is stopped; left counting when it runs.
    virtual void startClock() {}
    virtual void stopClock() {}
    // The gate cycle, every 10 seconds.
    virtual void setGateCycle(bool on) { Q_UNUSED(on) }
    // The operator picks the database in the data-source window, shown modally.
    virtual void askForDataSource() {}
    // The outcome of a gate cycle: empty when the gate was opened and the users counted, else why it failed.
    virtual void showGateCycle(const QString& failure) { Q_UNUSED(failure) }
    // The gate was closed on purpose: no failure stands any more, and none is to be told.
    virtual void clearGateFailure() {}
};

// Every part of the console at once.
class ConsoleStates : public ConsoleState
{
public:
    void add(ConsoleState* state) { m_states.append(state); }

    void showConnected(bool connected) override;
    void showUsersNo(const QString& text) override;
    void showDuration(const QString& text) override;
    void startClock() override;
    void stopClock() override;
    void setGateCycle(bool on) override;
    void askForDataSource() override;
    void showGateCycle(const QString& failure) override;
    void clearGateFailure() override;

private:
    QList<ConsoleState*> m_states;
};

} // namespace trevo::server
