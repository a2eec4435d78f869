#pragma once

#include "FakeDevicePersistence.h"
#include "TestProgramFolder.h"
#include "core/Cp1250.h"
#include "core/ScanCycle.h"
#include "measurement/ISoundPlayer.h"
#include "measurement/ScanDeviceList.h"
#include "settings/TNastaveni.h"

#include <QStringList>
#include <gtest/gtest.h>

class RecordingSoundPlayer : public ISoundPlayer
{
public:
    void Play(const QString& wavPath) override { Played.append(wavPath); }
    QStringList Played;
};

// A live table with the settings of a first start, a fake database and
// instruments whose values the test sets.
class LiveTableFixture : public ::testing::Test
{
protected:
    LiveTableFixture()
    {
        Settings.Load();
        Table.SetPersistence(&Persistence);
        Table.SetSoundPlayer(&Player);
        Table.SetInstrumentSource([this](std::optional<TMonotonicMs>) { return Instruments; });
    }

    // A prepared line as the built-in parsers write it.
    static QString Line(const QString& online, const QString& attributes, const QString& mac, const QString& ssid,
                        int level, const QString& freq = "5180")
    {
        return "[||]||" + online + "||" + attributes + "||" + mac + "||" + ssid + "||radio||" + freq + "||"
            + QString::number(level) + "||-100||30||";
    }
    // A scan cycle of these lines, stamped with the instruments' latest values.
    static TScanCycle Cycle(const QStringList& lines) { return TScanCycle { lines }; }
    // The same line without its header.
    static QString Body(const QString& line) { return line.mid(6); }

    QString ErrorLog() const { return FromCp1250(Folder.readFile("error_data.log")); }

    TestProgramFolder Folder;
    TNastaveni Settings;
    FakeDevicePersistence Persistence;
    RecordingSoundPlayer Player;
    TInstrumentSnapshot Instruments;
    ScanDeviceList Table { Settings };
};
