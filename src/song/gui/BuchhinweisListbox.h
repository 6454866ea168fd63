#pragma once
// Fills a two-column book-entry list (book, number) with a song's entries; the rows come
// from cFolie::buchhinweisListRows.

class QTreeWidget;
class cFolie;

void fillBuchhinweisListbox(const cFolie& song, QTreeWidget& listbox);
