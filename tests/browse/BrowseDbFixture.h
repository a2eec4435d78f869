/*
 * Each test gets a main database of the embedded engine in a temporary program folder, plus
 * helpers to write rows and read them back. SetUp loads the settings and connects. Sql runs a
 * statement on the connection's main transaction and commits it. Rows reads through a transaction
 * of its own, so it sees only what has been committed. Measurement and Device insert their rows
 * through Sql.
 */
#pragma once

#include "../database/FakeDbUi.h"
#include "TestProgramFolder.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/fb/FbStatement.h"
#include "settings/TNastaveni.h"

#include <QStringList>
#include <gtest/gtest.h>

// A fresh main database of the embedded engine in a temporary program folder.
class BrowseDbFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.Load();
        // A fatal failure here stops the test before its body runs.
        ASSERT_TRUE(connection.ConnectToDatabase(false));
    }

    // Statements with positional values, committed.
    void Sql(const QString& sql, const QVariantList& values = {})
    {
        TFbTransaction& transaction = connection.ibtrHlavni;
        TFbStatement statement(transaction, sql);
        const QStringList names = statement.ParamNames();
        // The i-th value goes to the i-th name that ParamNames lists, so the values must not
        // outnumber the names. For example, Measurement's insert with :id, :nazev, :datum takes {
        // id, name, date }.
        for (int i = 0; i < values.size(); ++i)
            statement.SetParam(names.at(i), values.at(i));
        statement.Execute();
        // Each statement is committed at once, so the separate reader in Rows can see its row.
        CommitWork(&transaction, false);
    }

    // Committed rows, seen from outside, each as "a|b|c".
    QStringList Rows(const QString& sql)
    {
        // A read-committed, no-wait transaction on the database attachment, apart from ibtrHlavni.
        TFbTransaction reader(connection.ibdTovrelDb, TFbTransactionKind::ReadCommittedNoWait);
        reader.Start();
        QStringList rows;
        TFbStatement query(reader, sql);
        query.Execute();
        while (query.Fetch()) {
            QStringList values;
            for (int i = 0; i < query.FieldCount(); ++i)
                values << query.Value(i).toString();
            rows << values.join(u'|');
        }
        return rows;
    }

    qint64 DataVersion()
    {
        // QStringList::value(0) gives an empty string when no row exists, and toLongLong of that
        // is 0, so a missing entry reads as version 0.
        return Rows("SELECT hodnota FROM db_information WHERE nazev = 'DB_IMPORT_VERZE'")
            .value(0)
            .toLongLong();
    }

    // A measurement with its id.
    void Measurement(qint64 id, const QString& name, const QString& date = "2024-05-01")
    {
        Sql("INSERT INTO mereni (id, nazev, datum, pocitac) VALUES (:id, :nazev, :datum, 'PC')",
            { id, name, QDate::fromString(date, Qt::ISODate) });
    }

    // A device row with observations and one point with one spectrum.
    void Device(qint64 id, qint64 measurement, const QString& mac, int freq = 2412, int observations = 0)
    {
        // Fixed readings for every device: ref_id -1, and azimut -1000, which DeviceAzimuthText
        // shows as "?".
        Sql("INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid, last_radioname, "
            "last_freq, "
            "last_level, last_noise, last_snr, azimut, last_long, last_lat, last_long_char, last_lat_char) "
            "VALUES "
            "(:id, -1, :m, :mac, 'A', :ssid, 'radio', :freq, -60, -95, 35, -1000, 14.5, 50.25, 'E', 'N')",
            { id, measurement, mac, QStringLiteral("ssid-%1").arg(id), freq });
        for (int i = 0; i < observations; ++i)
            Sql("INSERT INTO zaznamy (mac_id, z_level) VALUES (:mac_id, -70)", { id });
        // The point takes the device's id as its own, and the spectrum row points to that same id.
        Sql("INSERT INTO body (id, mac_id, mereni_id) VALUES (:id, :mac, :m)", { id, id, measurement });
        Sql("INSERT INTO spectrum (mb_id) VALUES (:mb)", { id });
    }

    TestProgramFolder home;
    TNastaveni settings;
    FakeDbUi ui;
    // Members are built in declaration order, so settings and ui exist before the connection binds
    // to them.
    TDbConnection connection { settings, ui };
};
