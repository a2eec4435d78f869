<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>Language</name>
    <message>
        <source>čeština</source>
        <comment>name</comment>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <location filename="../src/app/MeasName.cpp"/>
        <source>neuloženo</source>
        <translation>not saved</translation>
    </message>
    <message>
        <location filename="../src/app/TCompasSupervisor.cpp"/>
        <source>Nastavení KOMPASU není zadáno!</source>
        <translation>The COMPASS is not set up!</translation>
    </message>
    <message>
        <location filename="../src/app/TCompasSupervisor.cpp"/>
        <source>Zvol nastavení komunikace s KOMPASEM.</source>
        <translation>Choose how to communicate with the COMPASS.</translation>
    </message>
    <message>
        <location filename="../src/app/TCompasSupervisor.cpp"/>
        <source>Při nastavování KOMPASU vlákna došlo k chybě!</source>
        <translation>Setting up the COMPASS thread failed!</translation>
    </message>
    <message>
        <location filename="../src/app/TCompasSupervisor.cpp"/>
        <source>Ukončuji KOMPAS vlákno...</source>
        <translation>Stopping the COMPASS thread...</translation>
    </message>
    <message>
        <location filename="../src/app/TCompasSupervisor.cpp"/>
        <source>Vlákno KOMPASU neexistuje!</source>
        <translation>The COMPASS thread does not exist!</translation>
    </message>
    <message>
        <location filename="../src/app/TCompasSupervisor.cpp"/>
        <source>Při pokusu o znovupřipojení vlákna KOMPASU došlo k neznámé chybě!</source>
        <translation>An unknown error occurred while reconnecting the COMPASS thread!</translation>
    </message>
    <message>
        <location filename="../src/app/TGpsSupervisor.cpp"/>
        <source>Nastavení GPS není zadáno!</source>
        <translation>The GPS is not set up!</translation>
    </message>
    <message>
        <location filename="../src/app/TGpsSupervisor.cpp"/>
        <source>Zvol nastavení komunikace s GPS přijímačem.</source>
        <translation>Choose how to communicate with the GPS receiver.</translation>
    </message>
    <message>
        <location filename="../src/app/TGpsSupervisor.cpp"/>
        <source>Při nastavování GPS vlákna došlo k chybě!</source>
        <translation>Setting up the GPS thread failed!</translation>
    </message>
    <message>
        <location filename="../src/app/TGpsSupervisor.cpp"/>
        <source>Ukončuji GPS vlákno...</source>
        <translation>Stopping the GPS thread...</translation>
    </message>
    <message>
        <location filename="../src/app/TGpsSupervisor.cpp"/>
        <source>GPS vlákno neexistuje!</source>
        <translation>The GPS thread does not exist!</translation>
    </message>
    <message>
        <location filename="../src/app/TGpsSupervisor.cpp"/>
        <source>Při pokusu o znovupřipojení GPS vlákno došlo k neznámé chybě!</source>
        <translation>An unknown error occurred while reconnecting the GPS thread!</translation>
    </message>
    <message>
        <location filename="../src/app/TInstrumentSupervisor.cpp"/>
        <source>Restartuj aplikaci.</source>
        <translation>Restart the application.</translation>
    </message>
    <message>
        <location filename="../src/app/TInstrumentSupervisor.cpp"/>
        <source>žádná data</source>
        <translation>no data</translation>
    </message>
    <message>
        <location filename="../src/app/TInstrumentSupervisor.cpp"/>
        <source>zpožděno %d s</source>
        <translation>delayed %d s</translation>
    </message>
    <message>
        <location filename="../src/recording/TGpsSupervisor.cpp"/>
        <source>gpsd neběží</source>
        <translation>gpsd is not running</translation>
    </message>
    <message>
        <location filename="../src/recording/TGpsSupervisor.cpp"/>
        <source>počítač s gpsd nenalezen</source>
        <translation>gpsd host not found</translation>
    </message>
    <message>
        <location filename="../src/recording/TGpsSupervisor.cpp"/>
        <source>gpsd neodpovídá</source>
        <translation>gpsd does not answer</translation>
    </message>
    <message>
        <location filename="../src/recording/TGpsSupervisor.cpp"/>
        <source>na portu není gpsd</source>
        <translation>no gpsd on that port</translation>
    </message>
    <message>
        <location filename="../src/recording/TGpsSupervisor.cpp"/>
        <source>spojení s gpsd přerušeno</source>
        <translation>connection to gpsd lost</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TGpsSourcePage.cpp"/>
        <source>Sériový port</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TGpsSourcePage.cpp"/>
        <source>gpsd (přijímač sdílený v počítači)</source>
        <translation>gpsd (receiver shared on this computer)</translation>
    </message>
    <message>
        <location filename="../src/app/TInstrumentSupervisor.cpp"/>
        <source>odpojeno</source>
        <translation>disconnected</translation>
    </message>
    <message>
        <location filename="../src/app/TInstrumentSupervisor.cpp"/>
        <source>nenastaveno</source>
        <translation>not set up</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Nepodařilo se připojit k serveru [%s]!</source>
        <translation>Could not connect to the server [%s]!</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Chcete program spustit s připojením k lokální databází?.</source>
        <translation>Do you want to start the program with the local database?</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Nepodařilo se otevřít lokální databázi "%s"!</source>
        <translation>Could not open the local database "%s"!</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Poškozený soubor bude zachován jako "%s".</source>
        <translation>The damaged file will be kept as "%s".</translation>
    </message>
    <message>
        <location filename="../src/session/TSession.cpp"/>
        <source>Lokální databázi "%s" právě používá jiný program (jiné okno Skarvo nebo skarvo-cli).</source>
        <translation>The local database "%s" is in use by another program (another Skarvo window or skarvo-cli).</translation>
    </message>
    <message>
        <location filename="../src/session/TSession.cpp"/>
        <source>Databáze zůstala beze změny.</source>
        <translation>The database was left unchanged.</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Databáze</source>
        <translation>Database</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Chceš obnovit databázi z nejnovější zálohy "%s"?</source>
        <translation>Do you want to restore the database from the latest backup "%s"?</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Nepodařilo se obnovit databázi!</source>
        <translation>Could not restore the database!</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Chceš vytvořit novou prázdnou databázi?</source>
        <translation>Do you want to create a new empty database?</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Do databáze právě měří jiná stanice.</source>
        <translation>Another station is measuring into this database right now.</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Její data v dočasných tabulkách zůstávají beze změny.</source>
        <translation>Its data in the temporary tables stay unchanged.</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Byla nalezena předchozí neuložená data!</source>
        <translation>Unsaved data from an earlier run were found!</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Chceš data uložit do databáze?</source>
        <translation>Do you want to save the data to the database?</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Neuložená data</source>
        <translation>Unsaved data</translation>
    </message>
    <message>
        <location filename="../src/app/TMainDatabase.cpp"/>
        <source>Ukládání dat...</source>
        <translation>Saving data...</translation>
    </message>
    <message>
        <location filename="../src/app/TRotatorSupervisor.cpp"/>
        <source>Nastavení ROTÁTORU není zadáno!</source>
        <translation>The ROTATOR is not set up!</translation>
    </message>
    <message>
        <location filename="../src/app/TRotatorSupervisor.cpp"/>
        <source>Zvol nastavení komunikace s ROTÁTOREM.</source>
        <translation>Choose how to communicate with the ROTATOR.</translation>
    </message>
    <message>
        <location filename="../src/app/TRotatorSupervisor.cpp"/>
        <source>Při nastavování vlákna ROTÁTORU došlo k chybě!</source>
        <translation>Setting up the ROTATOR thread failed!</translation>
    </message>
    <message>
        <location filename="../src/app/TRotatorSupervisor.cpp"/>
        <source>Ukončuji vlákno ROTÁTORU...</source>
        <translation>Stopping the ROTATOR thread...</translation>
    </message>
    <message>
        <location filename="../src/app/TRotatorSupervisor.cpp"/>
        <source>Vlákno ROTÁTORU neexistuje!</source>
        <translation>The ROTATOR thread does not exist!</translation>
    </message>
    <message>
        <location filename="../src/app/TRotatorSupervisor.cpp"/>
        <source>Při pokusu o znovupřipojení vlákna ROTÁTORU došlo k neznámé chybě!</source>
        <translation>An unknown error occurred while reconnecting the ROTATOR thread!</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Mikrotik s názvem</source>
        <translation>The MikroTik named</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>neexistuje!</source>
        <translation>does not exist!</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Vyber existující zařízení.</source>
        <translation>Choose an existing device.</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Nastavení pro MIKROTIK není zadáno!</source>
        <translation>The MIKROTIK is not set up!</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Zvol nastavení komunikace s MIKROTIKem.</source>
        <translation>Choose how to communicate with the MIKROTIK.</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Při nastavování MIKROTIK vlákna došlo k chybě!</source>
        <translation>Setting up the MIKROTIK thread failed!</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Ukončuji MIKROTIK vlákno...</source>
        <translation>Stopping the MIKROTIK thread...</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>MIKROTIK vlákno neexistuje!</source>
        <translation>The MIKROTIK thread does not exist!</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Nastavení MIKROTIKu není zadáno!</source>
        <translation>The MIKROTIK is not set up!</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Při pokusu o znovupřipojení MIKROTIK vlákna došlo k neznámé chybě!</source>
        <translation>An unknown error occurred while reconnecting the MIKROTIK thread!</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Varování</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Chyba</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Informace</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Loguji</source>
        <translation>Logging</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>klíč SSH nepřijat</source>
        <translation>SSH key not accepted</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>klíč SSH změněn</source>
        <translation>SSH key changed</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>bez hesla ke klíči</source>
        <translation>no key passphrase</translation>
    </message>
    <message>
        <location filename="../src/app/TScannerSupervisor.cpp"/>
        <source>Řádek radiostanice v souboru known_hosts smaž, jen když víš, proč se klíč změnil.</source>
        <translation>Delete the radio's line in the known_hosts file only when you know why the key changed.</translation>
    </message>
    <message>
        <location filename="../src/app/TWorkerSupervisor.cpp"/>
        <source>neznámá chyba</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <location filename="../src/app/TWorkerSupervisor.cpp"/>
        <source>připojuji</source>
        <translation>connecting</translation>
    </message>
    <message>
        <location filename="../src/app/TWorkerSupervisor.cpp"/>
        <source>připojeno</source>
        <translation>connected</translation>
    </message>
    <message>
        <location filename="../src/app/TWorkerSupervisor.cpp"/>
        <source>hledám klienty</source>
        <translation>looking for clients</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/ReadyRotator.cpp"/>
        <source>Rotátor není připojen!</source>
        <translation>The rotator is not connected!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/ReadyRotator.cpp"/>
        <source>Rotátor nepracuje!</source>
        <translation>The rotator is not working!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Vytvoření zálohy databáze</source>
        <translation>Back up the database</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Načtení databáze ze zálohy</source>
        <translation>Restore the database from a backup</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Vyčistit databázi</source>
        <translation>Clear the database</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>záloha databáze serveru</source>
        <translation>server database backup</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>záloha lokální databáze</source>
        <translation>local database backup</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Databáze byla úspěšně zálohována!</source>
        <translation>The database was backed up.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Nepodařilo se zálohovat databázi!</source>
        <translation>Could not back up the database!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Obnovení databáze přepíše aktuálně používanou databázi!</source>
        <translation>Restoring replaces the database in use!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Doporučuji nejprve provést zálohu aktuální databáze.</source>
        <translation>Back up the current database first.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Pokračovat v obnovení databáze?</source>
        <translation>Continue restoring the database?</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Databáze byla úspěšně obnovena ze zálohy!</source>
        <translation>The database was restored from the backup.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Všechna data v databázi budou ztracena!</source>
        <translation>All data in the database will be lost!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Pokračovat v čištění databáze?</source>
        <translation>Continue clearing the database?</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Databáze byla úspěšně vyčištěna!</source>
        <translation>The database was cleared.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TDatabaseCommands.cpp"/>
        <source>Nepodařilo se vyčistit databázi!</source>
        <translation>Could not clear the database!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TExceptionReport.cpp"/>
        <source>V programu došlo k neočekávané chybě. Byla zapsána do souboru error_data.log.</source>
        <translation>The program ran into an unexpected error. It was written to the file error_data.log.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TExceptionReport.cpp"/>
        <source>Pokračovat</source>
        <translation>Continue</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TExceptionReport.cpp"/>
        <source>Ukončit program</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TLanguageCommands.cpp"/>
        <source>Jazyk</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TLanguageCommands.cpp"/>
        <source>Vytvořit jazykový soubor...</source>
        <translation>Create language file...</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TLanguageCommands.cpp"/>
        <source>Vytvořit jazykový soubor</source>
        <translation>Create language file</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TLanguageCommands.cpp"/>
        <source>Název jazyka:</source>
        <translation>Language name:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TLanguageCommands.cpp"/>
        <source>Jazykový soubor se nepodařilo uložit!</source>
        <translation>Could not save the language file!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TLanguageCommands.cpp"/>
        <source>Jazykový soubor "%s" je uložen ve složce lng.</source>
        <translation>The language file "%s" was saved in the lng folder.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMainDbSync.cpp"/>
        <source>Synchronizovat lze jen lokální databázi!</source>
        <translation>Only a local database can be synchronised!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMainDbSync.cpp"/>
        <source>Ulož nastavení s lokální databází a zkus to znovu.</source>
        <translation>Save settings with a local database and try again.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Spustit kešování mapy</source>
        <translation>Start map caching</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Kopírovat do schránky [CTRL + C]</source>
        <translation>Copy to clipboard [CTRL + C]</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Přidat azimut</source>
        <translation>Add bearing</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Vymaž azimuty</source>
        <translation>Clear bearings</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Zobraz popisky bodů [CTRL + L]</source>
        <translation>Show point labels [CTRL + L]</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Slučovat blízké body [CTRL + M]</source>
        <translation>Merge nearby points [CTRL + M]</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Vymaž všechny body v mapě</source>
        <translation>Clear all points from the map</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Kešování mapy [CTRL + D]</source>
        <translation>Map caching [CTRL + D]</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Vyčistit keš paměť</source>
        <translation>Clear the tile cache</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Seznam oblíbených bodů</source>
        <translation>Favourite points</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Kreslení</source>
        <translation>Drawings</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Nepodařilo se připojit k databázi mapy!</source>
        <translation>Could not connect to the map database!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Opravdu chcete vymazat keš paměť mapy?</source>
        <translation>Do you really want to clear the map's tile cache?</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Čištění keše.</source>
        <translation>Clearing the cache.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/PrefetchLimit.cpp"/>
        <source>Kešování projde %d obrázků mapy. Opravdu chcete pokračovat?</source>
        <translation>Caching will fetch %d map tiles. Do you really want to continue?</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Zavřít kešování</source>
        <translation>Close caching</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Nepodařilo se spustit kešování mapy!</source>
        <translation>Could not start map caching!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Kešování bylo dokončeno.</source>
        <translation>Caching finished.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapObjectCommands.cpp"/>
        <source>Skryj popisky bodů [CTRL + L]</source>
        <translation>Hide point labels [CTRL + L]</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapObjectCommands.cpp"/>
        <source>Zobrazit body samostatně [CTRL + M]</source>
        <translation>Show points separately [CTRL + M]</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapObjectCommands.cpp"/>
        <source>Nepodařilo se uložit kresbu do "%s"!</source>
        <translation>Could not save the drawing to "%s"!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapObjectCommands.cpp"/>
        <source>Opravdu chceš smazat všechny azimuty a ostatní kresby z mapy i ze složky draw?</source>
        <translation>Do you really want to delete all bearings and other drawings from the map and from the draw folder?</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapObjectCommands.cpp"/>
        <source>Není co přidávat do mapy!</source>
        <translation>Nothing to add to the map!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMeasurementTab.cpp"/>
        <source>Spustit SCAN</source>
        <translation>Start scan</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMeasurementTab.cpp"/>
        <source>Spustit SNOOPER</source>
        <translation>Start snooper</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMeasurementTab.cpp"/>
        <source>WiFi zařízení naskenovaná v aktuálním měření</source>
        <translation>Wi-Fi devices scanned in this measurement</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMeasurementTab.cpp"/>
        <source>Název měření</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMeasurementTab.cpp"/>
        <source>Dvojklik zapne nebo vypne logování dat z MIKROTIKU</source>
        <translation>Double-click turns logging of the MIKROTIK data on or off</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMeasurementTab.cpp"/>
        <source>Mikrotik:</source>
        <translation>MikroTik:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMeasurementTab.cpp"/>
        <source>Pásmo:</source>
        <translation>Band:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMeasurementTab.cpp"/>
        <source>Frekvence:</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMeasurementTab.cpp"/>
        <source>Název měření:</source>
        <translation>Measurement name:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMessageBoxes.cpp"/>
        <source>Radiostanice %s se prokazuje klíčem SSH, který zatím není známý:<byte value="xd"/>
