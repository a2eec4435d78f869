#pragma once

class RowNavigationView;
class TRecordListModel;

// The look of the registry lists: odd rows on cream, selected rows on sky
// blue, one selected row.
void SetUpRegistryList(RowNavigationView* list, TRecordListModel* model);
