// The item lists of the settings pane (pictures, text rares, movies) and the linked-file
// section. Row i of a list is object i of the shown item; every change of the objects refills
// the list from the model.

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <algorithm>

#include "itemeditors/EditPrefsLayout.h"
#include "itemeditors/gui/BevelButton.h"
#include "itemeditors/gui/EditPrefsHost.h"
#include "itemeditors/gui/PaneItemList.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "itemeditors/gui/winTextFolie.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/FileChooser.h"
#include "shell/FileTypes.h"
#include "shell/ProjectPictures.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "show/gui/ItemPictureChoice.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSOneStyleText.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"
#include "widgets/cButtonCanvas.h"

namespace {

// Callers take an empty result as a cancelled choice and leave the objects as they are.
QString pickFile(QWidget* parent, const QString& title, const QString& filter) {
    return FileChooser::current().openFile({.title = title,
                                            .folder = prefs::open_Media_FolderItem,
                                            .filter = filter,
                                            .parent = parent});
}

QString pickFolder(QWidget* parent) {
    return FileChooser::current().openFolder({.folder = App().foPictures, .parent = parent});
}

using ListNames = EditPrefsListNames;

} // namespace

// Ties a list to its two buttons and to the message shown when removing rows fails. The shared
// methods tell the lists apart by the address of this record, so they must be given the constants
// below and not a copy.
struct EditPrefsListNames {
    const char* list;
    const char* remove;
    const char* add;
    const char* error;
};

namespace {

// The connections made in connectLists keep pointers to these records, so they must outlive the
// pane, which constants at namespace scope do.
const ListNames kPictures{"lbPictures", "bbPictRemove", "bbPictAdd",
                          "Fehler in csEditPref:cPictRemove:action"};
const ListNames kTexts{"lbTextfolie", "bbTextFolieRemove", "bbTextFolieAdd",
                       "Fehler in csEditPref:bbTextFolieRemove:action"};
const ListNames kMovies{"lbMovies", "bbMovieRemove", "bbMovieAdd",
                        "Fehler in csEditPref:bbMovieRemove:action"};

} // namespace

PaneItemList* cSEditPrefs::list(const char* name) const {
    return control<PaneItemList>(QString::fromUtf8(name));
}