%s<byte value="xd"/>
Důvěřuješ tomuto klíči? Bude uložen a příště ověřen.</source>
        <translation>The radio %s identifies itself with an SSH key that is not known yet:<byte value="xd"/>
%s<byte value="xd"/>
Do you trust this key? It will be stored and checked next time.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMessageBoxes.cpp"/>
        <source>Klíč SSH</source>
        <translation>SSH key</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMessageBoxes.cpp"/>
        <source>Heslo nesouhlasí. Heslo ke klíči SSH "%s":</source>
        <translation>Wrong passphrase. Passphrase of the SSH key "%s":</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMessageBoxes.cpp"/>
        <source>Heslo ke klíči SSH "%s":</source>
        <translation>Passphrase of the SSH key "%s":</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Jsi připojen k SERVERU!</source>
        <translation>You are connected to a SERVER!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Měření by se mělo spouštět pouze při použití místní databáze.</source>
        <translation>Measurements should only be run with a local database.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Opravdu chceš spustit měření?</source>
        <translation>Do you really want to start measuring?</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Mikrotik není připojen!</source>
        <translation>The MikroTik is not connected!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Spouštím snooper ...</source>
        <translation>Starting snooper ...</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Nepodařilo se spustit scan. Zkus to znovu</source>
        <translation>Could not start the scan. Try again</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Nepodařilo se spustit snoopers. Zkus to znovu</source>
        <translation>Could not start the snooper. Try again</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Ukončit SCAN</source>
        <translation>Stop scan</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Ukončit SNOOPER</source>
        <translation>Stop snooper</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Snooper spuštěn ...</source>
        <translation>Snooper running ...</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Ukončuji snooper ...</source>
        <translation>Stopping snooper ...</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Čekám na ukončení měření ...</source>
        <translation>Waiting for the measurement to stop ...</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Databáze je nedostupná, měření teď nelze uložit. Nic z něj není ztraceno.</source>
        <translation>The database is unavailable, so the measurement cannot be saved now. Nothing of it is lost.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Chceš počkat, až bude databáze opět dostupná?</source>
        <translation>Do you want to wait until the database is available again?</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Ne: měření počká v programu a uloží se samo, jakmile databáze odpoví, nebo dalším stiskem tlačítka pro ukončení měření.</source>
        <translation>No: the measurement waits in the program and is saved as soon as the database answers, or when you press the stop button again.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TRunCoordinator.cpp"/>
        <source>Měření "%s" čeká na uložení do databáze. Uloží se samo, jakmile bude databáze dostupná.</source>
        <translation>Measurement "%s" is waiting to be saved to the database. It will be saved as soon as the database is available.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TStatusBarPanels.cpp"/>
        <source>Stavový řádek</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TSettingsCommands.cpp"/>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TSettingsCommands.cpp"/>
        <source>Není nastaven žádný MIKROTIK.</source>
        <translation>No MIKROTIK is set up.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TSettingsCommands.cpp"/>
        <source>Chceš teď přidat nastavení komunikace s MIKROTIKem?</source>
        <translation>Do you want to add the MIKROTIK connection settings now?</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TStatusBarPanels.h"/>
        <source>ROTÁTOR</source>
        <translation>ROTATOR</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfCopyFile.cpp"/>
        <source>Kopírování souboru...</source>
        <translation>Copying file...</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfDatabaseWait.cpp"/>
        <source>Čekám na databázi</source>
        <translation>Waiting for the database</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfDatabaseWait.cpp"/>
        <source>Měření bude uloženo, jakmile bude databáze opět dostupná.</source>
        <translation>The measurement will be saved as soon as the database is available again.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfDatabaseWait.cpp"/>
        <source>Uložit později</source>
        <translation>Save later</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Skarvo ver. </source>
        <translation>Skarvo ver. </translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Měření</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Naměřená data</source>
        <translation>Measured data</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Vyhledávat v databázi</source>
        <translation>Search the database</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Mapa</source>
        <translation>Map</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Přidat výsledek hledání do mapy</source>
        <translation>Add search results to the map</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>O programu</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Konec</source>
        <translation>Quit</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Seznamy</source>
        <translation>Lists</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Seznam provozovatelů a prohřešků</source>
        <translation>Operators and violations</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Seznam výrobců</source>
        <translation>Manufacturers</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>WiFi zařízení naskenovaná v aktuálním měření [%d]</source>
        <translation>Wi-Fi devices scanned in this measurement [%d]</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Nastavení se nepodařilo uložit do souboru "%1".</source>
        <translation>The settings could not be saved to the file "%1".</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Ovládat rotátor kolečkem myši</source>
        <translation>Control the rotator with the mouse wheel</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Nastav NULOVOU polohu</source>
        <translation>Set the ZERO position</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Azimut podle KOMPASU</source>
        <translation>Bearing from the COMPASS</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Azimut podle KOMPASU a ROTÁTORU</source>
        <translation>Bearing from the COMPASS and ROTATOR</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Nepodařilo se změnit nastavení logování dat z MIKROTIKU!</source>
        <translation>Could not change the logging of MIKROTIK data!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Právě probíhá měření!</source>
        <translation>A measurement is running!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Opravdu chceš program ukončit?</source>
        <translation>Do you really want to quit?</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Ukončování programu</source>
        <translation>Closing the program</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Měření čeká na uložení, databáze je nedostupná!</source>
        <translation>The measurement is waiting to be saved, the database is unavailable!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfHlavni.cpp"/>
        <source>Co databáze z měření dostala, nabídne příští spuštění programu k uložení; zbytek měření bude ztracen.</source>
        <translation>What the database received of the measurement will be offered for saving at the next start; the rest of the measurement will be lost.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfOProgramu.cpp"/>
        <source>Počet zařízení:</source>
        <translation>Devices:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfOProgramu.cpp"/>
        <source>Počet unikátních zařízení:</source>
        <translation>Unique devices:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfOProgramu.cpp"/>
        <source>Počet záznamů:</source>
        <translation>Records:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfOProgramu.cpp"/>
        <source>Informace o programu</source>
        <translation>About the program</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfOProgramu.cpp"/>
        <source>Informace o databázi</source>
        <translation>About the database</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfOProgramu.cpp"/>
        <source>Verze databáze:</source>
        <translation>Database version:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfOProgramu.cpp"/>
        <source>Poslední změna:</source>
        <translation>Last change:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfOProgramu.cpp"/>
        <source>Počítač:</source>
        <translation>Computer:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfOProgramu.cpp"/>
        <source>Uživatel:</source>
        <translation>User:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfOProgramu.cpp"/>
        <source>Počet měření:</source>
        <translation>Measurements:</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfOProgramu.cpp"/>
        <source>zjistit ...</source>
        <translation>count ...</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TfUkoncovani.cpp"/>
        <source>Ukončování ...</source>
        <translation>Closing ...</translation>
    </message>
    <message>
        <location filename="../src/browse/DeviceForm.cpp"/>
        <source>Špatně zadaná MAC adresa!</source>
        <translation>The MAC address is not valid!</translation>
    </message>
    <message>
        <location filename="../src/browse/DeviceForm.cpp"/>
        <source>Frekvence musí být číslo!</source>
        <translation>The frequency must be a number!</translation>
    </message>
    <message>
        <location filename="../src/browse/DeviceForm.cpp"/>
        <source>Level musí být číslo!</source>
        <translation>The level must be a number!</translation>
    </message>
    <message>
        <location filename="../src/browse/DeviceForm.cpp"/>
        <source>Azimut musí být číslo!</source>
        <translation>The bearing must be a number!</translation>
    </message>
    <message>
        <location filename="../src/browse/DeviceForm.cpp"/>
        <source>Špatně zadaná zeměpisná šířka!</source>
        <translation>The latitude is not valid!</translation>
    </message>
    <message>
        <location filename="../src/browse/DeviceForm.cpp"/>
        <source>Špatně zadaná zeměpisná délka!</source>
        <translation>The longitude is not valid!</translation>
    </message>
    <message>
        <location filename="../src/browse/DeviceForm.cpp"/>
        <source>Špatně zadané souřadnice!</source>
        <translation>The coordinates are not valid!</translation>
    </message>
    <message>
        <location filename="../src/browse/SearchCriteria.cpp"/>
        <source>Neznámá chyba při pokusu o vyhledávání</source>
        <translation>Unknown error while searching</translation>
    </message>
    <message>
        <location filename="../src/browse/StoredDataRules.cpp"/>
        <source>Před úpravou uložených dat musíš měření ukončit.</source>
        <translation>Stop the measurement before editing stored data.</translation>
    </message>
    <message>
        <location filename="../src/browse/TDeviceDetail.cpp"/>
        <source>není zvolen žádný provozovatel</source>
        <translation>no operator chosen</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/SaveCancelButtons.cpp"/>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/SaveCancelButtons.cpp"/>
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Seznam všech měření [%d]</source>
        <translation>All measurements [%d]</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Seznam zařízení vybraného měření [%d]</source>
        <translation>Devices of the selected measurement [%d]</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Opravdu chceš vymazat vybraná měření?</source>
        <translation>Do you really want to delete the selected measurements?</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Mazání</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Opravdu chceš vymazat vybrané zařízení?</source>
        <translation>Do you really want to delete the selected device?</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Vyber nějaké měření, ke kterému bude zařízení přidáno!</source>
        <translation>Select the measurement to add the device to!</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Přidat měření</source>
        <translation>Add measurement</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Přejmenovat měření</source>
        <translation>Rename measurement</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Smazat vybraná měření</source>
        <translation>Delete selected measurements</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Informace o vybrané MAC adrese</source>
        <translation>About the selected MAC address</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Přidat zařízení</source>
        <translation>Add device</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Upravit zařízení</source>
        <translation>Edit device</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Smazat zařízení</source>
        <translation>Delete device</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Kopírovat RADIONAME</source>
        <translation>Copy RADIONAME</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Kopírovat SSID</source>
        <translation>Copy SSID</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Kopírovat MAC</source>
        <translation>Copy MAC</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Kopírovat pozici</source>
        <translation>Copy position</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>jen Provozovatel</source>
        <translation>operator only</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>Vyhledat</source>
        <translation>Search</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>v desetinném formátu "DD.dddddd" nebo ve stupňovém "DDMMSS"</source>
        <translation>as decimal degrees "DD.dddddd" or as degrees, minutes, seconds "DDMMSS"</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>Datum měření (od, do)</source>
        <translation>Measurement date (from, to)</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>Souřadnice (střed):</source>
        <translation>Coordinates (centre):</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>rádius [km]:</source>
        <translation>radius [km]:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>Neznámá chyba při pokusu o vyhledávání!</source>
        <translation>Unknown error while searching!</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>Nesprávně zadané parametry pro vyhledávání!</source>
        <translation>The search parameters are not valid!</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>Uprav parametry vyhledávání.</source>
        <translation>Adjust the search parameters.</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>Tak to jsi přehnal - zabíráš</source>
        <translation>That is too much - you are using</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>MB RAM a větší spojitý blok paměti ti Windows nedá, protože nemá :).</source>
        <translation>MB of RAM, and the system will not give you a bigger block of memory :).</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>Zadej více parametrů hledání pro zúžení výběru a zkus to znovu.</source>
        <translation>Enter more search parameters to narrow the results and try again.</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>Seznam zařízení odpovídajících parametrům vyhledávání</source>
        <translation>Devices matching the search</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>%d z %d ( %d )</source>
        <translation>%d of %d ( %d )</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TSearchPage.cpp"/>
        <source>Seznam MAC adres odpovídajících parametrům vyhledávání [%d]</source>
        <translation>MAC addresses matching the search [%d]</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfDevice.cpp"/>
        <source>Přidání / editace zařízení</source>
        <translation>Add / edit device</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMeas.cpp"/>
        <source>Přidání / editace měření</source>
        <translation>Add / edit measurement</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMeas.cpp"/>
        <source>Nezadal jsi název měření!</source>
        <translation>You did not enter a measurement name!</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMeas.cpp"/>
        <source>Nezadal jsi název měření, nebo měření se zadaným názvem již existuje!</source>
        <translation>You did not enter a measurement name, or a measurement of that name already exists!</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMerDet.cpp"/>
        <source>Měření:</source>
        <translation>Measurement:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMerDet.cpp"/>
        <source>Datum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMerDet.cpp"/>
        <source>Čas:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMerDet.cpp"/>
        <source>Pozice:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMerDet.cpp"/>
        <source>Provozovatel:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMerDet.cpp"/>
        <source>Nastav tohoto provozvatele pro právě vybranou MAC adresu ve všech měřeních</source>
        <translation>Set this operator for the selected MAC address in all measurements</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMerDet.cpp"/>
        <source>Přidat provozovatele</source>
        <translation>Add operator</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMerDet.cpp"/>
        <source>Zobraz  %d  prohřešků</source>
        <translation>Show  %d  violations</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMerDet.cpp"/>
        <source>Provozovatel byl úspěšně nastaven!</source>
        <translation>The operator was set.</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfMerDet.cpp"/>
        <source>Při nastavování provozovatele došlo k chybě!</source>
        <translation>Setting the operator failed!</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfProh.cpp"/>
        <source>Prohřešek</source>
        <translation>Violation</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfProh.cpp"/>
        <source>není zvoleno zařízení</source>
        <translation>no device chosen</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfProh.cpp"/>
        <source>Zařízení:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfProh.cpp"/>
        <source>Zpráva:</source>
        <translation>Message:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfProh.cpp"/>
        <source>Prohřešek:</source>
        <translation>Violation:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfProh.cpp"/>
        <source>Poznámka:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfProv.cpp"/>
        <source>Přidání / editace provozovatele</source>
        <translation>Add / edit operator</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfProv.cpp"/>
        <source>Název:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfProv.cpp"/>
        <source>Adresa:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfProv.cpp"/>
        <source>Zadej alespoň nějaká data!</source>
        <translation>Enter at least some data!</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezVyrobcu.cpp"/>
        <source>Výrobce</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezVyrobcu.cpp"/>
        <source> výrobců</source>
        <translation> manufacturers</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezVyrobcu.cpp"/>
        <source>Opravdu chceš vymazat výrobce "%s"?</source>
        <translation>Do you really want to delete the manufacturer "%s"?</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezVyrobcu.cpp"/>
        <source>Přidat výrobce</source>
        <translation>Add manufacturer</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezVyrobcu.cpp"/>
        <source>Upravit výrobce</source>
        <translation>Edit manufacturer</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezVyrobcu.cpp"/>
        <source>Smazat výrobce</source>
        <translation>Delete manufacturer</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source>Název</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source>Adresa</source>
        <translation>Address</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source>Zpráva</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source> provozovatelů</source>
        <translation> operators</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source> prohřešků</source>
        <translation> violations</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source>Opravdu chceš vymazat vybraného provozovatele a k němu přiřazené prohřešky?</source>
        <translation>Do you really want to delete the selected operator and its violations?</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source>Vyber provozovatele, kterému bude prohřešek přiřazen!</source>
        <translation>Select the operator to assign the violation to!</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source>Opravdu chceš vymazat vybraný prohřešek?</source>
        <translation>Do you really want to delete the selected violation?</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source>Přidat prohřešek</source>
        <translation>Add violation</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source>Upravit prohřešek</source>
        <translation>Edit violation</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfSezpro.cpp"/>
        <source>Smazat prohřešek</source>
        <translation>Delete violation</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfVyr.cpp"/>
        <source>Přidání / editace výrobce</source>
        <translation>Add / edit manufacturer</translation>
    </message>
    <message>
        <location filename="../src/core/Coordinates.cpp"/>
        <source>CHYBA při převodu</source>
        <translation>CONVERSION ERROR</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/MessageDialogs.cpp"/>
        <source>Přerušit</source>
        <translation>Abort</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/MessageDialogs.cpp"/>
        <source>Vše</source>
        <translation>All</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/MessageDialogs.cpp"/>
        <source>Ne všem</source>
        <translation>No to all</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/MessageDialogs.cpp"/>
        <source>Ano všem</source>
        <translation>Yes to all</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/MessageDialogs.cpp"/>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/MessageDialogs.cpp"/>
        <source>Opravdu chcete provést vybranou akci?</source>
        <translation>Do you really want to do this?</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/TfCmdDlg.cpp"/>
        <source>Název operace</source>
        <translation>Operation</translation>
    </message>
    <message>
        <location filename="../src/core/widgets/TfCmdDlg.cpp"/>
        <source>Informace o probíhající činnosti ...</source>
        <translation>Working ...</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Probíhá měření!</source>
        <translation>A measurement is running!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Nepodařilo se připojit k databázi!</source>
        <translation>Could not connect to the database!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Program bude ukončen.</source>
        <translation>The program will close.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Před zálohováním musíš měření ukončit.</source>
        <translation>Stop the measurement before backing up.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Zálohování databáze</source>
        <translation>Database backup</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Dnešní záloha ještě nebyla provedena.</source>
        <translation>Today's backup has not been made yet.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Chceš provést zálohu databáze?</source>
        <translation>Do you want to back up the database?</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Vytváření každodení zálohy ...</source>
        <translation>Making the daily backup ...</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Vytváření zálohy ...</source>
        <translation>Making a backup ...</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Balím databázi do archivu</source>
        <translation>Packing the database into an archive</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Před obnovením ze zálohy musíš měření ukončit.</source>
        <translation>Stop the measurement before restoring from a backup.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Obnovení ze zálohy ...</source>
        <translation>Restoring from the backup ...</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Rozbaluji databázi z archivu</source>
        <translation>Unpacking the database from the archive</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Nelze provést zálohu!</source>
        <translation>The backup cannot be made!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Nebyl nalezen "%s".</source>
        <translation>"%s" was not found.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Soubor "%s" nelze smazat!</source>
        <translation>The file "%s" cannot be deleted!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Vyber jiný název zálohy.</source>
        <translation>Choose another backup name.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Vytvářím zálohu databáze ...</source>
        <translation>Backing up the database ...</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>%s: %s</source>
        <translation>%s: %s</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Soubor "%s" neexistuje!</source>
        <translation>The file "%s" does not exist!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Obnovení databáze ze zálohy</source>
        <translation>Restore the database from a backup</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Obnovuji databázi ze zálohy ...</source>
        <translation>Restoring the database from the backup ...</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Zálohuji aktuální databázi ...</source>
        <translation>Backing up the current database ...</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Nepodařilo se zálohovat aktuální databázi!</source>
        <translation>Could not back up the current database!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Obnovení ze zálohy bylo zrušeno, databáze zůstala beze změny.</source>
        <translation>Restoring was cancelled; the database is unchanged.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Vracím databázi do stavu před obnovením ...</source>
        <translation>Returning the database to its state before the restore ...</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Databáze byla vrácena do stavu před obnovením ze zálohy.</source>
        <translation>The database was returned to its state before the restore.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Databázi se nepodařilo vrátit do stavu před obnovením ze zálohy!</source>
        <translation>The database could not be returned to its state before the restore!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Její záloha zůstala v souboru "%s".</source>
        <translation>Its backup remains in the file "%s".</translation>
    </message>
    <message>
        <location filename="../src/database/TDbBackup.cpp"/>
        <source>Před vyčištěním databáze musíš měření ukončit.</source>
        <translation>Stop the measurement before clearing the database.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbConnection.cpp"/>
        <source>Nepodařilo se vytvořit adresář pro data "%s"!</source>
        <translation>Could not create the data folder "%s"!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbConnection.cpp"/>
        <source>Databázi se nepodařilo vytvořit.</source>
        <translation>The database could not be created.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbConnection.cpp"/>
        <source>Vytváření DB: "%s"</source>
        <translation>Creating database: "%s"</translation>
    </message>
    <message>
        <location filename="../src/database/TDbConnection.cpp"/>
        <source>Potvrzení</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location filename="../src/database/TDbConnection.cpp"/>
        <source>Chceš naplnit seznam výrobců ?</source>
        <translation>Do you want to fill the manufacturer list?</translation>
    </message>
    <message>
        <location filename="../src/database/TDbOutage.cpp"/>
        <source>Databáze je nedostupná. Program se k ní připojí znovu sám, jakmile bude dostupná; potom to zkus znovu.</source>
        <translation>The database is unavailable. The program reconnects on its own as soon as it is available; then try again.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbOutage.cpp"/>
        <source>Do databáze nelze zapisovat – plný disk? Zkouším znovu… (%s)</source>
        <translation>The database cannot be written – disk full? Retrying… (%s)</translation>
    </message>
    <message>
        <location filename="../src/database/TDbOutage.cpp"/>
        <source>Databáze nedostupná – zkouším znovu… (%s)</source>
        <translation>Database unavailable – retrying… (%s)</translation>
    </message>
    <message>
        <location filename="../src/database/TDbOutage.cpp"/>
        <source>Databáze je opět dostupná.</source>
        <translation>The database is available again.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Synchronizace nemůže pokračovat.</source>
        <translation>Synchronisation cannot continue.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Cesta k hlavní databázi není nastavena nebo je neplatná!</source>
        <translation>The path to the main database is not set or not valid!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Neznámá chyba v průběhu synchronizace databází - </source>
        <translation>Unknown error while synchronising the databases - </translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Ve zdáleném adresáři nebyla nalezena žádná databáze!</source>
        <translation>No database was found in the remote folder!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Chceš do vzdáleného adresáře nahrát lokální databázi?</source>
        <translation>Do you want to upload the local database to the remote folder?</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Databáze neexistuje</source>
        <translation>The database does not exist</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Hlavní databáze nebyla nalezena!</source>
        <translation>The main database was not found!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>S databází se pracuje!</source>
        <translation>The database is in use!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Zkus to později.</source>
        <translation>Try again later.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Při aktualizaci informací o databázi došlo k chybě!</source>
        <translation>Updating the database information failed!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Soubor s informacemi o databázi se nepodařilo stáhnout!</source>
        <translation>Could not download the database information file!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Soubor "%s" nenese platný název hlavní databáze!</source>
        <translation>The file "%s" does not hold a valid main database name!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Práce s databází pravděpodobně nebyla korektně ukončena!</source>
        <translation>Work with the database was probably not finished properly!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Chceš s databází pracovat?</source>
        <translation>Do you want to work with the database?</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>S databází se pracuje déle než hodinu</source>
        <translation>The database has been in use for more than an hour</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Databáze jsou stejné!</source>
        <translation>The databases are the same!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Nepodařilo se vyhradit přístup k databázi!</source>
        <translation>Could not reserve access to the database!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Při stahování databáze došlo k chybě!</source>
        <translation>Downloading the database failed!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Při vytváření zálohy databáze došlo k chybě!</source>
        <translation>Backing up the database failed!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Při otevírání databáze došlo k chybě!</source>
        <translation>Opening the database failed!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Při nahrávání databáze došlo k chybě!</source>
        <translation>Uploading the database failed!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Zámek hlavní databáze mezitím převzala jiná stanice!</source>
        <translation>Another station took over the main database's lock in the meantime!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Výsledek synchronizace nemusí platit, zkus to později znovu.</source>
        <translation>The result of the synchronisation may not hold; try again later.</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Databáze byly synchronizovány!</source>
        <translation>The databases were synchronised!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbSynchronizer.cpp"/>
        <source>Předchozí lokální databáze je uložena v záloze "%s".</source>
        <translation>The previous local database is kept in the backup "%s".</translation>
    </message>
    <message>
        <location filename="../src/database/TDbVersioning.cpp"/>
        <source>Tabulka "TMP_BODY" už existuje!</source>
        <translation>The table "TMP_BODY" already exists!</translation>
    </message>
    <message>
        <location filename="../src/database/TDbVersioning.cpp"/>
        <source>Při kontrole databáze došlo k chybě!</source>
        <translation>Checking the database failed!</translation>
    </message>
    <message>
        <location filename="../src/database/TMeasurementStore.cpp"/>
        <source>Ukládám data do dočasné tabulky ...</source>
        <translation>Saving data to a temporary table ...</translation>
    </message>
    <message>
        <location filename="../src/database/TMeasurementStore.cpp"/>
        <source>Žádné nové zařízení nebylo nalezeno ...</source>
        <translation>No new device was found ...</translation>
    </message>
    <message>
        <location filename="../src/database/TMeasurementStore.cpp"/>
        <source>Vytvářím nového provozovatele ...</source>
        <translation>Creating a new operator ...</translation>
    </message>
    <message>
        <location filename="../src/database/TMeasurementStore.cpp"/>
        <source>Zpracovávám naměřená data ...</source>
        <translation>Processing the measured data ...</translation>
    </message>
    <message>
        <location filename="../src/database/VendorImport.cpp"/>
        <source>Výrobce s MAC adresou "%s" už v DB existuje!</source>
        <translation>A manufacturer with the MAC address "%s" already exists in the database!</translation>
    </message>
    <message>
        <location filename="../src/database/VendorImport.cpp"/>
        <source>%d výrobců už v DB existuje, nebyli přidáni: %s</source>
        <translation>%d manufacturers already exist in the database and were not added: %s</translation>
    </message>
    <message>
        <location filename="../src/exchange/EstimateKml.cpp"/>
        <source>Elipsa 95 %</source>
        <translation>Ellipse 95 %</translation>
    </message>
    <message>
        <location filename="../src/exchange/EstimateKml.cpp"/>
        <source>Azimut %d°, %d dBm</source>
        <translation>Bearing %d°, %d dBm</translation>
    </message>
    <message>
        <location filename="../src/exchange/EstimateKml.cpp"/>
        <source>Směr k vysílači %d°</source>
        <translation>Direction to the transmitter %d°</translation>
    </message>
    <message>
        <location filename="../src/exchange/EstimateKml.cpp"/>
        <source>Azimuty jsou téměř rovnoběžné a signál sílí až do konce jízdy: bod je konec jízdy a čára ukazuje směr k vysílači.</source>
        <translation>The bearings are almost parallel and the signal grows until the end of the drive: the point is the end of the drive and the line shows the direction to the transmitter.</translation>
    </message>
    <message>
        <location filename="../src/exchange/EstimateKml.cpp"/>
        <source>Azimuty polohu neurčují, proto je uložen jen bod bez elipsy.</source>
        <translation>The bearings do not fix a position, so only a point without an ellipse is stored.</translation>
    </message>
    <message>
        <location filename="../src/exchange/TCarImport.cpp"/>
        <source>Nelze vytvořit pracovní adresář.</source>
        <translation>The working folder cannot be created.</translation>
    </message>
    <message>
        <location filename="../src/exchange/TCsvImport.cpp"/>
        <source>Soubor s daty neexistuje !</source>
        <translation>The data file does not exist!</translation>
    </message>
    <message>
        <location filename="../src/exchange/TCsvImport.cpp"/>
        <source>Načítám soubor "%s" ...</source>
        <translation>Reading the file "%s" ...</translation>
    </message>
    <message>
        <location filename="../src/exchange/TCsvImport.cpp"/>
        <source>Soubor "%s" má neplatný formát, nebude importován.</source>
        <translation>The file "%s" has an invalid format and will not be imported.</translation>
    </message>
    <message>
        <location filename="../src/exchange/TCsvImport.cpp"/>
        <source>Špatný formát MAC adresy! -&gt; </source>
        <translation>Invalid MAC address format! -&gt; </translation>
    </message>
    <message>
        <location filename="../src/exchange/TCsvImport.cpp"/>
        <source>Import: nečitelná poloha nebo čas -&gt; </source>
        <translation>Import: unreadable position or time -&gt; </translation>
    </message>
    <message>
        <location filename="../src/exchange/TCsvImport.cpp"/>
        <source>"%s": importováno, nových zařízení %d, řádků se zařízením %d.</source>
        <translation>"%s": imported, new devices %d, rows with a device %d.</translation>
    </message>
    <message>
        <location filename="../src/exchange/TCsvImport.cpp"/>
        <source>    Vynecháno řádků se špatnou MAC adresou: %d.</source>
        <translation>    Rows skipped for a bad MAC address: %d.</translation>
    </message>
    <message>
        <location filename="../src/exchange/TCsvImport.cpp"/>
        <source>    Vynecháno řádků s nečitelnou polohou nebo časem: %d.</source>
        <translation>    Rows skipped for an unreadable position or time: %d.</translation>
    </message>
    <message>
        <location filename="../src/exchange/TCsvImport.cpp"/>
        <source>    Vynecháno řádků jiných rádií než WIFI: %d.</source>
        <translation>    Rows of radios other than WIFI skipped: %d.</translation>
    </message>
    <message>
        <location filename="../src/exchange/TCsvImport.cpp"/>
        <source>"%s": není soubor CSV, nebyl importován.</source>
        <translation>"%s": not a CSV file, not imported.</translation>
    </message>
    <message>
        <location filename="../src/exchange/TCsvImport.cpp"/>
        <source>"%s": nebyl importován - %s</source>
        <translation>"%s": not imported - %s</translation>
    </message>
    <message>
        <location filename="../src/exchange/TMeasuredDataExport.cpp"/>
        <source>Export seznamu zařízení</source>
        <translation>Device list export</translation>
    </message>
    <message>
        <location filename="../src/exchange/TMeasuredDataExport.cpp"/>
        <source>Mereni</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <location filename="../src/exchange/TMeasuredDataExport.cpp"/>
        <source>Provozovatel</source>
        <translation>Operator</translation>
    </message>
    <message>
        <location filename="../src/exchange/TMeasuredDataExport.cpp"/>
        <source>Atributy</source>
        <translation>Attributes</translation>
    </message>
    <message>
        <location filename="../src/exchange/TMeasuredDataExport.cpp"/>
        <source>Export výsledku vyhledávání</source>
        <translation>Search results export</translation>
    </message>
    <message>
        <location filename="../src/exchange/TMeasuredDataExport.cpp"/>
        <source>Odhad polohy vysílače %s</source>
        <translation>Transmitter position estimate %s</translation>
    </message>
    <message>
        <location filename="../src/exchange/TMeasuredDataExport.cpp"/>
        <source>%s dBm, %s MHz, %s</source>
        <translation>%s dBm, %s MHz, %s</translation>
    </message>
    <message>
        <location filename="../src/exchange/TXlsTableWriter.cpp"/>
        <source>prázdné</source>
        <translation>empty</translation>
    </message>
    <message>
        <location filename="../src/exchange/TXlsTableWriter.cpp"/>
        <source>Nepodařilo se vytvořit druhý soubor exportu!</source>
        <translation>Could not create the second export file!</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>KML soubor</source>
        <translation>KML file</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>XLS soubor</source>
        <translation>XLS file</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>WiGLE CSV soubor</source>
        <translation>WiGLE CSV file</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>GeoJSON soubor</source>
        <translation>GeoJSON file</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>GPX soubor</source>
        <translation>GPX file</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat trasu vybraného měření pro MapLook</source>
        <translation>Export the track of the selected measurement for MapLook</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat trasu vybraného měření pro GoogleEarth</source>
        <translation>Export the track of the selected measurement for Google Earth</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat trasu vybraného zařízeni pro MapLook</source>
        <translation>Export the track of the selected device for MapLook</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat trasu vybraného zařízení pro GoogleEarth</source>
        <translation>Export the track of the selected device for Google Earth</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat přehled pro Excel</source>
        <translation>Export an overview for Excel</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat přehled pro Maplook</source>
        <translation>Export an overview for MapLook</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat přehled pro GoogleEarth</source>
        <translation>Export an overview for Google Earth</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat všechna data pro Excel</source>
        <translation>Export all data for Excel</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat odhad polohy vysílače pro Google</source>
        <translation>Export the transmitter position estimate for Google Earth</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat pro WiGLE (CSV), jen nejsilnější příjem...</source>
        <translation>Export for WiGLE (CSV), strongest reception only...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat GeoJSON se všemi záznamy...</source>
        <translation>Export GeoJSON with all records...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat odhad polohy vysílače GeoJSON...</source>
        <translation>Export the transmitter position estimate as GeoJSON...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat výsledek hledání pro Excel</source>
        <translation>Export the search results for Excel</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat výsledek hledání pro Maplook</source>
        <translation>Export the search results for MapLook</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat výsledek hledání pro Google</source>
        <translation>Export the search results for Google Earth</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat trasu vybraného zařízení pro Excel</source>
        <translation>Export the track of the selected device for Excel</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat trasu vybraného zařízení pro Maplook</source>
        <translation>Export the track of the selected device for MapLook</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat trasu vybraného zařízení pro Google</source>
        <translation>Export the track of the selected device for Google Earth</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat trasu všech zařízení pro Maplook</source>
        <translation>Export the tracks of all devices for MapLook</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Exportovat trasu všech zařízení pro Google</source>
        <translation>Export the tracks of all devices for Google Earth</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Není vybráno žádné měření!</source>
        <translation>No measurement is selected!</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Není vybráno žádné zařízení!</source>
        <translation>No device is selected!</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Není co exportovat!</source>
        <translation>Nothing to export!</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Cílový adresář neexistuje.</source>
        <translation>The target folder does not exist.</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Vyber jiný adresář !</source>
        <translation>Choose another folder!</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Během exportu došlo k chybě !</source>
        <translation>An error occurred during the export!</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TExportCommands.cpp"/>
        <source>Export byl úspěšně dokončen.</source>
        <translation>The export finished.</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TImportCommands.cpp"/>
        <source>Importovat data z CSV</source>
        <translation>Import data from CSV</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TImportCommands.cpp"/>
        <source>Importovat WiGLE CSV...</source>
        <translation>Import WiGLE CSV...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TImportCommands.cpp"/>
        <source>Importovat data z auta</source>
        <translation>Import data from the car</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TImportCommands.cpp"/>
        <source>Před importem dat je nutné ukončit měření!</source>
        <translation>Stop the measurement before importing data!</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TImportCommands.cpp"/>
        <source>Import dat z CSV:</source>
        <translation>Import data from CSV:</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TImportCommands.cpp"/>
        <source>Import dat z WiGLE CSV:</source>
        <translation>Import data from WiGLE CSV:</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TImportCommands.cpp"/>
        <source>Import byl přerušen, databáze je nedostupná. Další soubory nebyly importovány.</source>
        <translation>The import was interrupted because the database is unavailable. The remaining files were not imported.</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Importuj data</source>
        <translation>Import data</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Import dat z auta</source>
        <translation>Import data from the car</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Zařízení</source>
        <translation>Device</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Průběh importu</source>
        <translation>Import progress</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Soubor:</source>
        <translation>File:</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Vybrat vše</source>
        <translation>Select all</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Invertuj výběr</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Import databáze</source>
        <translation>Database import</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Rozbaluji databázi pro import ...</source>
        <translation>Unpacking the database for import ...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Kopíruji databázi do pracovního adresáře ...</source>
        <translation>Copying the database to the working folder ...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Nepodařilo se načíst importovaný soubor!</source>
        <translation>Could not read the imported file!</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Otevírání databáze</source>
        <translation>Opening the database</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Připojování k databázi...</source>
        <translation>Connecting to the database...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Zjišťuji počet měření ...</source>
        <translation>Counting measurements ...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Zjišťuji počet zařízení ...</source>
        <translation>Counting devices ...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Zjišťuji počet záznamů ...</source>
        <translation>Counting records ...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Načítám seznam měření ...</source>
        <translation>Reading the list of measurements ...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Přidávám měření "%s"[%d]</source>
        <translation>Adding measurement "%s"[%d]</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Přeruš import</source>
        <translation>Stop the import</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Měření s názvem "%s" už je v databázi!</source>
        <translation>A measurement named "%s" is already in the database!</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Data z tohoto měření nebudou importována.</source>
        <translation>The data of this measurement will not be imported.</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Importováno měření: %d, odmítnuto: %d.</source>
        <translation>Measurements imported: %d, rejected: %d.</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Import byl peřrušen!</source>
        <translation>The import was interrupted!</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Během importu došlo k chybě!</source>
        <translation>An error occurred during the import!</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfCarImport.cpp"/>
        <source>Import byl úspěšně dokončen!</source>
        <translation>The import finished.</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfExportDat.cpp"/>
        <source>Export dat...</source>
        <translation>Exporting data...</translation>
    </message>
    <message>
        <location filename="../src/exchange/widgets/TfExportDat.cpp"/>
        <source>Exportuji naměřená data ...</source>
        <translation>Exporting the measured data ...</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>dobrý</source>
        <translation>good</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>azimuty téměř rovnoběžné</source>
        <translation>bearings almost parallel</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>málo azimutů</source>
        <translation>too few bearings</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>nejistý – azimuty se rozcházejí</source>
        <translation>uncertain – the bearings diverge</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>žádná poloha</source>
        <translation>no position</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>použito %d, vyřazeno %d</source>
        <translation>%d used, %d rejected</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>konec jízdy %s</source>
        <translation>end of the drive %s</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>vysílač leží pravděpodobně za koncem jízdy, směr %d°</source>
        <translation>the transmitter probably lies beyond the end of the drive, direction %d°</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>%s × %s m, osa %d°</source>
        <translation>%s × %s m, axis %d°</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>%s m</source>
        <translation>%s m</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source> – střed nejsilnějšího příjmu</source>
        <translation> – centre of the strongest reception</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>Odhad polohy: %s</source>
        <translation>Position estimate: %s</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>Odhad polohy: %s (%s)</source>
        <translation>Position estimate: %s (%s)</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>Odhad polohy: %s, elipsa %s, %s azimutů, %s</source>
        <translation>Position estimate: %s, ellipse %s, %s bearings, %s</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>%s – konec jízdy</source>
        <translation>%s – end of the drive</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>Na mapě je konec jízdy a šipka ve směru k vysílači (%d°).</source>
        <translation>The map shows the end of the drive and an arrow towards the transmitter (%d°).</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>Na mapě je jen bod: %s.</source>
        <translation>The map shows only a point: %s.</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>Na mapě je odhad a použité azimuty (%d).</source>
        <translation>The map shows the estimate and the bearings used (%d).</translation>
    </message>
    <message>
        <location filename="../src/locate/EstimateTexts.cpp"/>
        <source>Na mapě je odhad s elipsou a použité azimuty (%d).</source>
        <translation>The map shows the estimate with its ellipse and the bearings used (%d).</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TEstimateBox.cpp"/>
        <source>Odhad polohy vysílače</source>
        <translation>Transmitter position estimate</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TEstimateBox.cpp"/>
        <source>Ze všech měření</source>
        <translation>From all measurements</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TEstimateBox.cpp"/>
        <source>Poloha:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TEstimateBox.cpp"/>
        <source>Elipsa 95 %:</source>
        <translation>Ellipse 95 %:</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TEstimateBox.cpp"/>
        <source>Od nejbližšího měření:</source>
        <translation>From the nearest measurement:</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TEstimateBox.cpp"/>
        <source>Azimuty:</source>
        <translation>Bearings:</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TEstimateBox.cpp"/>
        <source>Kvalita:</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TEstimateBox.cpp"/>
        <source>Zobraz odhad na mapě</source>
        <translation>Show the estimate on the map</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TLiveLocate.cpp"/>
        <source>Otočit anténu dokola</source>
        <translation>Sweep the antenna</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TLiveLocate.cpp"/>
        <source>Otočí rotátor o 360° a najde směr, ve kterém je vybrané zařízení nejsilnější</source>
        <translation>Turns the rotator through 360° and finds the direction in which the selected device is strongest</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TfSweep.cpp"/>
        <source>Zastavit</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TfSweep.cpp"/>
        <source>Otočení antény</source>
        <translation>Antenna sweep</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TfSweep.cpp"/>
        <source>Otočení antény potřebuje azimut podle KOMPASU a ROTÁTORU.</source>
        <translation>An antenna sweep needs the bearing from the COMPASS and ROTATOR.</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TfSweep.cpp"/>
        <source>Nejlepší směr: %d° (%d dBm)</source>
        <translation>Best direction: %d° (%d dBm)</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TfSweep.cpp"/>
        <source>Otáčím anténu: krok %d z %d</source>
        <translation>Turning the antenna: step %d of %d</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TfSweep.cpp"/>
        <source>Natáčím anténu do nejlepšího směru</source>
        <translation>Turning the antenna to the best direction</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TfSweep.cpp"/>
        <source>Hotovo: nejlepší směr je uložen jako měření.</source>
        <translation>Done: the best direction is stored as a measurement.</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TfSweep.cpp"/>
        <source>Rotátor se neotočil.</source>
        <translation>The rotator did not turn.</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TfSweep.cpp"/>
        <source>Zařízení nebylo slyšet v žádném směru.</source>
        <translation>The device was not heard in any direction.</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TfSweep.cpp"/>
        <source>Měření nemají azimut.</source>
        <translation>The measurements have no bearing.</translation>
    </message>
    <message>
        <location filename="../src/locate/widgets/TfSweep.cpp"/>
        <source>Zastaveno.</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <location filename="../src/map/DurationText.cpp"/>
        <source>týden</source>
        <translation>week</translation>
    </message>
    <message>
        <location filename="../src/map/DurationText.cpp"/>
        <source>týdny</source>
        <translation>weeks</translation>
    </message>
    <message>
        <location filename="../src/map/DurationText.cpp"/>
        <source>týdnů</source>
        <translation>weeks</translation>
    </message>
    <message>
        <location filename="../src/map/DurationText.cpp"/>
        <source>dnů</source>
        <translation>days</translation>
    </message>
    <message>
        <location filename="../src/map/DurationText.cpp"/>
        <source>věčnost</source>
        <translation>forever</translation>
    </message>
    <message>
        <location filename="../src/map/DurationText.cpp"/>
        <source>%1 tisíciletí</source>
        <translation>%1 millennia</translation>
    </message>
    <message>
        <location filename="../src/map/DurationText.cpp"/>
        <source>%1 století</source>
        <translation>%1 centuries</translation>
    </message>
    <message>
        <location filename="../src/map/MapObjectFile.cpp"/>
        <source>Souřadnice jsou ve špatném formátu! Použij formát "+/-dd.ddddddd".</source>
        <translation>The coordinates have the wrong format! Use the format "+/-dd.ddddddd".</translation>
    </message>
    <message>
        <location filename="../src/map/TMapDrawListModel.cpp"/>
        <source>přímka</source>
        <translation>line</translation>
    </message>
    <message>
        <location filename="../src/map/TMapDrawListModel.cpp"/>
        <source>kružnice</source>
        <translation>circle</translation>
    </message>
    <message>
        <location filename="../src/map/TMapDrawListModel.cpp"/>
        <source>obdélník</source>
        <translation>rectangle</translation>
    </message>
    <message>
        <location filename="../src/map/TMapDrawListModel.cpp"/>
        <source>souřadnice</source>
        <translation>coordinates</translation>
    </message>
    <message>
        <location filename="../src/map/TMapDrawListModel.cpp"/>
        <source>poloměr</source>
        <translation>radius</translation>
    </message>
    <message>
        <location filename="../src/map/TMapDrawListModel.cpp"/>
        <source>šířka</source>
        <translation>width</translation>
    </message>
    <message>
        <location filename="../src/map/TMapDrawListModel.cpp"/>
        <source>výška</source>
        <translation>height</translation>
    </message>
    <message>
        <location filename="../src/map/TMapDrawListModel.cpp"/>
        <source>název</source>
        <translation>name</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TMapCachingPanel.cpp"/>
        <source>Počet nakešovaných obrázků</source>
        <translation>Cached tiles</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TMapCachingPanel.cpp"/>
        <source>Poslední kešovaný obrázek mapy</source>
        <translation>Last cached map tile</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TMapCachingPanel.cpp"/>
        <source>Odhadovaný zbývající čas</source>
        <translation>Estimated time left</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TMapCachingPanel.cpp"/>
        <source>Počet obrázků: %d / %d</source>
        <translation>Tiles: %d / %d</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TMapCachingPanel.cpp"/>
        <source>Obrázek: %s</source>
        <translation>Tile: %s</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TMapCachingPanel.cpp"/>
        <source>Zbývající čas: %s</source>
        <translation>Time left: %s</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TPointLookEditor.cpp"/>
        <source>Obrázky (*.png *.bmp *.jpg *.jpeg)</source>
        <translation>Pictures (*.png *.bmp *.jpg *.jpeg)</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TPointLookEditor.cpp"/>
        <source>obrázek bodu ze souboru</source>
        <translation>point picture from a file</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TPointLookEditor.cpp"/>
        <source>Velikost bodu: </source>
        <translation>Point size: </translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TPointLookEditor.cpp"/>
        <source>Barva bodu: </source>
        <translation>Point colour: </translation>
    </message>
    <message>
        <location filename="../src/map/TMapInfoLayer.cpp"/>
        <source>© Contributors OpenStreetMap</source>
        <translation>© OpenStreetMap contributors</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfDrawAdd.cpp"/>
        <source>zobrazit v mapě</source>
        <translation>show on the map</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfDrawAdd.cpp"/>
        <source>Kreslení do mapy</source>
        <translation>Drawing on the map</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfDrawAdd.cpp"/>
        <source>Azimut ve stupních</source>
        <translation>Bearing in degrees</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfDrawAdd.cpp"/>
        <source>Z bodu</source>
        <translation>From the point</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfDrawAdd.cpp"/>
        <source>Azimut</source>
        <translation>Bearing</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfDrawAdd.cpp"/>
        <source>Šířka</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfDrawAdd.cpp"/>
        <source>Délka</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfDrawAdd.cpp"/>
        <source>Popis</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMapDraw.cpp"/>
        <source>Kresby v mapě</source>
        <translation>Drawings on the map</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMapDraw.cpp"/>
        <source>zobrazovat kresby v mapě</source>
        <translation>show drawings on the map</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMapDraw.cpp"/>
        <source>Přidej kresbu</source>
        <translation>Add drawing</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMapDraw.cpp"/>
        <source>Uprav kresbu</source>
        <translation>Edit drawing</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMapDraw.cpp"/>
        <source>Smaž kresbu</source>
        <translation>Delete drawing</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMapDraw.cpp"/>
        <source>Opravdu chceš smazat vybranou kresbu?</source>
        <translation>Do you really want to delete the selected drawing?</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMapPoint.cpp"/>
        <source>Přidat do mapy</source>
        <translation>Add to the map</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMapPoint.cpp"/>
        <source>Přidání bodů do mapy</source>
        <translation>Adding points to the map</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMapPoint.cpp"/>
        <source>Zadej parametry a klikni na "Přidat do mapy".</source>
        <translation>Enter the parameters and click "Add to the map".</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMapPoint.cpp"/>
        <source>Pokud nezvolíš obrázek ze souboru, bude bod zobrazen jako<byte value="xd"/>
