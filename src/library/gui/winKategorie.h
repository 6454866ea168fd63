#pragma once
// "Kategorien bearbeiten": the categories of App().kategorien in the dictionary's order,
// deleted ones in italics, with "Neu" (the new-category dialog) and "Löschen". Not modal;
// one instance at most, reached through winKategorie::instance(); closing discards it and
// asks every open song editor to refresh its category check list.

#include <QDialog>
#include <QPointer>

class QListWidget;
class QPushButton;

class winKategorie : public QDialog {
    Q_OBJECT
public:
    // The open manager, or a new one, shown.
    static winKategorie* instance();
    // True while a manager is open.
    static bool isOpen();

    // Refills the list; no row is selected afterwards.
    void aktua();

    QListWidget* lbKat = nullptr;
    QPushButton* pbNeu = nullptr;
    QPushButton* pbDel = nullptr;
    QPushButton* PushButton1 = nullptr; // "OK"

    void done(int result) override;

private:
    winKategorie();
    void pbDel_Action();
};