// Selecting, dragging and removing run through shared methods that receive the list's record.
// Adding is connected separately, because each list creates a different kind of object.
void cSEditPrefs::connectLists() {
    for (const ListNames* names : {&kPictures, &kTexts, &kMovies}) {
        for (const char* button : {names->remove, names->add}) {
            auto* b = control<cButtonCanvas>(QString::fromUtf8(button));
            // Comparing the pointers is enough here, as button was taken from this very record.
            const bool remove = button == names->remove;
            connect(b, &cButtonCanvas::initIcon, b, [b, remove] {
                b->createIcons(remove ? p_remove() : p_add(), p_add_remove_mask());
            });
        }
        PaneItemList* l = list(names->list);
        connect(l, &QTreeWidget::itemSelectionChanged, this,
                [this, names] { listChanged(*names); });
        connect(l, &PaneItemList::dragReorderRows, this,
                [this, names](int from, int to) { dragReorder(*names, from, to); });
        connect(control<cButtonCanvas>(QString::fromUtf8(names->remove)), &cButtonCanvas::action,
                this, [this, names] { removeRows(*names); });
        // Text rows cannot be edited in place, see fillList, so only the picture and movie lists
        // need a rename handler.
        if (names != &kTexts) {
            // itemChanged also fires when code changes a row. fillList and renameRow therefore
            // block the list's signals while they write rows.
            connect(l, &QTreeWidget::itemChanged, this, [this, l](QTreeWidgetItem* it, int column) {
                renameRow(l, l->indexOfTopLevelItem(it), column);
            });
        }
    }
    connect(control<cButtonCanvas>(QStringLiteral("bbPictAdd")), &cButtonCanvas::action, this,
            [this] { bbPictAdd_action(); });
    connect(control<cButtonCanvas>(QStringLiteral("bbTextFolieAdd")), &cButtonCanvas::action, this,
            [this] { bbTextFolieAdd_action(); });
    connect(control<cButtonCanvas>(QStringLiteral("bbMovieAdd")), &cButtonCanvas::action, this,
            [this] { bbMovieAdd_action(); });
    connect(list("lbTextfolie"), &QTreeWidget::itemDoubleClicked, this,
            [this] { lbTextfolie_DoubleClick(); });

    // Each entry joins the end of a control's name to the field it sets, so one loop serves two
    // groups of boxes: "Small" stands for chkPictScaleSmall, which acts on the selected rows, and
    // for chkPictItemScaleSmall, which acts on the single item.
    const std::pair<const char*, bool cSPicture::*> scales[] = {
        {"Small", &cSPicture::scalesmall},
        {"Big", &cSPicture::scalebig},
        {"Proportional", &cSPicture::scaleproportional},
    };
    for (const auto& [suffix, field] : scales) {
        auto* box = control<QCheckBox>(QStringLiteral("chkPictScale") + QLatin1String(suffix));
        connect(box, &QCheckBox::toggled, this, [this, box, field = field] {
            if (!si || parsing)
                return;
            // The box's state goes to every selected picture: with rows 0 and 2 selected, both
            // objects get it. Rows without an object and objects that are no pictures are passed
            // over.
            for (int row : list("lbPictures")->selectedRows())
                if (row < si->objects.size())
                    if (auto* p = dynamic_cast<cSPicture*>(si->objects.at(row).get()))
                        p->*field = box->isChecked();
            aktuaValue(true, false, false);
        });
        auto* itemBox =
            control<QCheckBox>(QStringLiteral("chkPictItemScale") + QLatin1String(suffix));
        connect(itemBox, &QCheckBox::toggled, this, [this, itemBox, field = field] {
            if (!item || parsing)
                return;
            // This box writes to the object held in item, whatever rows are selected in the list.
            if (auto* p = dynamic_cast<cSPicture*>(item.get()))
                p->*field = itemBox->isChecked();
            aktuaValue(true, true, false);
        });
    }
    const std::pair<const char*, bool cSMovieFolie::*> flags[] = {
        {"chkMovieLoop", &cSMovieFolie::looping},
        {"chkMoviePalindrome", &cSMovieFolie::palindrome},
        {"chkMovieNoAutostart", &cSMovieFolie::noautostart},
    };
    for (const auto& [name, field] : flags) {
        auto* box = control<QCheckBox>(QString::fromUtf8(name));
        // The loop box is singled out because the palindrome box can be used only while looping is
        // on.
        const bool loop = field == &cSMovieFolie::looping;
        connect(box, &QCheckBox::toggled, this, [this, box, field = field, loop] {
            if (!si || parsing)
                return;
            for (int row : list("lbMovies")->selectedRows())
                if (row < si->objects.size())
                    if (auto* m = dynamic_cast<cSMovieFolie*>(si->objects.at(row).get()))
                        m->*field = box->isChecked();
            // Only the control is switched; the palindrome value stored in the movies stays.
            // listChanged applies the same rule when a row is selected.
            if (loop)
                control<QWidget>(QStringLiteral("chkMoviePalindrome"))
                    ->setEnabled(box->isChecked());
            aktuaValue(false, false, false);
        });
    }
    connect(control<BevelButton>(QStringLiteral("bbMoviePlay")), &BevelButton::Action, this,
            [this] {
                // Playing and pausing reach the host only when there is one and it is a
                // preparation window; otherwise the buttons do nothing.
                if (EditPrefsHost* h = host(); h && h->isShowPreparationWindow())
                    h->playMovie();
            });
    connect(control<BevelButton>(QStringLiteral("bbMoviePause")), &BevelButton::Action, this,
            [this] {
                if (EditPrefsHost* h = host(); h && h->isShowPreparationWindow())
                    h->stopMovie();
            });

    connect(control<QPushButton>(QStringLiteral("pbFileChoose")), &QPushButton::clicked, this,
            [this] { pbFileChoose_Action(); });
    connect(control<QCheckBox>(QStringLiteral("chkFileHideShowWin")), &QCheckBox::toggled, this,
            [this](bool on) { fileSetting([on](csFileItem& f) { f.hideShowWin = on; }); });
    connect(control<QCheckBox>(QStringLiteral("chkFileUsePPT")), &QCheckBox::toggled, this,
            [this](bool on) { fileSetting([on](csFileItem& f) { f.openinPPT = on; }); });
    auto* shell = control<QPlainTextEdit>(QStringLiteral("efDateiverknShell"));
    // The text also changes when aktuaDateiverkn fills the field; fileSetting ignores that while
    // parsing is set.
    connect(shell, &QPlainTextEdit::textChanged, this, [this, shell] {
        const QString text = shell->toPlainText();
        fileSetting([text](csFileItem& f) { f.shellskript = text; });
    });
}

