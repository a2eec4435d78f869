/*
 * Tests helpers that save header section widths as semicolon-terminated text and load them back,
 * fit columns to their contents until the user resizes them, and pick a combo item by its initial.
 * The fixture gives a tree and a table the same three-column model with widths 50, 51 and 52 and
 * no stretched last section, so the saved text is predictable. The load test calls SetUp again for
 * each case to reset those widths.
 */
#include "core/widgets/ColumnWidths.h"
#include "core/widgets/ComboBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class ColumnWidths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setColumnCount(3);
        tree.setModel(&model);
        table.setModel(&model);
        for (QHeaderView* header : { tree.header(), table.horizontalHeader() }) {
            // A stretched last section would be sized to the viewport, and its saved width would
            // depend on the view's size.
            header->setStretchLastSection(false);
            for (int column = 0; column < 3; ++column)
                header->resizeSection(column, 50 + column);
        }
    }
    QStandardItemModel model;
    QTreeView tree;
    QTableView table;
};

} // namespace

TEST_F(ColumnWidths, SaveListsWidthsInColumnOrder)
{
    EXPECT_EQ(SaveColumnWidths(&tree), "50;51;52;");
    // Moving section 2 to the front changes only the visual order; widths are still listed by
    // logical column.
    tree.header()->moveSection(2, 0);
    EXPECT_EQ(SaveColumnWidths(tree.header()), "50;51;52;");
    QListView list;
    // A view without a header gives empty text.
    EXPECT_EQ(SaveColumnWidths(&list), "");
}

TEST_F(ColumnWidths, LoadTakesNumbersAndKeepsTheRest)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    // Each field that parses as an integer of at least 1 sets its column, and spaces around the
    // number are allowed. Text, empty fields, negatives and fractions keep the old width. Fields
    // beyond the column count are ignored.
    const Case cases[] = {
        { "120;x;80", "120;51;80;" },
        { "120;;80;", "120;51;80;" },
        { "100;110;120;130;140", "100;110;120;" },
        { "70", "70;51;52;" },
        { "", "50;51;52;" },
        { "-5;1.5; 60 ", "50;51;60;" },
    };
    for (const Case& c : cases) {
        // Resets the widths so each case starts from 50;51;52;.
        SetUp();
        LoadColumnWidths(&tree, c.text);
        EXPECT_EQ(SaveColumnWidths(&tree), c.expected) << c.text.toStdString();
        LoadColumnWidths(&table, c.text);
        EXPECT_EQ(SaveColumnWidths(&table), c.expected) << c.text.toStdString();
    }
    const QString saved = "33;44;55;";
    // Loading and saving work on the header directly as well as on the view.
    LoadColumnWidths(tree.header(), saved);
    EXPECT_EQ(SaveColumnWidths(tree.header()), saved);
}

TEST(RestoreOrFitColumnWidths, ColumnsFollowTheirContentsUntilTheUserSetsThem)
{
    // What its rows need.
    struct TView : QTableView
    {
        using QTableView::sizeHintForColumn;
    };
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({ "MAC", "SSID", "POZNÁMKA" });
    const auto showWith = [&model](TView& view, QString& stored) {
        view.setModel(&model);
        view.resize(900, 200);
        // Column 0 gets kWholeMacSample as its minimum sample. stored is passed by reference and
        // is rewritten when the user resizes a section.
        RestoreOrFitColumnWidths(&view, stored, { { 0, kWholeMacSample } });
        view.show();
        QApplication::processEvents();
    };
    const auto addRow = [&model](const QString& ssid) {
        model.appendRow({ new QStandardItem("4C:5E:0C:80:00:11"), new QStandardItem(ssid), new QStandardItem("") });
        QApplication::processEvents();
    };
    TView view;
    // "x;;" holds no usable number, so every column is fitted.
    QString stored = "x;;";
    // Empty at first show: a whole MAC fits, the headers show, the width is filled.
    showWith(view, stored);
    EXPECT_GE(view.columnWidth(0), view.fontMetrics().horizontalAdvance(kWholeMacSample));
    EXPECT_GE(view.columnWidth(1), view.horizontalHeader()->sectionSizeHint(1));
    // The sections together fill exactly the viewport width, with the last column taking what is
    // left.
    EXPECT_EQ(view.horizontalHeader()->length(), view.viewport()->width());

    // Rows arrive: SSID widens to its text, the last column keeps what is left.
    addRow("obec-sever-a-jeste-mnohem-delsi-nazev-site");
    EXPECT_GE(view.columnWidth(0), view.sizeHintForColumn(0));
    EXPECT_GE(view.columnWidth(1), view.sizeHintForColumn(1));
    EXPECT_EQ(view.horizontalHeader()->length(), view.viewport()->width());
    // Fitted widths are not the user's: nothing is stored.
    EXPECT_EQ(stored, "x;;");

    // The user narrows SSID: that width is stored and kept, wider texts or not.
    view.horizontalHeader()->resizeSection(1, 60);
    EXPECT_EQ(stored.split(';').value(1), "60");
    addRow("jeste-delsi-nazev-site-nez-byl-ten-prvni-a-jeste-o-kus-delsi");
    // The stored user width wins over the wider row added after it.
    EXPECT_EQ(view.columnWidth(1), 60);
    EXPECT_EQ(view.horizontalHeader()->length(), view.viewport()->width());

    // Stored widths win, also over the MAC sample.
    TView restored;
    QString widths = "40;80;90;";
    // "40;80;90;" has a number for every column, so nothing is fitted, not even column 0 to the
    // MAC sample.
    showWith(restored, widths);
    EXPECT_EQ(SaveColumnWidths(&restored), "40;80;90;");
}

TEST(SelectComboItemByInitial, SelectsTheFirstItemWithTheInitial)
{
    for (const bool editable : { false, true }) {
        QComboBox combo;
        combo.setEditable(editable);
        combo.addItems({ "None", "Odd", "Even", "Mark", "Space", "Ecc" });
        combo.setCurrentIndex(1);
        // Starting from Odd at index 1, "E" selects Even at 2, the first item starting with E,
        // ahead of Ecc.
        SelectComboItemByInitial(&combo, "E");
        EXPECT_EQ(combo.currentIndex(), 2);
        EXPECT_EQ(combo.currentText(), "Even");
        if (editable) {
            // In an editable combo the line edit shows the chosen text as well.
            EXPECT_EQ(combo.lineEdit()->text(), "Even");
        }
        // With a whole word, the item starting with its first letter, Space, is chosen.
        SelectComboItemByInitial(&combo, "Space");
        EXPECT_EQ(combo.currentText(), "Space");
        // No item starts with x, lower-case e finds nothing because the match is case-sensitive,
        // and empty text matches nothing. Each leaves Space at index 4.
        for (const char* unmatched : { "x", "e", "" }) {
            SelectComboItemByInitial(&combo, unmatched);
            EXPECT_EQ(combo.currentIndex(), 4) << unmatched;
        }
    }
}