kružnice o definované velikosti a barvě.</source>
        <translation>Unless you choose a picture file, the point is shown as<byte value="xd"/>
a circle of the given size and colour.</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfNalezeneDoMapy.cpp"/>
        <source>Přidávání bodů do mapy...</source>
        <translation>Adding points to the map...</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfNalezeneDoMapy.cpp"/>
        <source>Přidávám body do mapy ...</source>
        <translation>Adding points to the map ...</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfPOIAdd.cpp"/>
        <source>zobrazovat bod</source>
        <translation>show the point</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfPOIAdd.cpp"/>
        <source>Úprava bodu</source>
        <translation>Edit point</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfPoi.cpp"/>
        <source>Oblíbené body</source>
        <translation>Favourite points</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfPoi.cpp"/>
        <source>zobrazovat body v mapě</source>
        <translation>show points on the map</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfPoi.cpp"/>
        <source>Přidej bod</source>
        <translation>Add point</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfPoi.cpp"/>
        <source>Uprav bod</source>
        <translation>Edit point</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfPoi.cpp"/>
        <source>Smaž bod</source>
        <translation>Delete point</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfPoi.cpp"/>
        <source>Opravdu chceš smazat vybraný bod?</source>
        <translation>Do you really want to delete the selected point?</translation>
    </message>
    <message>
        <location filename="../src/measurement/WatchDeviceList.cpp"/>
        <source>Chyba při načítání WatchListu! -&gt; </source>
        <translation>Error while loading the watch list! -&gt; </translation>
    </message>
    <message>
        <location filename="../src/measurement/WatchDeviceList.cpp"/>
        <source>Hledaná WiFi zařízení (%d skrytých)</source>
        <translation>Watch list (%d hidden)</translation>
    </message>
    <message>
        <location filename="../src/measurement/WatchDeviceList.cpp"/>
        <source>Hledaná WiFi zařízení</source>
        <translation>Watch list</translation>
    </message>
    <message>
        <location filename="../src/measurement/WatchDeviceList.cpp"/>
        <source>Nepodařilo se skrýt bod mapy MAC: %1</source>
        <translation>Could not hide the map point of MAC: %1</translation>
    </message>
    <message>
        <location filename="../src/measurement/WatchDeviceList.cpp"/>
        <source>Nepodařilo se skrýt bod mapy MAC:%1</source>
        <translation>Could not hide the map point of MAC:%1</translation>
    </message>
    <message>
        <location filename="../src/measurement/WatchDeviceList.cpp"/>
        <source>Nepodařilo se zviditelnit bod mapy MAC:%1</source>
        <translation>Could not show the map point of MAC:%1</translation>
    </message>
    <message>
        <location filename="../src/measurement/WatchDialogTexts.cpp"/>
        <source>Mac, Ssid nebo RadioName musí být zadáno!</source>
        <translation>Enter a MAC, SSID or RadioName!</translation>
    </message>
    <message>
        <location filename="../src/measurement/WatchListModel.cpp"/>
        <source>POZNÁMKA</source>
        <translation>NOTE</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/TfAddWatch.cpp"/>
        <source>Přidání / editace hledaného zařízení</source>
        <translation>Add / edit watched device</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/TfAddWatch.cpp"/>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/TfAddWatch.cpp"/>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/TfAddWatch.cpp"/>
        <source>RADIONAME</source>
        <translation>RADIONAME</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/TfAddWatch.cpp"/>
        <source>FREQ [MHz]</source>
        <translation>FREQ [MHz]</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/TfAddWatch.cpp"/>
        <source>Souřadnice bodu</source>
        <translation>Point coordinates</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/TfAddWatch.cpp"/>
        <source>Čas zachycení</source>
        <translation>Time seen</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/TfAddWatch.cpp"/>
        <source>Souřadnice zachycení</source>
        <translation>Coordinates seen</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/TfAddWatch.cpp"/>
        <source>LEVEL</source>
        <translation>LEVEL</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/VybranyPanel.cpp"/>
        <source>FREQ</source>
        <translation>FREQ</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/VybranyPanel.cpp"/>
        <source>AZIMUT</source>
        <translation>BEARING</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Přidat zařízení ...</source>
        <translation>Add device ...</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Uprav zařízení ...</source>
        <translation>Edit device ...</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Skryj vyplněné</source>
        <translation>Hide filled in</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Zobraz skryté</source>
        <translation>Show hidden</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Zobraz na mapě</source>
        <translation>Show on the map</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Skrýt označený řádek</source>
        <translation>Hide the marked row</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Skryj všechna vyplněná zařízení</source>
        <translation>Hide all filled-in devices</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Zobrazit skryté řádky</source>
        <translation>Show hidden rows</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Vyprázdnit</source>
        <translation>Empty</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Uložit do CSV souboru</source>
        <translation>Save to a CSV file</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Načíst z CSV souboru</source>
        <translation>Load from a CSV file</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Neocekavana chyba pri vkladani do watchlistu: "</source>
        <translation>Unexpected error while adding to the watch list: "</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Není co ukládat, watchlist je prázdný!</source>
        <translation>Nothing to save, the watch list is empty!</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Uložit soubor</source>
        <translation>Save file</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Soubor byl uložen.</source>
        <translation>The file was saved.</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Soubor "%s" nelze zapsat!</source>
        <translation>The file "%s" cannot be written!</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Otevřít soubor</source>
        <translation>Open file</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Soubor "%s" nexistuje!</source>
        <translation>The file "%s" does not exist!</translation>
    </message>
    <message>
        <location filename="../src/measurement/widgets/WatchListPanel.cpp"/>
        <source>Soubor byl načten.</source>
        <translation>The file was loaded.</translation>
    </message>
    <message>
        <location filename="../src/scanner/ConsoleArgument.cpp"/>
        <source>Název rozhraní nebo země obsahuje nepovolené znaky!</source>
        <translation>The interface or country name contains characters that are not allowed!</translation>
    </message>
    <message>
        <location filename="../src/scanner/TMikrotikController.cpp"/>
        <source>Neznámá chyba v metodě "Execute" vlákna Mikrotiku!</source>
        <translation>Unknown error in the "Execute" method of the MikroTik thread!</translation>
    </message>
    <message>
        <location filename="../src/scanner/TMikrotikController.cpp"/>
        <source>Pokouším se spustit scan...</source>
        <translation>Trying to start the scan...</translation>
    </message>
    <message>
        <location filename="../src/scanner/TMikrotikController.cpp"/>
        <source>Pokouším se spustit snooper ...</source>
        <translation>Trying to start the snooper ...</translation>
    </message>
    <message>
        <location filename="../src/scanner/TMikrotikController.cpp"/>
        <source>Spouštím scan...</source>
        <translation>Starting the scan...</translation>
    </message>
    <message>
        <location filename="../src/scanner/TMikrotikController.cpp"/>
        <source>Karta nepodporuje toto pásmo!</source>
        <translation>The card does not support this band!</translation>
    </message>
    <message>
        <location filename="../src/scanner/TMikrotikController.cpp"/>
        <source>Rozsah frekvencí není správně zadán!</source>
        <translation>The frequency range is not valid!</translation>
    </message>
    <message>
        <location filename="../src/scanner/TSshClient.cpp"/>
        <source>Radiostanice %s poslala klíč SSH jiného typu, než jaký je znám (nyní %s). Spojení bylo odmítnuto.</source>
        <translation>The radio %s sent an SSH key of another type than the known one (now %s). The connection was refused.</translation>
    </message>
    <message>
        <location filename="../src/scanner/TSshClient.cpp"/>
        <source>Klíč SSH radiostanice %s se změnil: známý %s, nyní %s. Spojení bylo odmítnuto.</source>
        <translation>The SSH key of the radio %s changed: known %s, now %s. The connection was refused.</translation>
    </message>
    <message>
        <location filename="../src/scanner/TSshClient.cpp"/>
        <source>Klíč SSH radiostanice %s (%s) nebyl přijat.</source>
        <translation>The SSH key of the radio %s (%s) was not accepted.</translation>
    </message>
    <message>
        <location filename="../src/scanner/TSshClient.cpp"/>
        <source>Klíč SSH nelze uložit: %s</source>
        <translation>The SSH key cannot be stored: %s</translation>
    </message>
    <message>
        <location filename="../src/scanner/TSshClient.cpp"/>
        <source>Radiostanice odmítla přihlášení: %s</source>
        <translation>The radio refused the login: %s</translation>
    </message>
    <message>
        <location filename="../src/scanner/TSshClient.cpp"/>
        <source>Soubor klíče SSH "%s" nelze přečíst.</source>
        <translation>The SSH key file "%s" cannot be read.</translation>
    </message>
    <message>
        <location filename="../src/scanner/TSshClient.cpp"/>
        <source>Soubor klíče SSH "%s" nelze otevřít.</source>
        <translation>The SSH key file "%s" cannot be opened.</translation>
    </message>
    <message>
        <location filename="../src/scanner/TSshClient.cpp"/>
        <source>Heslo ke klíči SSH "%s" nebylo zadáno.</source>
        <translation>The passphrase of the SSH key "%s" was not given.</translation>
    </message>
    <message>
        <location filename="../src/scanner/profiles/MikDevFiles.cpp"/>
        <source>Soubor zařízení "%1" má méně než %2 řádků, nebyl načten.</source>
        <translation>The device file "%1" has fewer than %2 lines and was not loaded.</translation>
    </message>
    <message>
        <location filename="../src/scanner/profiles/TMikDevListEditor.cpp"/>
        <source>Opravdu chceš smazat vybranou definici zařízení?</source>
        <translation>Do you really want to delete the selected device definition?</translation>
    </message>
    <message>
        <location filename="../src/scanner/profiles/TMikDevListEditor.cpp"/>
        <source>%s:%s</source>
        <translation>%s:%s</translation>
    </message>
    <message>
        <location filename="../src/scanner/profiles/TMikDevListEditor.cpp"/>
        <source>ano</source>
        <translation>yes</translation>
    </message>
    <message>
        <location filename="../src/scanner/profiles/TMikDevListEditor.cpp"/>
        <source>ne</source>
        <translation>no</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptClassRoutines.cpp"/>
        <source>Objekt "%s" patří programu a skript jej nesmí uvolnit</source>
        <translation>The object "%s" belongs to the program and the script must not free it</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptClassRoutines.cpp"/>
        <source>Seznam je příliš dlouhý (%d položek)</source>
        <translation>The list is too long (%d items)</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptCollectionRoutines.cpp"/>
        <source>Kolekce je příliš dlouhá (%d položek)</source>
        <translation>The collection is too long (%d items)</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptCollectionRoutines.cpp"/>
        <source>Položka nepatří do žádné kolekce</source>
        <translation>The item belongs to no collection</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptDateRoutines.cpp"/>
        <source>Neplatná hodnota data a času (%s)</source>
        <translation>Invalid date and time value (%s)</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptDateRoutines.cpp"/>
        <source>Neplatný argument pro kódování data</source>
        <translation>Invalid argument for encoding a date</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptDateRoutines.cpp"/>
        <source>Neplatný argument pro kódování času</source>
        <translation>Invalid argument for encoding a time</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptDateRoutines.cpp"/>
        <source>"%s" není platné datum</source>
        <translation>"%s" is not a valid date</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptExpressions.cpp"/>
        <source>Dělení nulou</source>
        <translation>Division by zero</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptExpressions.cpp"/>
        <source>Index řetězce mimo rozsah (%d)</source>
        <translation>String index out of range (%d)</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptExpressions.cpp"/>
        <source>Objekt již byl uvolněn</source>
        <translation>The object was already freed</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptExpressions.cpp"/>
        <source>Neplatné přetypování z "%s" na "%s"</source>
        <translation>Invalid typecast from "%s" to "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptStreamRoutines.cpp"/>
        <source>Chyba čtení z proudu: přečteno %d z %d bajtů</source>
        <translation>Stream read error: read %d of %d bytes</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptStreamRoutines.cpp"/>
        <source>Chyba zápisu do proudu: vyrovnávací paměť má jen %d znaků</source>
        <translation>Stream write error: the buffer holds only %d characters</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptStreamRoutines.cpp"/>
        <source>Neplatná pozice v proudu</source>
        <translation>Invalid stream position</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptStringRoutines.cpp"/>
        <source>"%s" není platné celé číslo</source>
        <translation>"%s" is not a valid integer</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptStringRoutines.cpp"/>
        <source>"%s" není platné reálné číslo</source>
        <translation>"%s" is not a valid floating-point number</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptStringRoutines.cpp"/>
        <source>Neplatná operace s reálným číslem</source>
        <translation>Invalid floating-point operation</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/ScriptStringRoutines.cpp"/>
        <source>Formát "%s" je neplatný nebo neodpovídá argumentům</source>
        <translation>The format "%s" is invalid or does not fit its arguments</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TDataParser.cpp"/>
        <source>Není zadán skript pro zpracování dat!</source>
        <translation>No data parsing script is set!</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TDataParser.cpp"/>
        <source>Při kompilaci skriptu došlo k chybě!</source>
        <translation>The script failed to compile!</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TDataParser.cpp"/>
        <source>Při zpracování skriptu došlo k chybě "%s" na řádku [%d.%d]!</source>
        <translation>The script failed with the error "%s" at line [%d.%d]!</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Příliš hluboké vnoření výrazů nebo příkazů</source>
        <translation>Expressions or statements nested too deeply</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Očekáváno "%s", nalezeno "%s"</source>
        <translation>Expected "%s", found "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Očekáván identifikátor, nalezeno "%s"</source>
        <translation>Expected an identifier, found "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Chybí tělo procedury "%s" deklarované jako forward</source>
        <translation>The body of the procedure "%s" declared as forward is missing</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Neznámá jednotka "%s"</source>
        <translation>Unknown unit "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Identifikátor "%s" je již deklarován</source>
        <translation>The identifier "%s" is already declared</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>"%s" není název typu</source>
        <translation>"%s" is not a type name</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Neznámý typ "%s"</source>
        <translation>Unknown type "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Očekáván název typu, nalezeno "%s" (podporovány jsou jen pojmenované typy)</source>
        <translation>Expected a type name, found "%s" (only named types are supported)</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Očekáván konstantní výraz</source>
        <translation>Expected a constant expression</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Počáteční hodnotu lze dát jen jedné proměnné</source>
        <translation>Only one variable can be given an initial value</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Podporovány jsou jen aliasy pojmenovaných typů, nalezeno "%s"</source>
        <translation>Only aliases of named types are supported, found "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Hlavička "%s" se neshoduje s deklarací forward</source>
        <translation>The heading "%s" does not match the forward declaration</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Vnořené procedury a funkce nejsou podporovány</source>
        <translation>Nested procedures and functions are not supported</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Očekáváno ";", nalezeno "%s"</source>
        <translation>Expected ";", found "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Očekáván příkaz, nalezeno "%s"</source>
        <translation>Expected a statement, found "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>"%s" lze použít jen uvnitř cyklu</source>
        <translation>"%s" can only be used inside a loop</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Očekáváno přiřazení nebo volání procedury</source>
        <translation>Expected an assignment or a procedure call</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Levá strana přiřazení musí být proměnná</source>
        <translation>The left side of an assignment must be a variable</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Proměnnou "%s" nelze měnit</source>
        <translation>The variable "%s" cannot be changed</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Znak lze přiřadit jen do proměnné typu string</source>
        <translation>A character can only be assigned to a variable of type string</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Vlastnost "%s" je jen pro čtení</source>
        <translation>The property "%s" is read-only</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Výraz v příkazu case musí být ordinálního typu</source>
        <translation>The expression of a case statement must be of an ordinal type</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Dolní mez rozsahu je větší než horní</source>
        <translation>The lower bound of the range is greater than the upper one</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Hodnota se v příkazu case opakuje</source>
        <translation>A value is repeated in the case statement</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Řídicí proměnná cyklu for musí být ordinálního typu</source>
        <translation>The control variable of a for loop must be of an ordinal type</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Obsluha výjimek "on ... do" není podporována</source>
        <translation>Exception handlers "on ... do" are not supported</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Samotné "raise" lze použít jen v části except</source>
        <translation>A plain "raise" can only be used in an except part</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Očekáváno "Exception.Create(...)", nalezeno "%s"</source>
        <translation>Expected "Exception.Create(...)", found "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>%s vyžaduje proměnnou ordinálního typu</source>
        <translation>%s needs a variable of an ordinal type</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Exit s hodnotou lze použít jen ve funkci</source>
        <translation>Exit with a value can only be used in a function</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Podmínka musí být typu Boolean, nalezeno "%s"</source>
        <translation>The condition must be of type Boolean, found "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Množinu [...] lze použít jen za operátorem in, pro parametr typu množina a pro argumenty funkce Format</source>
        <translation>A set [...] can only be used after the in operator, for a set parameter and for the arguments of Format</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Očekáván výraz, nalezeno "%s"</source>
        <translation>Expected an expression, found "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Operátor in vyžaduje hodnotu ordinálního typu</source>
        <translation>The in operator needs a value of an ordinal type</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Neslučitelné typy: "%s" a "%s"</source>
        <translation>Incompatible types: "%s" and "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Hodnotu typu "%s" nelze předat v poli konstant</source>
        <translation>A value of type "%s" cannot be passed in an array of const</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>%s vyžaduje hodnotu ordinálního typu</source>
        <translation>%s needs a value of an ordinal type</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Očekávána proměnná, nalezeno "%s"</source>
        <translation>Expected a variable, found "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Očekávána proměnná</source>
        <translation>Expected a variable</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>"%s" je příkaz a nelze jej použít ve výrazu</source>
        <translation>"%s" is a statement and cannot be used in an expression</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Neznámý identifikátor "%s"</source>
        <translation>Unknown identifier "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Typ "%s" nelze použít jako hodnotu</source>
        <translation>The type "%s" cannot be used as a value</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Procedura "%s" nevrací hodnotu</source>
        <translation>The procedure "%s" does not return a value</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Hodnota typu "%s" nemá členy</source>
        <translation>A value of type "%s" has no members</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Třída "%s" nemá člen "%s"</source>
        <translation>The class "%s" has no member "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Příliš mnoho parametrů volání "%s"</source>
        <translation>Too many parameters in the call of "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Parametr var "%s" vyžaduje proměnnou typu "%s", nalezeno "%s"</source>
        <translation>The var parameter "%s" needs a variable of type "%s", found "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Nedostatek parametrů volání "%s"</source>
        <translation>Not enough parameters in the call of "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Žádná varianta "%s" neodpovídá těmto parametrům</source>
        <translation>No overload of "%s" fits these parameters</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Třída "%s" nemá konstruktor "%s"</source>
        <translation>The class "%s" has no constructor "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Třídu "%s" nelze vytvořit, je abstraktní</source>
        <translation>The class "%s" cannot be created, it is abstract</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Operátor "%s" nelze použít na typ "%s"</source>
        <translation>The operator "%s" cannot be applied to the type "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptCompiler.cpp"/>
        <source>Operátor "%s" nelze použít na typy "%s" a "%s"</source>
        <translation>The operator "%s" cannot be applied to the types "%s" and "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptEngine.cpp"/>
        <source>Vnitřní chyba interpretu skriptů: %s</source>
        <translation>Internal error of the script interpreter: %s</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptEngine.cpp"/>
        <source>%s (řádek %d, sloupec %d)</source>
        <translation>%s (line %d, column %d)</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptHeadingReader.cpp"/>
        <source>Podporováno je jen pole "array of const"</source>
        <translation>Only the array "array of const" is supported</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptHeadingReader.cpp"/>
        <source>Očekáván název typu, nalezeno "%s"</source>
        <translation>Expected a type name, found "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptHeadingReader.cpp"/>
        <source>Výchozí hodnota parametru musí být konstanta typu "%s"</source>
        <translation>A parameter's default value must be a constant of type "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptHeadingReader.cpp"/>
        <source>Výchozí hodnotu může mít jen jeden parametr předávaný hodnotou</source>
        <translation>Only a parameter passed by value can have a default value</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptHeadingReader.cpp"/>
        <source>Parametr bez výchozí hodnoty nemůže následovat po parametru s výchozí hodnotou</source>
        <translation>A parameter without a default value cannot follow one with a default value</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptHeadingReader.cpp"/>
        <source>Funkce nemůže vracet "array of const"</source>
        <translation>A function cannot return "array of const"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptLexer.cpp"/>
        <source>Neukončený komentář</source>
        <translation>Unterminated comment</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptLexer.cpp"/>
        <source>Neplatný znak "%s"</source>
        <translation>Invalid character "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptLexer.cpp"/>
        <source>Neplatné číslo "%s"</source>
        <translation>Invalid number "%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptLexer.cpp"/>
        <source>Neplatný kód znaku "#%s"</source>
        <translation>Invalid character code "#%s"</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptLexer.cpp"/>
        <source>Neukončený řetězec</source>
        <translation>Unterminated string</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptRun.cpp"/>
        <source>Příliš hluboké vnoření volání (více než %d)</source>
        <translation>Calls nested too deeply (more than %d)</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptRun.cpp"/>
        <source>Řetězec je příliš dlouhý (%d znaků)</source>
        <translation>The string is too long (%d characters)</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/TScriptRun.cpp"/>
        <source>Skript překročil povolený počet kroků (%d) a byl zastaven</source>
        <translation>The script exceeded the allowed number of steps (%d) and was stopped</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/widgets/TfMikrotikScript.cpp"/>
        <source>Skripty pro parsování dat</source>
        <translation>Data parsing scripts</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/widgets/TfMikrotikScript.cpp"/>
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <location filename="../src/scanner/script/widgets/TfMikrotikScript.cpp"/>
        <source>Snooper</source>
        <translation>Snooper</translation>
    </message>
    <message>
        <location filename="../src/scanner/widgets/TfMikrotikNast.cpp"/>
        <source>Nastavení mikrotiku</source>
        <translation>MikroTik settings</translation>
    </message>
    <message>
        <location filename="../src/scanner/widgets/TfMikrotikNast.cpp"/>
        <source>přihlásit heslem</source>
        <translation>log in with a password</translation>
    </message>
    <message>
        <location filename="../src/scanner/widgets/TfMikrotikNast.cpp"/>
        <source>Vybrat soubor klíče SSH</source>
        <translation>Choose an SSH key file</translation>
    </message>
    <message>
        <location filename="../src/scanner/widgets/TfMikrotikNast.cpp"/>
        <source>Klíč SSH:</source>
        <translation>SSH key:</translation>
    </message>
    <message>
        <location filename="../src/scanner/widgets/TfMikrotikNast.cpp"/>
        <source>Spojení:</source>
        <translation>Connection:</translation>
    </message>
    <message>
        <location filename="../src/scanner/widgets/TfMikrotikNast.cpp"/>
        <source>Rozhraní:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <location filename="../src/scanner/widgets/TfMikrotikNast.cpp"/>
        <source>Země:</source>
        <translation>Country:</translation>
    </message>
    <message>
        <location filename="../src/scanner/widgets/TfMikrotikNast.cpp"/>
        <source>kontrolovat pásmo a rozsah frekvencí před spuštěním</source>
        <translation>check the band and frequency range before starting</translation>
    </message>
    <message>
        <location filename="../src/scanner/widgets/TfMikrotikNast.cpp"/>
        <source>Soubor klíče SSH</source>
        <translation>SSH key file</translation>
    </message>
    <message>
        <location filename="../src/settings/TNastaveni.cpp"/>
        <source>žádná</source>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/SoundChoice.cpp"/>
        <source>Zvuk</source>
        <translation>Sound</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/SoundChoice.cpp"/>
        <source>wav soubor</source>
        <translation>WAV file</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/SoundChoice.cpp"/>
        <source>nevybráno</source>
        <translation>none chosen</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TColourBox.cpp"/>
        <source>Barva</source>
        <translation>Colour</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TComPortBox.cpp"/>
        <source>žádné řízení toku dat</source>
        <translation>no flow control</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TComPortBox.cpp"/>
        <source>hardwarové řízení toku dat</source>
        <translation>hardware flow control</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TComPortBox.cpp"/>
        <source>softwarové řízení toku dat</source>
        <translation>software flow control</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TComPortBox.cpp"/>
        <source>Počet datových bitů:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TComPortBox.cpp"/>
        <source>Počet stop bitů:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TComPortBox.cpp"/>
        <source>N - žádná</source>
        <translation>N - none</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TComPortBox.cpp"/>
        <source>O - sudá</source>
        <translation>O - odd</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TComPortBox.cpp"/>
        <source>E - lichá</source>
        <translation>E - even</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TComPortBox.cpp"/>
        <source>M - log1</source>
        <translation>M - mark</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TComPortBox.cpp"/>
        <source>S - log0</source>
        <translation>S - space</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TFreqRulePage.cpp"/>
        <source>použít upřesňující nastavení barvy pozadí</source>
        <translation>use a finer background colour setting</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TFreqRulePage.cpp"/>
        <source>Přidej rozsah</source>
        <translation>Add range</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TFreqRulePage.cpp"/>
        <source>Uprav rozsah</source>
        <translation>Edit range</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TFreqRulePage.cpp"/>
        <source>Smaž rozsah</source>
        <translation>Delete range</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TFreqRulePage.cpp"/>
        <source>barva</source>
        <translation>colour</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TFreqRulePage.cpp"/>
        <source>frekvence</source>
        <translation>frequency</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TFreqRulePage.cpp"/>
        <source>popis</source>
        <translation>description</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TFreqRulePage.cpp"/>
        <source>zvuk</source>
        <translation>sound</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TFreqRulePage.cpp"/>
        <source>scanlist</source>
        <translation>scan list</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TFreqRulePage.cpp"/>
        <source>watchlist</source>
        <translation>watch list</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TFreqRulePage.cpp"/>
        <source>Opravdu chceš smazat vybranou definici rozsahu?</source>
        <translation>Do you really want to delete the selected range definition?</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TProfilePage.cpp"/>
        <source>Přidej zařízení</source>
        <translation>Add device</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TProfilePage.cpp"/>
        <source>Uprav zařízení</source>
        <translation>Edit device</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TProfilePage.cpp"/>
        <source>Smaž zařízení</source>
        <translation>Delete device</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TProfilePage.cpp"/>
        <source>použít skripty</source>
        <translation>use scripts</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TProfilePage.cpp"/>
        <source>Skripty parseru</source>
        <translation>Parser scripts</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TProfilePage.cpp"/>
        <source>IP adresa</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TProfilePage.cpp"/>
        <source>Rozhraní</source>
        <translation>Interface</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TProfilePage.cpp"/>
        <source>Země</source>
        <translation>Country</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TProfilePage.cpp"/>
        <source>Kontrola</source>
        <translation>Check</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfFreqRangeColor.cpp"/>
        <source>zvuk pro watchlist</source>
        <translation>sound for the watch list</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfFreqRangeColor.cpp"/>
        <source>zvuk pro scan / snooper</source>
        <translation>sound for scan / snooper</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfFreqRangeColor.cpp"/>
        <source>Přidání / editace rozsahu</source>
        <translation>Add / edit range</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfFreqRangeColor.cpp"/>
        <source>Barva:</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfFreqRangeColor.cpp"/>
        <source>Popis:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfFreqRangeColor.cpp"/>
        <source>Zvuk:</source>
        <translation>Sound:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfFreqRangeColor.cpp"/>
        <source>Zadané parametry nesmí obsahovat následující znaky: "|", ";" !</source>
        <translation>The parameters must not contain the characters "|" and ";"!</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfFreqRangeColor.cpp"/>
        <source>Zadej alespoň frekvenci a barvu!</source>
        <translation>Enter at least a frequency and a colour!</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Nastavení programu</source>
        <translation>Program settings</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Rotátor</source>
        <translation>Rotator</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Ostatní</source>
        <translation>Other</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>všechna data do jednoho měření (do změny názvu)</source>
        <translation>all data into one measurement (until the name changes)</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>nová zařízení přidávat na začátek tabulky</source>
        <translation>add new devices at the top of the table</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>nová zařízení přidávat na konec tabulky</source>
        <translation>add new devices at the bottom of the table</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>skrýt zařízení v seznamu naskenovaných zařízení pokud</source>
        <translation>hide devices in the scan list when</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>nepoužívat automatický restart skenování</source>
        <translation>do not restart scanning automatically</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>při zaznamenání výpadku přehraj zvuk:</source>
        <translation>play a sound when the signal drops out:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>aktivovat funkci přiřazování MAC adres</source>
        <translation>turn on MAC address assignment</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>při nalezení zařízení přehraj zvuk</source>
        <translation>play a sound when a device is found</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>nalezené zařízení automaticky skrýt z watchlistu a mapy</source>
        <translation>hide a found device from the watch list and the map automatically</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>počet restartů:</source>
        <translation>restarts:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>dní</source>
        <translation>days</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>interval upozornění:</source>
        <translation>reminder interval:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Pozadí aktivního zařízení (AP):</source>
        <translation>Background of an active device (AP):</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Pozadí aktivního zařízení (klient):</source>
        <translation>Background of an active device (client):</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Barva textu aktivního zařízení:</source>
        <translation>Text colour of an active device:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Barva textu NEaktivního zařízení:</source>
        <translation>Text colour of an INACTIVE device:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>desetiný formát -&gt; "N49.554757° / E17.876587°"</source>
        <translation>decimal format -&gt; "N49.554757° / E17.876587°"</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>formát stupně, minuty, vteřiny</source>
        <translation>degrees, minutes, seconds</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Volba barev pro export do GoogleEarth</source>
        <translation>Colours for the Google Earth export</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>připojovat se k lokální databázi</source>
        <translation>connect to the local database</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>připojovat se k databázovému serveru</source>
        <translation>connect to a database server</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>při prvním spuštění v daném dni vytvořit zálohu</source>
        <translation>back up on the first start of each day</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>synchronizovat databázi při spuštění programu</source>
        <translation>synchronise the database when the program starts</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>synchronizovat databázi při ukončení programu</source>
        <translation>synchronise the database when the program ends</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Synchronizuj teď</source>
        <translation>Synchronise now</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Cesta k hlavní databázi: </source>
        <translation>Path to the main database: </translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Otestovat připojení</source>
        <translation>Test the connection</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Adresa serveru:</source>
        <translation>Server address:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Databáze:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>NEnačítat počet záznamů pro jednotlivá zařízení</source>
        <translation>do NOT count the records of each device</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>počet měření zjišťovat až po označení zařízení</source>
        <translation>count measurements only when a device is selected</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>použít proxy sever</source>
        <translation>use a proxy server</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>IP adresa:</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Login:</source>
        <translation>Login:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Heslo:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Hlavní databáze</source>
        <translation>Main database</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>database backup</source>
        <translation>database backup</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Server je dostupný.</source>
        <translation>The server is reachable.</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Server nenalezen!</source>
        <translation>Server not found!</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Chceš přerušit probíhající měření a nastavení uložit?</source>
        <translation>Do you want to stop the running measurement and save the settings?</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Před změnou nastavení Mikrotiku je potřeba ukončit porbíhající měření.</source>
        <translation>Stop the running measurement before changing the MikroTik settings.</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Před změnou nastavení databáze je potřeba ukončit porbíhající měření.</source>
        <translation>Stop the running measurement before changing the database settings.</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Probíhající měření se nepodařilo ukončit!</source>
        <translation>The running measurement could not be stopped!</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TfNastChov.cpp"/>
        <source>Nastavení zatím nebylo uloženo.</source>
        <translation>The settings have not been saved yet.</translation>
    </message>
    <message>
        <source>AZIMUT:</source>
        <translation>BEARING:</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Atributes</source>
        <translation>Attributes</translation>
    </message>
    <message>
        <source>Barvy</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>CNT</source>
        <translation>CNT</translation>
    </message>
    <message>
        <source>COM port:</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>DATETIME</source>
        <translation>DATETIME</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Delka</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Exportovat GeoJSON...</source>
        <translation>Export GeoJSON...</translation>
    </message>
    <message>
        <source>Exportovat pro WiGLE (CSV)...</source>
        <translation>Export for WiGLE (CSV)...</translation>
    </message>
    <message>
        <source>Exportovat trasu GPX...</source>
        <translation>Export the track as GPX...</translation>
    </message>
    <message>
        <source>FREQ:</source>
        <translation>FREQ:</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Gps</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Ignorovat</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>KOMPAS</source>
        <translation>COMPASS</translation>
    </message>
    <message>
        <source>Kompas</source>
        <translation>Compass</translation>
    </message>
    <message>
        <source>LAT</source>
        <translation>LAT</translation>
    </message>
    <message>
        <source>LAT:</source>
        <translation>LAT:</translation>
    </message>
    <message>
        <source>LEVEL:</source>
        <translation>LEVEL:</translation>
    </message>
    <message>
        <source>LONG</source>
        <translation>LONG</translation>
    </message>
    <message>
        <source>LONG:</source>
        <translation>LONG:</translation>
    </message>
    <message>
        <source>MAC:</source>
        <translation>MAC:</translation>
    </message>
    <message>
        <source>MIKROTIK</source>
        <translation>MIKROTIK</translation>
    </message>
    <message>
        <source>Mikrotik</source>
        <translation>MikroTik</translation>
    </message>
    <message>
        <source>Ne</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Objekt neexistuje (nil)</source>
        <translation>The object does not exist (nil)</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Opakovat</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Parita:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Pokus </source>
        <translation>Attempt </translation>
    </message>
    <message>
        <source>RADIONAME:</source>
        <translation>RADIONAME:</translation>
    </message>
    <message>
        <source>Rotator</source>
        <translation>Rotator</translation>
    </message>
    <message>
        <source>Rychlost [Bd]:</source>
        <translation>Speed [Bd]:</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>SN</translation>
    </message>
    <message>
        <source>SSH</source>
        <translation>SSH</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>SSMMVV / SS.SSSSS</source>
        <translation>DDMMSS / DD.DDDDD</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>Sirka</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Skryj polohu GPS [CTRL + G]</source>
        <translation>Hide the GPS position [CTRL + G]</translation>
    </message>
    <message>
        <source>Smazat provozovatele</source>
        <translation>Delete operator</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>Telnet</source>
        <translation>Telnet</translation>
    </message>
    <message>
        <source>Upravit provozovatele</source>
        <translation>Edit operator</translation>
    </message>
    <message>
        <source>VENDOR</source>
        <translation>VENDOR</translation>
    </message>
    <message>
        <source>Zobraz polohu GPS [CTRL + G]</source>
        <translation>Show the GPS position [CTRL + G]</translation>
    </message>
    <message>
        <source>azimut</source>
        <translation>bearing</translation>
    </message>
    <message>
        <source>dBm</source>
        <translation>dBm</translation>
    </message>
    <message>
        <source>druh</source>
        <translation>type</translation>
    </message>
    <message>
        <source>jih</source>
        <translation>south</translation>
    </message>
    <message>
        <source>konec skriptu</source>
        <translation>end of script</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>sever</source>
        <translation>north</translation>
    </message>
    <message>
        <source>symbol</source>
        <translation>symbol</translation>
    </message>
    <message>
        <source>východ</source>
        <translation>east</translation>
    </message>
    <message>
        <source>zobrazit</source>
        <translation>show</translation>
    </message>
    <message>
        <source>zoom</source>
        <translation>zoom</translation>
    </message>
    <message>
        <source>západ</source>
        <translation>west</translation>
    </message>
    <message>
        <location filename="../src/browse/DeviceCoverage.cpp"/>
        <source>Pokrytí %s</source>
        <translation>Coverage of %s</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TCoverageMenuItems.cpp"/>
        <source>Zobraz pokrytí na mapě</source>
        <translation>Show coverage on the map</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TCoverageMenuItems.cpp"/>
        <source>Skrýt pokrytí</source>
        <translation>Hide coverage</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfObsazenost.cpp"/>
        <source>Zobrazit</source>
        <translation>Show</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfObsazenost.cpp"/>
        <source>Obsazenost pásma</source>
        <translation>Band occupancy</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfObsazenost.cpp"/>
        <source>nejsilnější úroveň</source>
        <translation>strongest level</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfObsazenost.cpp"/>
        <source>počet zařízení</source>
        <translation>number of devices</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfObsazenost.cpp"/>
        <source>Frekvence od – do:</source>
        <translation>Frequency from – to:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfObsazenost.cpp"/>
        <source>Datum od – do:</source>
        <translation>Date from – to:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TfObsazenost.cpp"/>
        <source>Barva podle:</source>
        <translation>Colour by:</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TLevelPlot.cpp"/>
        <source>Průběh úrovně</source>
        <translation>Level over time</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TLevelPlot.cpp"/>
        <source>Úroveň (dBm)</source>
        <translation>Level (dBm)</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TLevelPlot.cpp"/>
        <source>Vzdálenost od odhadu (m)</source>
        <translation>Distance from the estimate (m)</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TLevelPlot.cpp"/>
        <source>Čas</source>
        <translation>Time</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TLevelPlot.cpp"/>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TOccupancyCommand.cpp"/>
        <source>Obsazenost pásma...</source>
        <translation>Band occupancy...</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TOccupancyCommand.cpp"/>
        <source>Skrýt obsazenost pásma</source>
        <translation>Hide band occupancy</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TOccupancyCommand.cpp"/>
        <source>Obsazenost pásma se nepodařilo spočítat!</source>
        <translation>The band occupancy could not be computed!</translation>
    </message>
    <message>
        <location filename="../src/map/TCoverageLayer.cpp"/>
        <source>%d dBm</source>
        <translation>%d dBm</translation>
    </message>
    <message>
        <location filename="../src/map/TOccupancyLayer.cpp"/>
        <source>Obsazenost pásma – nejsilnější úroveň</source>
        <translation>Band occupancy – strongest level</translation>
    </message>
    <message>
        <location filename="../src/map/TOccupancyLayer.cpp"/>
        <source>Obsazenost pásma – počet zařízení</source>
        <translation>Band occupancy – number of devices</translation>
    </message>
    <message>
        <location filename="../src/cli/main.cpp"/>
        <source>Použití: skarvo-cli [--home SLOŽKA] PŘÍKAZ [volby]</source>
        <translation>Usage: skarvo-cli [--home DIR] COMMAND [options]</translation>
    </message>
    <message>
        <location filename="../src/cli/main.cpp"/>
        <source>Pracuje s programovou složkou Skarva (--home, jinak SKARVO_HOME) a jejím nastavením.</source>
        <translation>Works on the program folder of Skarvo (--home, else SKARVO_HOME) and its settings.</translation>
    </message>
    <message>
        <location filename="../src/cli/main.cpp"/>
        <source>Příkazy:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <location filename="../src/cli/main.cpp"/>
        <source>skarvo-cli PŘÍKAZ --help ukáže volby příkazu.</source>
        <translation>skarvo-cli COMMAND --help shows a command's options.</translation>
    </message>
    <message>
        <location filename="../src/cli/main.cpp"/>
        <source>Návratový kód: 0 hotovo, 1 chybný vstup nebo nezodpovězená otázka, 2 selhání databáze nebo souboru.</source>
        <translation>Exit status: 0 done, 1 bad input or an unanswered question, 2 database or file failure.</translation>
    </message>
    <message>
        <location filename="../src/cli/main.cpp"/>
        <source>--home: "%s" není složka</source>
        <translation>--home: "%s" is not a folder</translation>
    </message>
    <message>
        <location filename="../src/cli/main.cpp"/>
        <source>neznámý příkaz "%s" (viz skarvo-cli --help)</source>
        <translation>unknown command "%s" (see skarvo-cli --help)</translation>
    </message>
    <message>
        <location filename="../src/cli/CliCommands.cpp"/>
        <source>Vypíše uložená měření.</source>
        <translation>List the stored measurements.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliCommands.cpp"/>
        <source>Vypíše zařízení měření.</source>
        <translation>List the devices of a measurement.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliCommands.cpp"/>
        <source>Hledá v uložených zařízeních.</source>
        <translation>Search the stored devices.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliCommands.cpp"/>
        <source>Zapíše export měření, zařízení nebo hledání.</source>
        <translation>Write an export of a measurement, a device or a search.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliCommands.cpp"/>
        <source>Importuje soubory skenů (csv, wigle) nebo databázi jiné stanice (car).</source>
        <translation>Import scan files (csv, wigle) or another station's database (car).</translation>
    </message>
    <message>
        <location filename="../src/cli/CliCommands.cpp"/>
        <source>Zazálohuje databázi.</source>
        <translation>Back up the database.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliCommands.cpp"/>
        <source>Nahradí databázi zálohou.</source>
        <translation>Replace the database by a backup.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliCommands.cpp"/>
        <source>Synchronizuje lokální databázi s hlavní kopií.</source>
        <translation>Synchronise the local database with the main copy.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliCommands.cpp"/>
        <source>Importuje názvy výrobců (vendors import SOUBOR).</source>
        <translation>Import vendor names (vendors import FILE).</translation>
    </message>
    <message>
        <location filename="../src/cli/CliCommands.cpp"/>
        <source>Odhadne, kde stojí vysílač.</source>
        <translation>Estimate where a transmitter stands.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>--%s: "%s" není číslo</source>
        <translation>--%s: "%s" is not a number</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>Ukáže nápovědu tohoto příkazu.</source>
        <translation>Shows the help of this command.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>%s: nesprávný počet argumentů (viz skarvo-cli %s --help)</source>
        <translation>%s: wrong number of arguments (see skarvo-cli %s --help)</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>--%s: "%s" není datum (dd.mm.rrrr nebo rrrr-mm-dd)</source>
        <translation>--%s: "%s" is not a date (dd.mm.yyyy or yyyy-mm-dd)</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>"%s" není MAC adresa (jako 00:0C:42:AA:BB:CC)</source>
        <translation>"%s" is not a MAC address (like 00:0C:42:AA:BB:CC)</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>%s: "%s" není id</source>
        <translation>%s: "%s" is not an id</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>Hodnoty oddělené čárkami s řádkem záhlaví.</source>
        <translation>Comma separated values with a header line.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>Pole objektů JSON.</source>
        <translation>A JSON array of objects.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>--csv a --json se navzájem vylučují</source>
        <translation>--csv and --json exclude each other</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>MAC adresa nebo její část.</source>
        <translation>MAC address or a part of it.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>SSID nebo jeho část.</source>
        <translation>SSID or a part of it.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>Jméno rádia nebo jeho část.</source>
        <translation>Radio name or a part of it.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>Frekvence v MHz nebo rozsah jako 5000-6000.</source>
        <translation>Frequency in MHz, or a range like 5000-6000.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>Naposledy viděno v tento den nebo později (dd.mm.rrrr).</source>
        <translation>Last seen on or after this day (dd.mm.yyyy).</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>Naposledy viděno v tento den nebo dříve (dd.mm.rrrr).</source>
        <translation>Last seen on or before this day (dd.mm.yyyy).</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>datum</source>
        <translation>date</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>Střed ve stupních se znaménkem (s --radius).</source>
        <translation>Centre in signed decimal degrees (with --radius).</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>Poloměr kolem --near v km.</source>
        <translation>Radius around --near in km.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>Jméno provozovatele nebo jeho část.</source>
        <translation>Operator name or a part of it.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>Název měření nebo jeho část.</source>
        <translation>Measurement name or a part of it.</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>--near a --radius patří k sobě</source>
        <translation>--near and --radius go together</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>--near: zadej střed jako LAT,LON</source>
        <translation>--near: give the centre as LAT,LON</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>--near/--radius: poloha nebo poloměr mimo rozsah</source>
        <translation>--near/--radius: position or radius out of range</translation>
    </message>
    <message>
        <location filename="../src/cli/CliArguments.cpp"/>
        <source>%s: --freq "%s" není frekvence v MHz ani rozsah jako 5000-6000</source>
        <translation>%s: --freq "%s" is not a frequency in MHz or a range like 5000-6000</translation>
    </message>
    <message>
        <location filename="../src/cli/BrowseCommands.cpp"/>
        <source>Vypíše uložená měření, nejnovější první.</source>
        <translation>Lists the stored measurements, newest first.</translation>
    </message>
    <message>
        <location filename="../src/cli/BrowseCommands.cpp"/>
        <source>Id měření.</source>
        <translation>The measurement's id.</translation>
    </message>
    <message>
        <location filename="../src/cli/BrowseCommands.cpp"/>
        <source>měření %d neexistuje</source>
        <translation>there is no measurement %d</translation>
    </message>
    <message>
        <location filename="../src/cli/BrowseCommands.cpp"/>
        <source>Bez kritérií: vypíše všechna uložená zařízení.</source>
        <translation>Without criteria: lists every stored device.</translation>
    </message>
    <message>
        <location filename="../src/cli/BrowseCommands.cpp"/>
        <source>Hledá v uložených zařízeních, nejnovější první; kritéria stránky hledání.</source>
        <translation>Searches the stored devices, newest first; the criteria of the search page.</translation>
    </message>
    <message>
        <location filename="../src/cli/BrowseCommands.cpp"/>
        <source>search: zadej aspoň jedno kritérium, nebo --all pro celou databázi</source>
        <translation>search: give at least one criterion, or --all for the whole database</translation>
    </message>
    <message>
        <location filename="../src/cli/BrowseCommands.cpp"/>
        <source>MAC adresa vysílače.</source>
        <translation>The transmitter's MAC address.</translation>
    </message>
    <message>
        <location filename="../src/cli/BrowseCommands.cpp"/>
        <source>Jen pozorování tohoto měření (jeho id).</source>
        <translation>Only the observations of this measurement (its id).</translation>
    </message>
    <message>
        <location filename="../src/cli/BrowseCommands.cpp"/>
        <source>Odhad jako objekt JSON.</source>
        <translation>The estimate as a JSON object.</translation>
    </message>
    <message>
        <location filename="../src/cli/BrowseCommands.cpp"/>
        <source>Odhadne, kde stojí vysílač, z jeho uložených azimutů a úrovní.</source>
        <translation>Estimates where a transmitter stands from its stored bearings and levels.</translation>
    </message>
    <message>
        <location filename="../src/cli/BrowseCommands.cpp"/>
        <source>žádné uložené pozorování %s</source>
        <translation>no stored observation of %s</translation>
    </message>
    <message>
        <location filename="../src/cli/TCliContext.cpp"/>
        <source>databázi %s nelze otevřít</source>
        <translation>cannot open the database %s</translation>
    </message>
    <message>
        <location filename="../src/cli/TCliContext.cpp"/>
        <source>v programové složce "%s" není databáze (založí ji až příkaz, který ukládá data)</source>
        <translation>there is no database in the program folder "%s" (a command that stores data makes one)</translation>
    </message>
    <message>
        <location filename="../src/cli/TCliContext.cpp"/>
        <source>databázi %s nelze otevřít: %s</source>
        <translation>cannot open the database %s: %s</translation>
    </message>
    <message>
        <location filename="../src/cli/TCliContext.cpp"/>
        <source>schéma databáze bylo převedeno z verze %d na současnou</source>
        <translation>the database's schema was upgraded from version %d to the current one</translation>
    </message>
    <message>
        <location filename="../src/cli/TConsoleUi.cpp"/>
        <source>%s (nezodpovězeno: odpověz ano volbou %s)</source>
        <translation>%s (not answered: give %s to answer yes)</translation>
    </message>
    <message>
        <location filename="../src/cli/TConsoleUi.cpp"/>
        <source>chyba</source>
        <translation>error</translation>
    </message>
    <message>
        <location filename="../src/cli/TConsoleUi.cpp"/>
        <source>varování</source>
        <translation>warning</translation>
    </message>
    <message>
        <location filename="../src/cli/TConsoleUi.cpp"/>
        <source>poznámka</source>
        <translation>note</translation>
    </message>
    <message>
        <location filename="../src/cli/TConsoleFileCopy.cpp"/>
        <source>kopíruji %s</source>
        <translation>copy %s</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>Soubor zálohy (.dbb pro lokální databázi, .fbk pro databázi na serveru); bez něj dnešní záloha v db_backup.</source>
        <translation>The backup file (.dbb for a local database, .fbk for a server database); without it today's backup in db_backup.</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>backup: databáze na serveru potřebuje FILE</source>
        <translation>backup: a server database needs FILE</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>backup: složka souboru "%s" neexistuje</source>
        <translation>backup: the folder of "%s" does not exist</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>záloha se nepodařila</source>
        <translation>backup failed</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>Záloha k obnovení.</source>
        <translation>The backup to restore.</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>Odpoví ano na otázku, kterou příkaz klade.</source>
        <translation>Answer yes to the question the command asks.</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>Nahradí databázi zálohou tohoto programu. Poškozená nebo cizí záloha
