/*
 * Asks for one language name in a small fixed-size dialog and passes the outcome to the editor in
 * fwin. Both endings, OK and reject, call the editor's spracheaktua once and then clear fwin, so
 * the editor hears one answer per dialog.
 */
#include "library/gui/winSpracheAndere.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "library/KategorieRules.h"
#include "songeditor/SongEditorLibraryHooks.h"
#include "widgets/SingleWindow.h"

winSpracheAndere* winSpracheAndere::instance(QWidget* editor) {
    return SingleWindow<winSpracheAndere>::instance([editor] {
        auto* w = new winSpracheAndere(editor);
        // open() returns at once instead of waiting for the dialog to close, which leaves the
        // caller time to set fwin.
        w->open();
        return w;
    });
}

winSpracheAndere::winSpracheAndere(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sprache hinzufügen"));
    setFixedSize(324, 108);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* caption = new QLabel(QStringLiteral("Sprache:"), this);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setGeometry(20, 19, 75, 20);
    EditField1 = new QLineEdit(this);
    EditField1->setGeometry(106, 18, 150, 22);
    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setGeometry(121, 68, 84, 20);
    pbCancel->setAutoDefault(false);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setGeometry(220, 68, 84, 20);
    pbOK->setDefault(true);
    // textChanged does not fire for the initially empty field, so the button has to start disabled
    // here.
    pbOK->setEnabled(false);
    connect(EditField1, &QLineEdit::textChanged, this,
            [this](const QString& text) { pbOK->setEnabled(!text.isEmpty()); });
    connect(pbOK, &QPushButton::clicked, this, &winSpracheAndere::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winSpracheAndere::reject);
}

void winSpracheAndere::pbOK_Action() {
    const QString name = EditField1->text();
    if (name.isEmpty() || !fwin)
        return;
    KategorieRules::spracheHinzufuegen(name);
    fwin->spracheaktua(name);
    fwin = nullptr;
    accept();
}

// Escape and the window's close button end here too, not only Abbrechen; without fwin the dialog
// just closes.
void winSpracheAndere::reject() {
    if (fwin)
        fwin->spracheaktua(fwin->rareSprache());
    fwin = nullptr;
    QDialog::reject();
}
