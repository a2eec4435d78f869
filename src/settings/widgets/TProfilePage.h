#pragma once

#include "profiles/TMikDevListEditor.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QPushButton;
class QTreeWidget;

// The page "Mikrotik": the scanner profiles with "Přidej zařízení", "Uprav
// zařízení" (or a double click) and "Smaž zařízení" through the profile
// dialog, and the parser scripts: "použít skripty" and "Skripty parseru",
// which opens the script workbench.
class TProfilePage : public QWidget
{
    Q_OBJECT

public:
    explicit TProfilePage(QWidget* parent = nullptr);

    // profiles: the current list; folder: where their files live.
    void Load(const TMikDevList& profiles, const QString& folder, bool useScripts);
    const TMikDevListEditor& Profiles() const { return *FEditor; }
    bool UseScripts() const;
    // The scripts of the workbench; empty until it was confirmed.
    QString NewScanScript() const { return FNewScanScript; }
    QString NewSnooperScript() const { return FNewSnooperScript; }

    void AddProfile();
    void EditProfile();
    void DeleteProfile();
    void EditScripts();

signals:
    void ProfilesChanged();
    void ScriptUseChanged();
    void ScriptsEdited();

private:
    void ShowRows();
    int SelectedRow() const;

    QTreeWidget* vslMikrotik;
    QPushButton* btnPridejZarizeni;
    QPushButton* btnUpravZarizeni;
    QPushButton* btnSmazZarizeni;
    QCheckBox* chkPouzitSkripty;
    QPushButton* btnSkriptyParseru;
    std::unique_ptr<TMikDevListEditor> FEditor;
    QString FNewScanScript;
    QString FNewSnooperScript;
};