nechá databázi, jak byla. Žádá --yes: data, která teď v databázi jsou, budou nahrazena.</source>
        <translation>Replaces the database by a backup of this program. A damaged or foreign backup
leaves the database as it was. Asks for --yes: the data now in the database is replaced.</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>nelze číst "%s"</source>
        <translation>cannot read "%s"</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>restore nahradí data v databázi (nezodpovězeno: odpověz ano volbou --yes)</source>
        <translation>restore replaces the data in the database (not answered: give --yes to answer yes)</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>obnovení se nepodařilo</source>
        <translation>restore failed</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>Pracuje s hlavní kopií, i když je její zámek starší než hodinu.</source>
        <translation>Work on the main copy when its lock is older than an hour.</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>Nahraje tuto databázi, když hlavní složka ještě žádnou nemá.</source>
        <translation>Upload this database when the main folder has none yet.</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>Synchronizuje lokální databázi s hlavní kopií v hlavní složce nastavení:
strana s novějšími daty nahradí druhou.</source>
        <translation>Synchronises the local database with the main copy in the main folder of the settings:
the side with the newer data replaces the other.</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>sync: hlavní kopii má jen lokální databáze</source>
        <translation>sync: only a local database has a main copy</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>stejné</source>
        <translation>equal</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>staženo</source>
        <translation>downloaded</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>nahráno</source>
        <translation>uploaded</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>první nahrání</source>
        <translation>first upload</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>sync: hlavní složka nastavení neexistuje</source>
        <translation>sync: the main folder of the settings does not exist</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>sync: s hlavní kopií pracuje jiná stanice</source>
        <translation>sync: another station works on the main copy</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>synchronizace odmítnuta</source>
        <translation>sync refused</translation>
    </message>
    <message>
        <location filename="../src/cli/DatabaseCommands.cpp"/>
        <source>synchronizace se nepodařila</source>
        <translation>sync failed</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>tabulka přehledu zařízení (.xls)</source>
        <translation>device overview table (.xls)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>všechna pozorování (.xls)</source>
        <translation>every observation (.xls)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>přehled zařízení pro MapLook (.xls)</source>
        <translation>device overview for MapLook (.xls)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>přehled zařízení pro Google Earth (.kml)</source>
        <translation>device overview for Google Earth (.kml)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>stopy měření pro MapLook (.xls)</source>
        <translation>the measurement's traces for MapLook (.xls)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>stopy měření pro Google Earth (.kml)</source>
        <translation>the measurement's traces for Google Earth (.kml)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>WiGLE CSV všech pozorování</source>
        <translation>WiGLE CSV of every observation</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>WiGLE CSV nejsilnějšího pozorování každého zařízení</source>
        <translation>WiGLE CSV of each device's strongest observation</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>GeoJSON každého zařízení v jeho nejsilnějším pozorování</source>
        <translation>GeoJSON of each device at its strongest observation</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>GeoJSON se všemi pozorováními</source>
        <translation>GeoJSON with every observation</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>GPX trasa jízdy se zařízeními jako body</source>
        <translation>GPX track of the drive with the devices as waypoints</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>stopa jednoho zařízení (.xls)</source>
        <translation>one device's trace (.xls)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>stopa jednoho zařízení pro MapLook (.xls)</source>
        <translation>one device's trace for MapLook (.xls)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>stopa jednoho zařízení pro Google Earth (.kml)</source>
        <translation>one device's trace for Google Earth (.kml)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>odhad vysílače jednoho zařízení (.kml)</source>
        <translation>one device's transmitter estimate (.kml)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>odhad vysílače jednoho zařízení (GeoJSON)</source>
        <translation>one device's transmitter estimate (GeoJSON)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>výsledky hledání (.xls)</source>
        <translation>search results (.xls)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>výsledky hledání pro MapLook (.xls)</source>
        <translation>search results for MapLook (.xls)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>výsledky hledání pro Google Earth (.kml)</source>
        <translation>search results for Google Earth (.kml)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>stopy všech výsledků pro MapLook (.xls)</source>
        <translation>traces of all results for MapLook (.xls)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>stopy všech výsledků pro Google Earth (.kml)</source>
        <translation>traces of all results for Google Earth (.kml)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>WiGLE CSV pozorování výsledků</source>
        <translation>WiGLE CSV of the results' observations</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>WiGLE CSV, u každého nejsilnější pozorování</source>
        <translation>WiGLE CSV, strongest observation each</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>GeoJSON výsledků</source>
        <translation>GeoJSON of the results</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>GeoJSON výsledků se všemi pozorováními</source>
        <translation>GeoJSON of the results with every observation</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>Druhy (--measurement-id ID, --device ID nebo volby hledání):</source>
        <translation>Kinds (--measurement-id ID, --device ID or search options):</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>export: neznámý druh "%s" (viz skarvo-cli export --help)</source>
        <translation>export: unknown kind "%s" (see skarvo-cli export --help)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>import %s</source>
        <translation>import %s</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>připravuji %s</source>
        <translation>preparing %s</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>importováno měření: %d, už v databázi: %d</source>
        <translation>imported %d measurements, %d already in the database</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>Co exportovat (viz níže).</source>
        <translation>What to export (see below).</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>Soubor k zápisu.</source>
        <translation>The file to write.</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>Měření k exportu.</source>
        <translation>The measurement to export.</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>Zařízení (jeho id v seznamu zařízení).</source>
        <translation>The device (its id in a device list).</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>Zapíše soubor exportu jako exporty okna.</source>
        <translation>Writes an export file like the window's export commands.</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>export: zadej soubor volbou -o FILE</source>
        <translation>export: give the file with -o FILE</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>export: složka souboru "%s" neexistuje</source>
        <translation>export: the folder of "%s" does not exist</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>export %s: zadej --measurement-id ID</source>
        <translation>export %s: give --measurement-id ID</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>export %s: zadej --device ID</source>
        <translation>export %s: give --device ID</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>export %s: zadej volby hledání</source>
        <translation>export %s: give search options</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>export: není co exportovat</source>
        <translation>export: nothing to export</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>csv, wigle nebo car.</source>
        <translation>csv, wigle or car.</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>Soubory (car: jedna databáze).</source>
        <translation>The files (car: one database).</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>Importuje soubory skenů (csv: soubory skeneru, wigle: WiGLE CSV), každý jako jedno měření,
