#pragma once
// Fills a two-column book-entry list (book, number) with a library entry's book rows:
// "** Kein Buch **" for a row without book and number, and as the one row of an entry
// without any (`cRareNode.fillBuchhinweisListbox`).

class QTreeWidget;
class cRareNode;

void fillBuchhinweisListbox(const cRareNode& entry, QTreeWidget& listbox);