// Creates one row per object in the same order, which is what lets the other methods use a row
// number as an index into the objects. The name stands in column 1, the column renameRow reads.
// Without an item the list ends up empty.
void cSEditPrefs::fillList(const char* name) {
    PaneItemList* l = list(name);
    const bool editable = QLatin1String(name) != QLatin1String("lbTextfolie");
    // The blocker also holds back the selection signal when clear() drops the selected rows, so
    // callers must run listChanged themselves.
    const QSignalBlocker rename(l); // rows being added are no renames
    l->clear();
    if (si) {
        for (const std::shared_ptr<cSObject>& o : si->objects) {
            auto* row = new QTreeWidgetItem(l, {QStringLiteral(" "), o->gibName()});
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
            // Names of text rares are not typed into the list; a double click opens their dialog
            // instead.
            if (editable)
                f |= Qt::ItemIsEditable;
            row->setFlags(f);
        }
    }
}

// After the refill nothing is selected, so listChanged is called directly and disables the remove
// button and the boxes. Selecting the first row comes after that, so the controls can be enabled
// again for a row that really exists.
void cSEditPrefs::aktuaPictures() {
    fillList("lbPictures");
    listChanged(kPictures);
    if (si)
        list("lbPictures")->selectRow(0);
}

void cSEditPrefs::aktuaMovies() {
    fillList("lbMovies");
    listChanged(kMovies);
    if (si)
        list("lbMovies")->selectRow(0);
}

void cSEditPrefs::aktuaTextFolie() {
    PaneItemList* l = list("lbTextfolie");
    // Must be read before fillList, which clears the list and with it the selection.
    const int remembered = l->firstSelectedRow();
    fillList("lbTextfolie");
    listChanged(kTexts);
    if (si)
        l->selectRow(0);
    // A list that became shorter selects its last row.
    if (remembered >= 0)
        l->selectRow(std::min(remembered, l->topLevelItemCount() - 1));
}

void cSEditPrefs::selectPictureRow(qint32 row) {
    list("lbPictures")->selectRow(row);
}

