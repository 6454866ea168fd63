#pragma once
// The note window: the note icon, one text and "OK", which closes it (so do Return, Enter
// and Escape).

#include <QDialog>

class QLabel;
class QPushButton;

class messageBox : public QDialog {
    Q_OBJECT
public:
    explicit messageBox(QWidget* parent = nullptr);

    QLabel* Canvas1;
    QLabel* t;
    QPushButton* PushButton1;
};
