#pragma once

#include "core/DataAccess.h"
#include "core/Database.h"
#include "tests/support/Fixture.h"

#include <QDebug>
#include <QSqlError>

#include <memory>

// What the core tests share, as the second base of a test class: a fresh shared database for each test and the
// connection the rules run on (a data-access object's, or a plain one).
class CoreFixture
{
protected:
    Fixture& f = Fixture::instance();
    std::unique_ptr<trevo::DataAccess> data; // openData()
    QSqlDatabase m_cn;                       // openShared()

    ~CoreFixture() { trevo::closeConnection(m_cn); }

    // A fresh shared database and "Settings.mdb"; the connections to the old files are let go first.
    void reset()
    {
        data.reset();
        trevo::closeConnection(m_cn);
        f.reset();
    }

    // A data-access object opened through the data source; `clock` fixes its server time. True when it is open.
    bool openData(trevo::ServerClockSource* clock = nullptr)
    {
        data = std::make_unique<trevo::DataAccess>(1, clock);
        data->Class_Initialize();
        return data->connection().isOpen();
    }

    // A plain connection through the data source. True when it is open.
    bool openShared()
    {
        m_cn = trevo::openSharedDatabase();
        if (!m_cn.isOpen())
            qWarning().noquote() << m_cn.lastError().text();
        return m_cn.isOpen();
    }
};