// Brings the remove button and the boxes in line with the selection. With several rows selected,
// the boxes show the values of the first one, although a click on a box writes to all selected
// rows.
void cSEditPrefs::listChanged(const ListNames& names) {
    PaneItemList* l = list(names.list);
    auto* remove = control<cButtonCanvas>(QString::fromUtf8(names.remove));
    const bool pictures = &names == &kPictures;
    const bool movies = &names == &kMovies;
    const int r = l->firstSelectedRow();
    if (r < 0) {
        remove->setEnabled(false);
        if (pictures) {
            for (const char* box :
                 {"chkPictScaleBig", "chkPictScaleSmall", "chkPictScaleProportional"}) {
                auto* b = control<QCheckBox>(QString::fromUtf8(box));
                // Parsing may be off at this point, so unchecking a box would otherwise run its
                // handler and report a change that nobody made.
                const QSignalBlocker quiet(b);
                b->setEnabled(false);
                b->setChecked(false);
            }
        }
        // The movie boxes are only disabled and keep their check marks. This fires no toggled
        // signal, so no blocker is needed.
        if (movies)
            for (const char* box : {"chkMovieLoop", "chkMoviePalindrome", "chkMovieNoAutostart"})
                control<QWidget>(QString::fromUtf8(box))->setEnabled(false);
        remove->update();
        return;
    }
    // Movies can be removed down to the last row, while the other lists need more than one row for
    // the button to be enabled. With a single row the button is left as it was, and a refill has
    // just disabled it through the call without a selection.
    if (movies || l->topLevelItemCount() > 1)
        remove->setEnabled(true);
    if (pictures)
        for (const char* box : {"chkPictScaleBig", "chkPictScaleSmall", "chkPictScaleProportional"})
            control<QWidget>(QString::fromUtf8(box))->setEnabled(true);
    // The palindrome box is left out, since it depends on the movie's looping value and is set
    // further down.
    if (movies)
        for (const char* box : {"chkMovieLoop", "chkMovieNoAutostart"})
            control<QWidget>(QString::fromUtf8(box))->setEnabled(true);
    // The host's preview follows the row the user chose, not a row set while filling.
    const bool chosen = !parsing;
    // While this is set, the setChecked calls below do not reach the objects. Without it, the
    // first row's values would be written to every selected row. The caller's state has to be read
    // before this line and returns at the end.
    const QScopedValueRollback<bool> filling(parsing, true);
    if (chosen)
        emit setDisplaySchritt(EditPrefsLayout::stepOfRow(si ? &si->objects : nullptr, r));
    // A row without an object gives null, and the casts below then give null too, so the boxes
    // keep their values.
    cSObject* o = si && r < si->objects.size() ? si->objects.at(r).get() : nullptr;
    if (auto* p = pictures ? dynamic_cast<cSPicture*>(o) : nullptr) {
        control<QCheckBox>(QStringLiteral("chkPictScaleSmall"))->setChecked(p->scalesmall);
        control<QCheckBox>(QStringLiteral("chkPictScaleBig"))->setChecked(p->scalebig);
        control<QCheckBox>(QStringLiteral("chkPictScaleProportional"))
            ->setChecked(p->scaleproportional);
    }
    if (auto* m = movies ? dynamic_cast<cSMovieFolie*>(o) : nullptr) {
        control<QCheckBox>(QStringLiteral("chkMovieLoop"))->setChecked(m->looping);
        auto* palindrome = control<QCheckBox>(QStringLiteral("chkMoviePalindrome"));
        palindrome->setEnabled(m->looping);
        palindrome->setChecked(m->palindrome);
        control<QCheckBox>(QStringLiteral("chkMovieNoAutostart"))->setChecked(m->noautostart);
    }
    remove->update();
}

// Runs when a cell changes. Only column 1 holds a name, and the row is -1 if the changed entry is
// not a top-level row, so both are checked before an object is touched.
void cSEditPrefs::renameRow(PaneItemList* l, int row, int column) {
    if (!si || row < 0 || row >= si->objects.size() || column != 1)
        return;
    QTreeWidgetItem* it = l->topLevelItem(row);
    cSObject& o = *si->objects.at(row);
    o.itemname = it->text(1);
    {
        // Editing ended: the row shows the object's name again (a folder keeps its own).
        const QSignalBlocker quiet(l);
        // Setting the text would fire itemChanged and run this method again, hence the blocker.
        it->setText(1, o.gibName());
    }
    aktuaValue(true, false, false);
}

void cSEditPrefs::dragReorder(const ListNames& names, int from, int to) {
    if (!si || parsing)
        return;
    // The dragged row's object moves, and the list is rebuilt so rows and objects agree.
    if (from < 0 || from >= si->objects.size() || to < 0 || to >= si->objects.size() || from == to)
        return;
    // The objects in between close up: with A, B, C a move from 0 to 2 gives B, C, A, and the
    // dragged object ends at index to.
    si->objects.move(from, to);
    if (&names == &kPictures)
        aktuaPictures();
    else if (&names == &kMovies)
        aktuaMovies();
    else
        aktuaTextFolie();
    // The refill has selected a row by its own rule, the first or the remembered one, so the
    // selection is put back on the moved object.
    list(names.list)->selectRow(to);
    emit siRFChanged(from, to);
    aktuaValue(true, false, false);
}

