#pragma once

#include "core/DatabaseFailure.h"
#include "core/ServerClock.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace trevo {

// The data-access object that every window of the programs owns: the two connections and the values a sequence
// of operations hands along. `Class1` (main client), `ClsMain` (reception desk), `SignClass` (sign-in module) and
// `ClsServer` (server console) are this shape.
class DataAccess
{
public:
    // The main client waits 1 ms before its one retry of the clock, the reception desk and the sign-in module 250.
    // Tests fix the server time by handing in a clock (nullptr: the file server's clock beside the database).
    explicit DataAccess(int clockRetryMs = 1, ServerClockSource* clock = nullptr);
    virtual ~DataAccess(); // Class_Terminate
    DataAccess(const DataAccess&) = delete;
    DataAccess& operator=(const DataAccess&) = delete;

    // The opening: "Settings.mdb", then the shared database; true when both are open. When either fails, the
    // rest is skipped and `conection` runs instead.
    virtual bool Class_Initialize();
    // A fresh shared connection; ErrorHand when it cannot be opened. Returns whether it is open.
    virtual bool conection();
    // The opening once more (both connections anew); whether both are open.
    bool AfterDSN();
    // Reads the server clock into ServerTimeDate; whether it could be read (ServerTimeDate is kept when not).
    // Every read goes through it, also readServerTime's and an Act's, so a program that shows the clock's state
    // (the sign-in module's notice) overrides this one.
    virtual bool ServerTime();
    // ServerTime, with its result: nullopt when the clock could not be read.
    std::optional<QDateTime> readServerTime();
    // The server time now, leaving ServerTimeDate as it is; nullopt when the clock cannot be read.
    std::optional<QDateTime> clockNow();
    std::optional<QDateTime> ServerDateTime(const QString& ServerName);
    // What happens when the shared database cannot be opened. The base records the failure (status "Hide");
    // programs add what the user sees.
    virtual void ErrorHand();
    // ErrorHand has run: the program's window stays hidden.
    bool errorHandled() const;

    // Reopening before a write: the opening again; true when the shared connection is open afterwards.
    bool reopen();
    // The shared database and "Settings.mdb", for the windows' reading through core.
    QSqlDatabase connection() const { return cn; }
    QSqlDatabase settingsConnection() const { return cn1; }
    // Why a connection of this object is not open, "Settings.mdb" first; kind None when both are open.
    DatabaseFailure connectionFailure() const;
    // The cause of a failed step: the connection that is not open, else the last failure `watch` saw.
    DatabaseFailure failureSince(const FailureWatch& watch) const;
    // Why the server's clock could not be read.
    DatabaseFailure clockFailure() const;
    // The cause of a failed act: failureSince, else the clock's when its last reading failed; kind None when
    // neither is known.
    DatabaseFailure causeOf(const FailureWatch& watch) const;
    // The sign-out time typed into the missed-sign-out dialog, as shown there.
    const QString& typedSignOutTime() const { return inputtime; }

    QDateTime ServerTimeDate{QDate(1899, 12, 30), QTime(0, 0)}; // the server time last read

    // One act of the user (a click, a menu command) while it lives: the server's clock is read at once, before
    // anything waits for the database, and every ServerTime of the act's operations gives that moment, so that
    // what the act records is when it was asked for, not when another program let go of the database.
    class Act
    {
    public:
        explicit Act(DataAccess& object);
        ~Act();
        Act(const Act&) = delete;
        Act& operator=(const Act&) = delete;

    private:
        DataAccess& m_object;
        bool m_outer;
    };

protected:
    void replaceShared();
    void replaceSettings();

    // The operations of each program's data-access class work on these by the product's names.
    QSqlDatabase cn;   // the shared database, through the data source `Vrq`
    QSqlDatabase cn1;  // "Settings.mdb" in the program's folder
    QString inputtime; // the sign-out time typed into the missed-sign-out dialog
    QString h;         // the permission word the logins and sign-ins set; kept by its name, nothing reads it
    // Got, read only: the sign-in module's and the desk's classes name it GotTime.
    const bool& got() const { return Got; }

private:
    bool Got = false; // the last opening or clock read of this object succeeded
    QString status;   // "Hide" once ErrorHand ran
    int m_clockRetryMs;
    ServerClockSource* m_clock;
    bool m_inAct = false; // an Act holds the clock's reading
    bool m_actGot = false;
    QDateTime m_actTime;
};

// A window's data-access object: created, and opened, at first use; released when the window lets it go.
template <class T> class DataObject
{
public:
    template <class... Args> T& get(Args&&... args)
    {
        if (!m_object) {
            m_object = std::make_unique<T>(std::forward<Args>(args)...);
            m_object->Class_Initialize();
        }
        return *m_object;
    }
    bool exists() const { return m_object != nullptr; }
    void release() { m_object.reset(); }

private:
    std::unique_ptr<T> m_object;
};

} // namespace trevo