nebo měření databáze jiné stanice (car: .fdb nebo .dbb), která tu ještě nejsou.</source>
        <translation>Imports scan files (csv: the scanner's files, wigle: WiGLE CSV), each as one measurement,
or the measurements of another station's database (car: .fdb or .dbb) that are not here yet.</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>import car: zadej jeden soubor databáze</source>
        <translation>import car: give one database file</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>import: neznámý druh "%s" (csv, wigle nebo car)</source>
        <translation>import: unknown kind "%s" (csv, wigle or car)</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>Akce: import.</source>
        <translation>The action: import.</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>Řádky "prefix;název" (// začíná poznámku).</source>
        <translation>Lines "prefix;name" (// starts a comment).</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>Přidá výrobce ze souboru do seznamu výrobců; prefixy, které tam už jsou, zůstanou.</source>
        <translation>Adds the vendors of a file to the vendor list; prefixes already there are kept.</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>vendors: akce je "import"</source>
        <translation>vendors: the action is "import"</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>vendors: "%s" nemá žádný řádek "prefix;název"</source>
        <translation>vendors: "%s" holds no line "prefix;name"</translation>
    </message>
    <message>
        <location filename="../src/cli/ExchangeCommands.cpp"/>
        <source>přidáno výrobců: %d</source>
        <translation>%d vendors added</translation>
    </message>
    <message>
        <location filename="../src/map/TMbTilesSource.cpp"/>
        <source>soubor neexistuje nebo jej nelze číst</source>
        <translation>the file does not exist or cannot be read</translation>
    </message>
    <message>
        <location filename="../src/map/TMbTilesSource.cpp"/>
        <source>nejde o soubor MBTiles</source>
        <translation>it is not an MBTiles file</translation>
    </message>
    <message>
        <location filename="../src/map/TMbTilesSource.cpp"/>
        <source>soubor je poškozený</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <location filename="../src/map/TMbTilesSource.cpp"/>
        <source>obsahuje vektorové dlaždice, mapa umí jen rastrové (PNG, JPEG)</source>
        <translation>it holds vector tiles; the map shows raster tiles only (PNG, JPEG)</translation>
    </message>
    <message>
        <location filename="../src/map/TMbTilesSource.cpp"/>
        <source>neznámý formát dlaždic</source>
        <translation>unknown tile format</translation>
    </message>
    <message>
        <location filename="../src/map/TOfflineMaps.cpp"/>
        <source>Offline mapu "%s" nelze použít: %s.</source>
        <translation>The offline map "%s" cannot be used: %s.</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TOfflineMapList.cpp"/>
        <source>Offline mapy (MBTiles)</source>
        <translation>Offline maps (MBTiles)</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TOfflineMapList.cpp"/>
        <source>Přidat...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TOfflineMapList.cpp"/>
        <source>Odebrat</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TOfflineMapList.cpp"/>
        <source>Posunout výš</source>
        <translation>Move up</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TOfflineMapList.cpp"/>
        <source>Je-li zvolen některý soubor, mapa se nestahuje: dlaždici dá první soubor, který ji má.</source>
        <translation>While any file is chosen, nothing is downloaded: a tile comes from the first file that holds it.</translation>
    </message>
    <message>
        <location filename="../src/settings/widgets/TOfflineMapList.cpp"/>
        <source>Mapy MBTiles (*.mbtiles)</source>
        <translation>MBTiles maps (*.mbtiles)</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMbTilesExport.cpp"/>
        <source>Export výřezu mapy do MBTiles</source>
        <translation>Export of the map area to MBTiles</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMbTilesExport.cpp"/>
        <source>stáhnout chybějící dlaždice (jako kešování mapy)</source>
        <translation>download the missing tiles (as map caching does)</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMbTilesExport.cpp"/>
        <source>Exportovat</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMbTilesExport.cpp"/>
        <source>Přiblížení od – do:</source>
        <translation>Zoom from – to:</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMbTilesExport.cpp"/>
        <source>Dlaždic: %d</source>
        <translation>Tiles: %d</translation>
    </message>
    <message>
        <location filename="../src/map/widgets/TfMbTilesExport.cpp"/>
        <source>Přiblížení „od“ musí být nejvýše „do“.</source>
        <translation>The zoom "from" must not be above "to".</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMbTilesExportCommand.cpp"/>
        <source>Export do MBTiles se nepodařil!</source>
        <translation>The export to MBTiles failed!</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMbTilesExportCommand.cpp"/>
        <source>Stahuji chybějící dlaždice...</source>
        <translation>Downloading the missing tiles...</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMbTilesExportCommand.cpp"/>
        <source>Ukládám dlaždice do MBTiles...</source>
        <translation>Writing the tiles to MBTiles...</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMbTilesExportCommand.cpp"/>
        <source>Výřez mapy je uložen v "%s": %d dlaždic, %d chybí v keši.</source>
        <translation>The map area is saved in "%s": %d tiles, %d missing from the cache.</translation>
    </message>
    <message>
        <location filename="../src/app/widgets/TMapCommands.cpp"/>
        <source>Exportovat výřez do MBTiles...</source>
        <translation>Export the area to MBTiles...</translation>
    </message>
    <message>
        <location filename="../src/browse/MeasurementTexts.cpp"/>
        <source>(nahrává se)</source>
        <translation>(recording)</translation>
    </message>
    <message>
        <location filename="../src/browse/widgets/TMeasDataPage.cpp"/>
        <source>Měření se právě nahrává; smazat ho lze až po jeho uložení.</source>
        <translation>The measurement is still being recorded; it can be deleted once it is saved.</translation>
    </message>
</context>
</TS>