// Removes the objects of all selected rows, reports where the running step ends up and refills the
// list.
void cSEditPrefs::removeRows(const ListNames& names) {
    if (!si || parsing)
        return;
    try {
        EditPrefsHost* h = host();
        std::optional<qint32> running;
        // Read before anything is removed, because the number refers to the old order of the
        // objects. It stays unset without a preparation window and for picture folders, and then
        // no change of step is reported.
        if (h && h->isShowPreparationWindow() && si->getType() != cShowItem::PictureFolderKind)
            running = h->runningRareNr();
        PaneItemList* l = list(names.list);
        // The last index that exists in both the list and the objects: five rows and four objects
        // give 3, so row 4 would be ignored.
        const int last = std::min(l->topLevelItemCount(), int(si->objects.size())) - 1;
        QList<int> removed;
        for (int i : l->selectedRows())
            if (i <= last)
                removed.append(i);
        // Removing from the end keeps the remaining indexes valid. For rows 1 and 3, object 3 goes
        // first and then 1; the other way round, the second removal would hit the object that used
        // to be number 4.
        std::sort(removed.begin(), removed.end(), std::greater<int>());
        for (int i : removed)
            si->objects.removeAt(i);
        if (running)
            emit siRFChanged(*running, EditPrefsLayout::stepAfterRemoval(removed, *running));
        if (&names == &kPictures)
            aktuaPictures();
        else if (&names == &kMovies)
            aktuaMovies();
        else
            aktuaTextFolie();
        aktuaValue(true, false, false);
    } catch (...) {
        // Any exception ends here with the list's own message. Objects removed before it was
        // thrown stay removed.
        Constant::myMsgBox(QString::fromUtf8(names.error));
    }
}

// An item whose first object is a folder gets another folder, picked right here. Any other item
// gets its picture through the chooser, which reports back later.
void cSEditPrefs::bbPictAdd_action() {
    if (!si || parsing)
        return;
    if (!si->objects.isEmpty() && dynamic_cast<csPictFolder*>(si->objects.first().get())) {
        // The new folder takes over the scaling of the last object; all three values are on if
        // that object is no picture. They are read before the append, after which last() would be
        // the new folder.
        bool big = true, small = true, proportional = true;
        if (auto* last = dynamic_cast<cSPicture*>(si->objects.last().get())) {
            big = last->scalebig;
            small = last->scalesmall;
            proportional = last->scaleproportional;
        }
        const QString folder = pickFolder(this);
        if (!folder.isEmpty()) {
            auto f = std::make_shared<csPictFolder>();
            f->datei = folder;
            f->scaleproportional = proportional;
            f->scalesmall = small;
            f->scalebig = big;
            si->objects.append(f);
            aktuaValue(true, false, false);
        }
        // Also reached after a cancelled choice. Then n is the last folder that was already there,
        // and the selection moves to it.
        const int n = int(si->objects.size()) - 1;
        emit siRFChanged(n, n);
        aktuaPictures();
        list("lbPictures")->selectRow(n);
        return;
    }
    // The chooser adds the picture later; its addition then reports through handleRFChange.
    pictureAdding_ = true;
    choosePictureForItem(si, *this, this);
}

void cSEditPrefs::handleRFChange(qint32 from, qint32 to) {
    emit siRFChanged(from, to);
    if (pictureAdding_) {
        // An addition through the picture chooser changes the show.
        pictureAdding_ = false;
        aktuaValue(true, false, false);
    }
}

// Appends an untitled, empty text in the style of the last one, selects it and opens its dialog.
void cSEditPrefs::bbTextFolieAdd_action() {
    auto text = std::make_shared<cSText>();
    if (!si || parsing)
        return;
    if (!si->objects.isEmpty()) {
        auto* first = dynamic_cast<cSOneStyleText*>(si->objects.first().get());
        auto* last = dynamic_cast<cSOneStyleText*>(si->objects.last().get());
        // The copy goes from the last text into the new one, and only if both the first and the
        // last object have a single style. Name and text are set afterwards, so they hold whatever
        // the copy wrote.
        if (first && last)
            last->cpOneStyleText(*text);
    }
    text->itemname = QStringLiteral("Ohne Titel");
    text->text(QString());
    si->objects.append(text);
    const int n = int(si->objects.size()) - 1;
    emit siRFChanged(n, n);
    aktuaTextFolie();
    // aktuaTextFolie selects the row that was selected before, so the new last row has to be
    // selected explicitly.
    list("lbTextfolie")->selectRow(n);
    // The rare is part of the item from now on, whatever the dialog ends with.
    aktuaValue(true, false, false);
    // The fourth argument is true for a text that was just added; the double click passes false
    // for an existing one.
    winTextFolie::openFor(si, n, this, true, sd ? sd->vorl : nullptr);
}

