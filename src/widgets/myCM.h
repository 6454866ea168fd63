#pragma once
// A context menu that carries one text value: the main window keeps the number of the list row
// the menu acts on in it, as decimal text.

#include <QMenu>

class myCM : public QMenu {
public:
    using QMenu::QMenu;

    QString stringval;
};
