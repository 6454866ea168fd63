/*
 * Builds a small dialog that lists the songs linked to a slide object and passes the chosen row to
 * SongOptionsRules::switchSong. aktua stores the item and fills the popup; a change of the popup
 * refills the list, and a change of the list's selection enables or disables the button. Both
 * handlers look the slide object up again in si by the popup's index, so popup rows and
 * si->objects must keep the same order. itemtypeexception marks an item that is no song and turns
 * both the refill and the switch off.
 */
#include "presentation/gui/winVerknWechseln.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/Exceptions.h"
#include "presentation/SongOptionsRules.h"
#include "shell/Constant.h"
#include "show/cShowItem.h"
#include "slides/cSLiedFolie.h"
#include "widgets/Controls.h"
#include "widgets/lxPopUpMenu.h"

std::function<void()> winVerknWechseln::beep = [] { QApplication::beep(); };

winVerknWechseln::winVerknWechseln(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // close() also destroys the dialog, so it must be created with new, and a raw pointer to it is
    // no longer valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sprachen / Verknüpfte Lieder"));
    setFixedSize(589, 254);

    pmFolien = new lxPopUpMenu(this);
    pmFolien->setGeometry(13, 13, 275, 19);
    pmFolien->setFont(Controls::pixelFont(12));
    connect(pmFolien, &lxPopUpMenu::Change, this, [this] { pmFolien_Change(); });
    StaticText1 = Controls::label(this, QStringLiteral("ersetzen durch:"), QRect(299, 13, 100, 20),
                                  {.font = Controls::pixelFont(12)});

    lbAsso = new QTreeWidget(this);
    lbAsso->setGeometry(16, 44, 563, 139);
    lbAsso->setFont(Controls::pixelFont(12));
    lbAsso->setColumnCount(4);
    lbAsso->setHeaderLabels({QStringLiteral("Datei"), QStringLiteral("Titel"),
                             QStringLiteral("Sprache"), QStringLiteral("Buch")});
    lbAsso->setRootIsDecorated(false);
    lbAsso->setSelectionMode(QAbstractItemView::SingleSelection);
    lbAsso->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbAsso->header()->setSectionResizeMode(QHeaderView::Interactive);
    lbAsso->header()->setStretchLastSection(true);
    // Integer shares of the list's 563 pixels: 84, 225 and 101. The fourth column gets no width
    // because it stretches over what is left.
    lbAsso->setColumnWidth(0, 563 * 15 / 100);
    lbAsso->setColumnWidth(1, 563 * 40 / 100);
    lbAsso->setColumnWidth(2, 563 * 18 / 100);
    connect(lbAsso, &QTreeWidget::itemSelectionChanged, this, [this] { lbAsso_Change(); });
    // Going through click() makes a disabled button swallow the double click.
    connect(lbAsso, &QTreeWidget::itemDoubleClicked, this, [this] { pbWechsel->click(); });

    // The label begins outside the window at -40; being 100 wide and right-aligned, its text ends
    // near x = 60, just before stBuch at 65.
    StaticText2 = Controls::label(this, QStringLiteral("Buch:"), QRect(-40, 188, 100, 20),
                                  {.font = Controls::pixelFont(12)});
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stBuch = Controls::label(this, QString(), QRect(65, 188, 514, 20),
                             {.font = Controls::pixelFont(12)});

    pbCancel = Controls::pushButton(this, QStringLiteral("Abbrechen"), QRect(383, 217, 84, 20),
                                    {.font = Controls::pixelFont(12), .autoDefault = false});
    connect(pbCancel, &QPushButton::clicked, this, [this] { close(); });
    pbWechsel = Controls::pushButton(this, QStringLiteral("Wechseln"), QRect(479, 217, 84, 20),
                                     {.font = Controls::pixelFont(12), .autoDefault = false});
    // With autoDefault off on both buttons, Return keeps triggering this one even while the other
    // has the focus.
    pbWechsel->setDefault(true);
    pbWechsel->setEnabled(false);
    connect(pbWechsel, &QPushButton::clicked, this, [this] { pbWechsel_Action(); });
}

void winVerknWechseln::aktua(const std::shared_ptr<cShowItem>& item,
                             const std::shared_ptr<cPresentation>& pres) {
    si = item;
    cs = pres;
    if (si && si->getType() == cShowItem::SongKind) {
        // The row number is the object's index. The name is inserted last, so a "%1" inside it
        // stays plain text.
        for (qsizetype i = 0; i < si->objects.size(); ++i)
            pmFolien->addItem(QStringLiteral("#%1: %2").arg(i).arg(si->objects.at(i)->gibName()));
        // Selecting the first row fills the list (the popup's first row selects itself).
        pmFolien->setCurrentIndex(0);
        return;
    }
    // The notice stands in the title column. Selecting it does enable the button, but
    // pbWechsel_Action then sees itemtypeexception and only closes.
    new QTreeWidgetItem(lbAsso, QStringList{QString(), QStringLiteral("Keine Folienoption "
                                                                      "verfügbar!")});
    itemtypeexception = true;
}

void winVerknWechseln::pmFolien_Change() {
    if (itemtypeexception)
        return;
    try {
        lbAsso->clear();
        const int idx = pmFolien->currentIndex();
        if (!si || idx > si->objects.size() - 1)
            return;
        // A wrong object type, an empty folien list and a null first entry each throw their own
        // type, so that the message below can name the case.
        const auto rare = std::dynamic_pointer_cast<cSLiedFolie>(si->objects.value(idx));
        if (!rare)
            throw IllegalCastException();
        if (rare->folien.isEmpty())
            throw OutOfBoundsException();
        const cFoliePtr song = rare->folien.first();
        if (!song)
            throw NilObjectException();
        stBuch->setText(song->gibbuchhinweis(0));
        const SongOptionsRules::LinkedSongRows read = SongOptionsRules::linkedSongRows(*song);
        for (int i = 0; i < read.failures; ++i)
            beep();
        // The file must stay in column 0: pbWechsel_Action reads it from there as the key of the
        // new song.
        for (const SongOptionsRules::LinkedSongRow& row : read.rows)
            new QTreeWidgetItem(lbAsso, QStringList{row.file, row.title, row.language, row.books});
        if (lbAsso->topLevelItemCount() > 0) {
            // Selecting the first row runs lbAsso_Change, which enables the button, so Return
            // works without a click in the list.
            lbAsso->setCurrentItem(lbAsso->topLevelItem(0));
            lbAsso->setFocus();
        }
    } catch (const std::exception& e) {
        // Caught here because an exception must not travel out of a slot into Qt's event loop.
        beep();
        Constant::myMsgBox(QStringLiteral("Fehler in winVerknWechseln:pmFolien:Change (%1)")
                               .arg(Constant::getExceptionTypeName(e)));
    }
}

void winVerknWechseln::lbAsso_Change() {
    const QList<QTreeWidgetItem*> selected = lbAsso->selectedItems();
    pbWechsel->setEnabled(selected.size() == 1 &&
                          lbAsso->indexOfTopLevelItem(selected.first()) >= 0);
}

// Closes in every case; the switch itself needs a song item, one selected row and a slide object
// of the right type.
void winVerknWechseln::pbWechsel_Action() {
    const QList<QTreeWidgetItem*> selected = lbAsso->selectedItems();
    if (!itemtypeexception && si && selected.size() == 1) {
        const QString name = selected.first()->text(0);
        const auto rare =
            std::dynamic_pointer_cast<cSLiedFolie>(si->objects.value(pmFolien->currentIndex()));
        if (rare)
            SongOptionsRules::switchSong(*si, *rare, name);
    }
    close();
}