// The row comes from the selection and not from the signal, so with several rows selected the
// first one is opened. Objects that are no cSText are ignored.
void cSEditPrefs::lbTextfolie_DoubleClick() {
    const int r = list("lbTextfolie")->firstSelectedRow();
    if (!si || r < 0 || r >= si->objects.size() || !dynamic_cast<cSText*>(si->objects.at(r).get()))
        return;
    winTextFolie::openFor(si, r, this, false, sd ? sd->vorl : nullptr);
}

void cSEditPrefs::bbMovieAdd_action() {
    if (!si || parsing || si->getType() != cShowItem::MovieKind)
        return;
    const QString file = pickFile(this, QStringLiteral("Film auswählen"), FileTypes::movieFilter());
    // Cancelling leaves before an object is created, so the item stays unchanged and nothing is
    // reported.
    if (file.isEmpty())
        return;
    auto m = std::make_shared<cSMovieFolie>();
    m->movie = std::make_shared<csFileItem>();
    m->movie->file(file);
    m->movie->filename = QFileInfo(file).fileName();
    // Read before the append, while last() is still the previous movie, whose playback settings
    // the new one takes over.
    if (auto* last = dynamic_cast<cSMovieFolie*>(si->objects.last().get())) {
        m->autocontinue = last->autocontinue;
        m->controller = last->controller;
        m->dontscale = last->dontscale;
        m->looping = last->looping;
        m->palindrome = last->palindrome;
        m->shellskript = last->shellskript;
    }
    si->objects.append(m);
    const int n = int(si->objects.size()) - 1;
    emit siRFChanged(n, n);
    aktuaMovies();
    list("lbMovies")->selectRow(n);
    aktuaValue(true, false, false);
}

// Shows the settings of the first object if it is a linked file; otherwise the controls keep what
// they showed. The panel's height and the hidden shell controls are set in either case.
void cSEditPrefs::aktuaDateiverkn() {
    if (si && !si->objects.isEmpty()) {
        if (auto* f = dynamic_cast<csFileItem*>(si->objects.first().get())) {
            control<QCheckBox>(QStringLiteral("chkFileUsePPT"))->setChecked(f->openinPPT);
            control<QCheckBox>(QStringLiteral("chkFileHideShowWin"))->setChecked(f->hideShowWin);
            control<QPlainTextEdit>(QStringLiteral("efDateiverknShell"))
                ->setPlainText(f->shellskript);
            // An item with no file yet shows a dash in place of the path.
            const QString path = f->filepath();
            control<QLabel>(QStringLiteral("stDateiVerknFilename"))
                ->setText(path.isEmpty() ? QStringLiteral("-") : path);
        }
    }
    auto* panel = control<QWidget>(QStringLiteral("plDateiverkn"));
    panel->resize(panel->width(), 97);
    control<QWidget>(QStringLiteral("stDativerknShellPath"))->setVisible(false);
    control<QWidget>(QStringLiteral("efDateiverknShell"))->setVisible(false);
}

// Shared by the controls of the linked-file section: it checks that an edit is allowed, passes the
// first object to write if it is a linked file, and reports the change. The callback runs before
// this returns.
void cSEditPrefs::fileSetting(const std::function<void(csFileItem&)>& write) {
    if (!si || parsing || si->objects.isEmpty())
        return;
    if (auto* f = dynamic_cast<csFileItem*>(si->objects.first().get()))
        write(*f);
    aktuaValue(false, false, false);
}

void cSEditPrefs::pbFileChoose_Action() {
    if (!si || parsing || si->objects.isEmpty())
        return;
    if (auto* f = dynamic_cast<csFileItem*>(si->objects.first().get())) {
        const QString file =
            pickFile(this, QStringLiteral("Datei auswählen..."), FileTypes::anyFilter());
        // A cancelled choice or a file that does not exist leaves the link as it was.
        if (!file.isEmpty() && QFileInfo::exists(file)) {
            f->file(file);
            // The last four characters are compared in lower case, so "Talk.PPS" gives ".pps" and
            // turns on opening in PowerPoint. Other endings leave the setting untouched, so a
            // choice made by hand survives.
            const QString suffix = QFileInfo(file).fileName().right(4).toLower();
            if (suffix == QLatin1String(".ppt") || suffix == QLatin1String(".pps"))
                f->openinPPT = true;
            // Needed after both changes, so that the path and the PowerPoint box show the new
            // values.
            aktuaDateiverkn();
        }
    }
    aktuaValue(true, false, false);
}
