#pragma once
// "Kategorie hinzufügen": a name entered at level 2 into App().kategorien, then the category
// manager's list is refilled. One instance at most, a sheet of the manager; each opening
// starts with an empty field and "Hinzufügen" disabled.

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

class winAddKategorie : public QDialog {
    Q_OBJECT
public:
    // The open dialog, or a new one as a sheet of `manager`.
    static winAddKategorie* instance(QWidget* manager);

    QLineEdit* EditField1 = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbadd = nullptr;

private:
    explicit winAddKategorie(QWidget* parent);
    void pbadd_Action();
};
