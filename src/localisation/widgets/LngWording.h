#pragma once

class QWidget;
class TLngTable;

// Translates every text a window shows by its Czech wording, for the
// controls no property row addresses (unnamed ones, texts set in code):
// captions, hints, placeholders, combo and list lines, pages, list columns,
// status panels and menu items. Each object remembers the Czech text behind
// what it shows, so a later language (or Czech again) starts from the Czech
// text; a text the object did not show before is taken back to Czech
// through the table's translations. With toCzech the Czech texts are set.
void TranslateWording(QWidget* form, const TLngTable& table, bool toCzech);
