#pragma once
// The popup menu of the program's windows: raises Change whenever its selection changes, by
// the user or by the program.

#include <QComboBox>

class lxPopUpMenu : public QComboBox {
    Q_OBJECT
public:
    explicit lxPopUpMenu(QWidget* parent = nullptr);

signals:
    void Change();
};
