/*
 * Gathers the popup's own row texts in order, so the returned index fits setCurrentIndex.
 */
#include "itemeditors/gui/cSelIntPopupMenu.h"

#include "itemeditors/EditPrefsLayout.h"

void cSelIntPopupMenu::selValue(qint32 value) {
    QStringList rows;
    for (int i = 0; i < count(); ++i)
        rows.append(itemText(i));
    setCurrentIndex(EditPrefsLayout::selValueRow(rows, value));
}
