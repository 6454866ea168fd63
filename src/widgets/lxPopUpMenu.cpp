#include "widgets/lxPopUpMenu.h"

lxPopUpMenu::lxPopUpMenu(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}
