/*
 * Shows the categories that KategorieRules supplies and passes deletions back to it; new names
 * come in through winAddKategorie, which calls aktua here when one was stored. The list is only a
 * view: rows are refilled from the rules or restyled after a successful deletion. However the
 * window is left, done tells the open song editors before it closes.
 */
#include "library/gui/winKategorie.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "library/KategorieRules.h"
#include "library/gui/winAddKategorie.h"
#include "songeditor/SongEditorLibraryHooks.h"
#include "widgets/SingleWindow.h"

// Looks for an existing window only, so asking never opens one.
bool winKategorie::isOpen() {
    return SingleWindow<winKategorie>::existing() != nullptr;
}

winKategorie* winKategorie::instance() {
    return SingleWindow<winKategorie>::instance([] {
        auto* w = new winKategorie();
        w->show();
        return w;
    });
}

winKategorie::winKategorie() : QDialog(nullptr, Qt::Window) {
    setWindowTitle(QStringLiteral("Kategorien bearbeiten"));
    resize(264, 248);
    setAttribute(Qt::WA_DeleteOnClose);
    lbKat = new QListWidget(this);
    lbKat->setGeometry(14, 14, 236, 157);
    lbKat->setSelectionMode(QAbstractItemView::SingleSelection);
    pbNeu = new QPushButton(QStringLiteral("Neu"), this);
    pbNeu->setGeometry(14, 178, 69, 20);
    pbNeu->setAutoDefault(false);
    pbDel = new QPushButton(QStringLiteral("Löschen"), this);
    pbDel->setGeometry(95, 178, 69, 20);
    pbDel->setAutoDefault(false);
    pbDel->setEnabled(false);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(181, 214, 69, 20);
    // Return means "OK"; "Neu" and "Löschen" have autoDefault off so that they don't take it over.
    PushButton1->setDefault(true);

    // "Löschen" follows the selection and nothing else.
    connect(lbKat, &QListWidget::itemSelectionChanged, this,
            [this] { pbDel->setEnabled(!lbKat->selectedItems().isEmpty()); });
    // The manager passes itself as parent, which makes the new dialog a sheet of this window.
    connect(pbNeu, &QPushButton::clicked, this, [this] { winAddKategorie::instance(this); });
    connect(pbDel, &QPushButton::clicked, this, &winKategorie::pbDel_Action);
    connect(PushButton1, &QPushButton::clicked, this, &winKategorie::accept);
    // Runs last, as it needs both the list and "Löschen" to exist.
    aktua();
}

void winKategorie::aktua() {
    lbKat->clear();
    for (const KategorieRules::Row& row : KategorieRules::managerRows()) {
        auto* item = new QListWidgetItem(row.name, lbKat);
        QFont font = item->font();
        font.setItalic(row.italic);
        item->setFont(font);
    }
    // No row is selected after a refill, so "Löschen" has to be disabled with it.
    lbKat->clearSelection();
    pbDel->setEnabled(false);
}

void winKategorie::pbDel_Action() {
    const QList<QListWidgetItem*> selected = lbKat->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem* item = selected.first();
    // The row's text is the key for the deletion. On success the row stays and only turns italic,
    // which spares a refill and keeps the selection.
    if (KategorieRules::loeschen(item->text())) {
        QFont font = item->font();
        font.setItalic(true);
        item->setFont(font);
    }
}

// accept and reject both lead to done, so the editors are told after "OK" as well as after Escape
// or a close request.
void winKategorie::done(int result) {
    // With false an editor rebuilds only while App().kategorieaktua says new names came.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* editor = dynamic_cast<SongEditorLibraryHooks*>(w))
            editor->lbKategorienAktua(false);
    QDialog::done(result);
}
