// Rows of a language file, as their texts: each line one DATA row with the
// fields form, component, property path, Czech text and translation joined
// by tabs. The rows are read into the lookup table and every row is applied
// to a window that has one component of each kind a row may address.
// (The file itself is a Firebird database; this target covers what the
// engine does with the rows it reads from one.)
#include "FuzzCheck.h"
#include "core/widgets/IPanelTexts.h"
#include "localisation/TLngTable.h"
#include "localisation/widgets/TWindowTranslator.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

namespace {

class TPanels : public QWidget, public IPanelTexts
{
public:
    int PanelCount() const override { return 3; }
    QString PanelCaption(int panel) const override { return FCaptions[panel]; }
    void SetPanelCaption(int panel, const QString& caption) override
    {
        FUZZ_CHECK(panel >= 0 && panel < PanelCount());
        FCaptions[panel] = caption;
    }

private:
    QString FCaptions[3];
};

struct TWindow
{
    TWindow()
    {
        QMenu* file = menuBar.addMenu(QStringLiteral("Soubor"));
        file->setObjectName(QStringLiteral("mniSoubor"));
        file->addAction(QStringLiteral("Otevřít"))->setObjectName(QStringLiteral("mniOtevrit"));
        file->addSeparator();
        file->addMenu(QStringLiteral("Další"))->addAction(QStringLiteral("Tisk"));
        combo.addItems({ QStringLiteral("a"), QStringLiteral("b") });
        pages.addTab(new QWidget, QStringLiteral("1"));
        pages.widget(0)->setObjectName(QStringLiteral("tsPrvni"));
        pages.addTab(new QWidget, QStringLiteral("2"));
        model.setColumnCount(3);
        view.setModel(&model);
    }

    QObject* Component(const QString& name)
    {
        const QList<QObject*> components { &menuBar, &combo, &pages, &view, &panels, &button };
        return components.at(qHash(name) % components.size());
    }

    QMenuBar menuBar;
    QComboBox combo;
    QTabWidget pages;
    QStandardItemModel model;
    QTreeView view;
    TPanels panels;
    QPushButton button;
};

QApplication& Application()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_lngrows";
    static char* argv[] = { name, nullptr };
    static QApplication application(argc, argv);
    return application;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Application();
    TLngDataList rows;
    for (const QString& line : QString::fromUtf8(FuzzBytes(data, size)).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        TLngData row;
        row.FormFrame_Name = fields.value(0);
        row.Component_Name = fields.value(1);
        row.Property_Name = fields.value(2);
        row.Value_Original = fields.value(3);
        row.Value_Translated = fields.value(4);
        rows.append(row);
    }
    const TLngTable table(rows);
    FUZZ_CHECK(table.RowCount() == rows.size());

    TWindow window;
    const int actions = window.menuBar.actions().size();
    for (const TLngData& row : rows) {
        // A text is never translated into nothing.
        const QString translated = table.Tr(row.Value_Original, row.Property_Name);
        FUZZ_CHECK(row.Value_Original.isEmpty() || !translated.isEmpty());
        const QString stripped = StripNameSuffix(row.FormFrame_Name);
        FUZZ_CHECK(row.FormFrame_Name.startsWith(stripped));
        for (const TLngTable::TPropertyValue& value : table.ComponentRows(row.FormFrame_Name, row.Component_Name)) {
            QObject* component = window.Component(row.Component_Name);
            const QString name = component->objectName();
            TWindowTranslator::ApplyLngData(component, value.Property_Name, value.Value);
            // Rows set texts, never names, styles or the number of items.
            FUZZ_CHECK(component->objectName() == name);
            FUZZ_CHECK(window.button.styleSheet().isEmpty());
        }
    }
    FUZZ_CHECK(window.menuBar.actions().size() == actions);
    FUZZ_CHECK(window.combo.count() == 2);
    FUZZ_CHECK(window.pages.count() == 2);
    FUZZ_CHECK(window.model.columnCount() == 3);
    return 0;
}
