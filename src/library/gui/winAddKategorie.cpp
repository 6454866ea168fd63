/*
 * Asks for a category name, hands it to KategorieRules and refills the manager's list once the
 * name is accepted. A refused name leaves the dialog open for another try.
 */
#include "library/gui/winAddKategorie.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "library/KategorieRules.h"
#include "library/gui/winKategorie.h"
#include "widgets/SingleWindow.h"

winAddKategorie* winAddKategorie::instance(QWidget* manager) {
    // The manager becomes the parent only of a new dialog; one already open is just raised.
    winAddKategorie* w = SingleWindow<winAddKategorie>::instance([manager] {
        auto* made = new winAddKategorie(manager);
        // open() returns at once, so the caller goes on while the dialog is on screen.
        made->open();
        return made;
    });
    w->raise();
    return w;
}

winAddKategorie::winAddKategorie(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Kategorie hinzufügen"));
    setFixedSize(360, 106);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* caption = new QLabel(QStringLiteral("Kategorie:"), this);
    caption->setGeometry(13, 21, 76, 20);
    EditField1 = new QLineEdit(this);
    EditField1->setGeometry(94, 20, 246, 21);
    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setGeometry(162, 66, 84, 20);
    pbCancel->setAutoDefault(false);
    pbadd = new QPushButton(QStringLiteral("Hinzufügen"), this);
    pbadd->setGeometry(256, 66, 84, 20);
    pbadd->setDefault(true);
    pbadd->setEnabled(false);
    // Only an empty text disables the button; further checks are left to hinzufuegen.
    connect(EditField1, &QLineEdit::textChanged, this,
            [this](const QString& text) { pbadd->setEnabled(!text.isEmpty()); });
    connect(pbadd, &QPushButton::clicked, this, &winAddKategorie::pbadd_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winAddKategorie::reject);
}

void winAddKategorie::pbadd_Action() {
    if (!KategorieRules::hinzufuegen(EditField1->text())) {
        QApplication::beep();
        return;
    }
    // Comes after the name is stored, because aktua reads the categories afresh.
    winKategorie::instance()->aktua();
    accept();
}
