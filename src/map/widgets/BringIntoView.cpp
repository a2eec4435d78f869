#include "map/widgets/BringIntoView.h"

#include <QTabWidget>
#include <vector>

void BringIntoView(QWidget* widget)
{
    // A tab page's parent is the tab widget's stack, whose parent is the tab widget.
    std::vector<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* page = widget; page && page->parentWidget(); page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
            tabs && tabs->indexOf(page) >= 0)
            pages.emplace_back(tabs, page);
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        it->first->setCurrentWidget(it->second);
}
