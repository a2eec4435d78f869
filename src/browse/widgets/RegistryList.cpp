/*
 * Gives a registry list its style and model. The style callback answers only the background role,
 * and only on rows 1, 3, 5 and so on; every other role gets an empty QVariant so the model's
 * default applies.
 */
#include "browse/widgets/RegistryList.h"

#include "browse/TRecordListModel.h"
#include "core/widgets/RowNavigationView.h"

#include <QColor>
#include <QHeaderView>

void SetUpRegistryList(RowNavigationView* list, TRecordListModel* model)
{
    model->SetStyle([](int row, int, int role) -> QVariant {
        if (role == Qt::BackgroundRole && row % 2 == 1)
            return QColor(0xFF, 0xFB, 0xF0);
        return QVariant();
    });
    list->setModel(model);
    // palette() returns a copy, so the changed palette must be set back on the list.
    QPalette colours = list->palette();
    colours.setColor(QPalette::Highlight, QColor(0xA6, 0xCA, 0xF0));
    colours.setColor(QPalette::HighlightedText, Qt::black);
    list->setPalette(colours);
    list->horizontalHeader()->setStretchLastSection(true);
}
