// The object sections of the item settings pane: position and size, the font section's
// reports, the per-object pages (copyright, book, line, rectangle, oval, text, picture) and the
// countdown page of a countdown item, and the song section's reports.

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTreeWidget>
#include <cmath>

#include "itemeditors/EditPrefsLayout.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "itemeditors/gui/cSelIntPopupMenu.h"
#include "itemeditors/gui/ccTextStyle.h"
#include "itemeditors/gui/winBuchListeBearbeiten.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "show/cShowItem.h"
#include "show/gui/SongOptionsPane.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSCountdown.h"
#include "slides/cSDrawLine.h"
#include "slides/cSOneStyleText.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/csDrawOval.h"
#include "slides/csDrawRect.h"
#include "widgets/CSelCanvas.h"
#include "widgets/lxPopUpMenu.h"

namespace {

QString posText(double v) {
    return EditPrefsLayout::formatPattern(v, EditPrefsLayout::positionPattern);
}

// The two lists run in parallel: the tag at a row's index becomes that row's data, so fadeInTags()
// needs an entry for every row. The handler in connectObjectSection stores the tag, read back with
// currentData(), and not the row number.
void fillFadeIn(lxPopUpMenu* popup) {
    const QStringList& rows = EditPrefsLayout::fadeInRows();
    for (qsizetype i = 0; i < rows.size(); ++i)
        popup->addItem(rows.at(i), EditPrefsLayout::fadeInTags().at(i));
}

} // namespace

// Call this once, since connecting the lambdas again would run the handlers twice for one change.
// Handlers that write to an object look it up through item or si when the signal arrives instead
// of capturing it, so one set of connections serves later selections as well.
void cSEditPrefs::connectObjectSection() {
    // These fields get an event filter and no textChanged connection. positionFieldEvent writes
    // them on leaving the field or on Return, so a half-typed number never moves the object.
    for (const char* name : {"efPosX", "efPosY", "efPosWidth", "efPosHeight"})
        control<QLineEdit>(QString::fromUtf8(name))->installEventFilter(this);

    connect(control<ccTextStyle>(QStringLiteral("plfont")), &ccTextStyle::changed, this,
            [this](bool flag) {
                if (si)
                    si->updatedStyle();
                aktuaValue(flag, true, false);
            });
    auto* song = control<SongOptionsPane>(QStringLiteral("ccLiedOpt"));
    connect(song, &SongOptionsPane::changed, this, [this, song](bool flag) {
        aktuaValue(flag, false, false);
        song->refresh();
    });

    // Copyright and book display times; each change reaches the host, so the template is
    // not closed as saved with the change lost.
    for (const char* name : {"pmCpEinblenden", "pmBkEinblenden"}) {
        auto* popup = control<lxPopUpMenu>(QString::fromUtf8(name));
        fillFadeIn(popup);
        // One lambda serves both popups. The name decides which class the selected object must
        // have, and a signal from the popup of the other class finds no field and changes nothing.
        const bool copyright = QLatin1String(name) == QLatin1String("pmCpEinblenden");
        connect(popup, &lxPopUpMenu::Change, this, [this, popup, copyright] {
            if (parsing || popup->currentIndex() < 0)
                return;
            qint32* field = nullptr;
            if (copyright) {
                if (auto* c = dynamic_cast<cSCopyright*>(item.get()))
                    field = &c->einblendezeit;
            } else if (auto* b = dynamic_cast<cSBook*>(item.get())) {
                field = &b->einblendezeit;
            }
            if (!field)
                return;
            *field = popup->currentData().toInt();
            aktuaValue(true, true, false);
        });
    }
    auto* count = control<lxPopUpMenu>(QStringLiteral("pmBuchAnzahl"));
    connect(count, &lxPopUpMenu::Change, this, [this, count] {
        auto* b = dynamic_cast<cSBook*>(item.get());
        if (parsing || !b)
            return;
        // The row number itself is stored. fillObjectPage shows row 1 for the value 1 and row 0
        // for other values, so the order of the popup's rows is part of what the value means.
        b->welcheBuecher = count->currentIndex();
        aktuaValue(true, true, false);
    });
    auto* own = control<lxPopUpMenu>(QStringLiteral("pmBuchUseBookList"));
    connect(own, &lxPopUpMenu::Change, this, [this, own] {
        auto* b = dynamic_cast<cSBook*>(item.get());
        if (parsing || !b)
            return;
        b->UseBookList = own->currentIndex() == 1;
        // The list must be refilled before its rows are counted below. Choosing row 1 for a book
        // whose bookList is empty leaves no rows, so the dialog opens at once for the user to pick
        // books.
        aktuaBuchListe();
        aktuaValue(true, true, false);
        if (control<QTreeWidget>(QStringLiteral("lbBuchListe"))->topLevelItemCount() == 0)
            openBookDialog();
    });
    connect(control<QPushButton>(QStringLiteral("pbBuchListeBearbeiten")), &QPushButton::clicked,
            this, [this] {
                if (!parsing && dynamic_cast<cSBook*>(item.get()))
                    openBookDialog();
            });

    // Line thickness and corner rounding of the shapes.
    struct Number {
        const char* popup;
        // Row index shown until an object is loaded, not the thickness or rounding itself.
        int openRow;
        // True sends the chosen value to rundeecken, false to linethickness.
        bool corner;
    };
    const Number numbers[] = {{"pmLineThickness", 14, false},
                              {"pmRectLineThickness", 1, false},
                              {"pmRectRound", 10, true},
                              {"pmOvalLineThickness", 1, false}};
    for (const Number& n : numbers) {
        auto* popup = control<cSelIntPopupMenu>(QString::fromUtf8(n.popup));
        // The opening row is set before the connection is made, so this call does not run the
        // handler below.
        popup->setCurrentIndex(n.openRow);
        const QString name = QString::fromUtf8(n.popup);
        // The name and the corner flag are copied into the lambda. n refers to an element of the
        // local array, which no longer exists when a signal arrives.
        connect(popup, &lxPopUpMenu::Change, this, [this, popup, name, corner = n.corner] {
            cSDrawObject* shape = shapeFor(name);
            if (parsing || !shape || popup->currentIndex() < 0)
                return;
            // The value is taken from the text of the row, not from its index. A thickness loses
            // any fraction in the conversion to qint32, while the rounding is kept as a double.
            const double value = Constant::val(popup->currentText());
            if (corner)
                shape->rundeecken = value;
            else
                shape->linethickness = qint32(value);
            aktuaValue(true, true, false);
        });
    }
    // Pairs a swatch with the colour member it edits. The class of the shape is not in the table:
    // shapeFor works it out from the control's name, so the two must agree.
    const std::pair<const char*, QColor cSDrawObject::*> swatches[] = {
        {"cvSelLineClr", &cSDrawObject::colorLine},
        {"cvRectSelLineClr", &cSDrawObject::colorLine},
        {"cvRectSelFillClr", &cSDrawObject::colorFill},
        {"cvOvalSelLineClr", &cSDrawObject::colorLine},
        {"cvOvalSelFillClr", &cSDrawObject::colorFill},
    };
    for (const auto& [name, field] : swatches) {
        auto* swatch = control<CSelCanvas>(QString::fromUtf8(name));
        const QString n = QString::fromUtf8(name);
        // The init capture is needed because C++ before C++20 does not let a lambda capture a
        // structured binding by its plain name. It copies the member pointer, which stays valid
        // after the table is gone.
        connect(swatch, &CSelCanvas::ColorSet, this, [this, swatch, n, field = field] {
            cSDrawObject* shape = shapeFor(n);
            if (parsing || !shape)
                return;
            shape->*field = swatch->mycolor;
            aktuaValue(true, true, false);
        });
    }
    for (const char* name : {"chkRectFill", "chkOvalFill"}) {
        auto* box = control<QCheckBox>(QString::fromUtf8(name));
        const QString n = QString::fromUtf8(name);
        connect(box, &QCheckBox::toggled, this, [this, n](bool on) {
            cSDrawObject* shape = shapeFor(n);
            if (parsing || !shape)
                return;
            shape->fill = on;
            aktuaValue(true, true, false);
        });
    }
    auto* text = control<QPlainTextEdit>(QStringLiteral("efText"));
    // setPlainText in fillObjectPage emits textChanged too. Because selectitem fills the page with
    // parsing set, the handler returns then, and the text with its converted line ends is not
    // written back into the object.
    connect(text, &QPlainTextEdit::textChanged, this, [this, text] {
        auto* t = dynamic_cast<cSText*>(item.get());
        if (parsing || !t)
            return;
        t->text(text->toPlainText());
        t->resized();
        aktuaValue(true, true, false);
    });

    // Countdown of a countdown item.
    connect(
        control<QLineEdit>(QStringLiteral("efCountdTitel")), &QLineEdit::textChanged, this,
        [this](const QString& t) { countdownSetting([t](cSCountdown& c) { c.itemname = t; }); });
    // The time is converted and stored on each change of the text, not just when the field is
    // left. aktuaCountdown turns the stored value back into text with countdownText, so the two
    // conversions have to stay matched.
    connect(control<QLineEdit>(QStringLiteral("efCountdZeit")), &QLineEdit::textChanged, this,
            [this](const QString& t) {
                const qint32 ms = EditPrefsLayout::countdownMsecs(t);
                countdownSetting([ms](cSCountdown& c) { c.gesamtzeit = ms; });
            });
    auto* hours = control<QCheckBox>(QStringLiteral("chkCountdShowH"));
    auto* minutes = control<QCheckBox>(QStringLiteral("chkCountdShowM"));
    // This does not go through countdownSetting because it must also leave the minutes box alone
    // while parsing is set. Ticking hours with minutes off sets showHours, then the minutes
    // handler sets showMin and reports, and then this handler reports as well. Unticking hours
    // unlocks the minutes box but leaves it ticked.
    connect(hours, &QCheckBox::toggled, this, [this, minutes](bool on) {
        if (!si || parsing)
            return;
        if (si->getType() == cShowItem::CountdownKind)
            static_cast<cSCountdown*>(si->objects.first().get())->showHours = on;
        // Hours shown means minutes shown: checking the box by code stores that as well.
        if (on) {
            minutes->setChecked(true);
            minutes->setEnabled(false);
        } else {
            minutes->setEnabled(true);
        }
        aktuaValue(true, false, false);
    });
    connect(minutes, &QCheckBox::toggled, this,
            [this](bool on) { countdownSetting([on](cSCountdown& c) { c.showMin = on; }); });
    connect(control<QCheckBox>(QStringLiteral("chkCountdShowZS")), &QCheckBox::toggled, this,
            [this](bool on) { countdownSetting([on](cSCountdown& c) { c.showzSecs = on; }); });
}

// Picks the expected class from the control's name: "Rect" and "Oval" are looked for with matching
// case, and other names, such as pmLineThickness or cvSelLineClr, count as the line's. The result
// is null when the selected object is of another class, so callers must test it before writing.
cSDrawObject* cSEditPrefs::shapeFor(const QString& control) const {
    if (control.contains(QLatin1String("Rect")))
        return dynamic_cast<csDrawRect*>(item.get());
    if (control.contains(QLatin1String("Oval")))
        return dynamic_cast<csDrawOval*>(item.get());
    return dynamic_cast<cSDrawLine*>(item.get());
}

// Runs write at once on the item's first object and then reports the change. The cast is static,
// so an item of CountdownKind must hold a cSCountdown as its first object. While the pane is being
// filled or no item is set, neither the write nor the report happens.
void cSEditPrefs::countdownSetting(const std::function<void(cSCountdown&)>& write) {
    if (!si || parsing)
        return;
    if (si->getType() == cShowItem::CountdownKind)
        write(*static_cast<cSCountdown*>(si->objects.first().get()));
    aktuaValue(true, false, false);
}

// Does nothing unless the selected object is a book. The cast shares ownership with item, so the
// book stays alive during the call even if the selection changes meanwhile.
void cSEditPrefs::openBookDialog() {
    if (auto book = std::dynamic_pointer_cast<cSBook>(item))
        winBuchListeBearbeiten::openFor(book, this);
}

// Call this with parsing set, as selectitem does: setting the controls fires the same signals as
// user input, and the handlers would otherwise write back and report a change. The branches have
// to cover the classes that erweitertPage gives a page to. With no selection the casts all give
// null and nothing is filled.
void cSEditPrefs::fillObjectPage() {
    cSObject* o = item.get();
    if (auto* t = dynamic_cast<cSText*>(o)) {
        control<QPlainTextEdit>(QStringLiteral("efText"))
            ->setPlainText(Constant::convertOpenEndOfLine(t->text()));
    } else if (auto* c = dynamic_cast<cSCopyright*>(o)) {
        control<lxPopUpMenu>(QStringLiteral("pmCpEinblenden"))
            ->setCurrentIndex(EditPrefsLayout::fadeInRow(c->einblendezeit));
    } else if (auto* b = dynamic_cast<cSBook*>(o)) {
        control<lxPopUpMenu>(QStringLiteral("pmBuchAnzahl"))
            ->setCurrentIndex(b->welcheBuecher == 1 ? 1 : 0);
        control<lxPopUpMenu>(QStringLiteral("pmBuchUseBookList"))
            ->setCurrentIndex(b->UseBookList ? 1 : 0);
        aktuaBuchListe();
        control<lxPopUpMenu>(QStringLiteral("pmBkEinblenden"))
            ->setCurrentIndex(EditPrefsLayout::fadeInRow(b->einblendezeit));
    } else if (auto* line = dynamic_cast<cSDrawLine*>(o)) {
        control<cSelIntPopupMenu>(QStringLiteral("pmLineThickness"))->selValue(line->linethickness);
        setSwatch("cvSelLineClr", line->colorLine);
    } else if (auto* rect = dynamic_cast<csDrawRect*>(o)) {
        control<cSelIntPopupMenu>(QStringLiteral("pmRectLineThickness"))
            ->selValue(rect->linethickness);
        setSwatch("cvRectSelLineClr", rect->colorLine);
        control<QCheckBox>(QStringLiteral("chkRectFill"))->setChecked(rect->fill);
        setSwatch("cvRectSelFillClr", rect->colorFill);
        // The popup works with whole numbers, so a rounding of 7.5 looks for 7. The object keeps
        // 7.5, because the handler returns while the page is being filled.
        control<cSelIntPopupMenu>(QStringLiteral("pmRectRound"))
            ->selValue(qint32(rect->rundeecken));
    } else if (auto* oval = dynamic_cast<csDrawOval*>(o)) {
        control<cSelIntPopupMenu>(QStringLiteral("pmOvalLineThickness"))
            ->selValue(oval->linethickness);
        setSwatch("cvOvalSelLineClr", oval->colorLine);
        control<QCheckBox>(QStringLiteral("chkOvalFill"))->setChecked(oval->fill);
        setSwatch("cvOvalSelFillClr", oval->colorFill);
    } else if (auto* p = dynamic_cast<cSPicture*>(o)) {
        control<QCheckBox>(QStringLiteral("chkPictItemScaleBig"))->setChecked(p->scalebig);
        control<QCheckBox>(QStringLiteral("chkPictItemScaleProportional"))
            ->setChecked(p->scaleproportional);
        control<QCheckBox>(QStringLiteral("chkPictItemScaleSmall"))->setChecked(p->scalesmall);
    }
}

// Assigning the member sends no ColorSet, so showing a colour writes nothing into the shape. The
// assignment does not repaint either, which is why update() follows.
void cSEditPrefs::setSwatch(const char* name, const QColor& c) {
    auto* swatch = control<CSelCanvas>(QString::fromUtf8(name));
    swatch->mycolor = c;
    swatch->update();
}

// The list is cleared before the class is tested, so it ends up empty when no book is selected. A
// book's own list keeps its stored order, and the edit button is enabled for that list alone.
void cSEditPrefs::aktuaBuchListe() {
    auto* list = control<QTreeWidget>(QStringLiteral("lbBuchListe"));
    list->clear();
    auto* b = dynamic_cast<cSBook*>(item.get());
    if (!b)
        return;
    QStringList names;
    if (b->UseBookList) {
        names = b->bookList;
    } else {
        names = App().buecher.keys();
        // Without the case-insensitive order, capitals would come before small letters and "Zeta"
        // would stand ahead of "alt".
        names.sort(Qt::CaseInsensitive);
    }
    // The tree widget owns the items created with it as parent, and clear() above deletes them on
    // the next refill.
    for (const QString& n : names)
        new QTreeWidgetItem(list, {n});
    control<QWidget>(QStringLiteral("pbBuchListeBearbeiten"))->setEnabled(b->UseBookList);
}

// Needs parsing set, as in setShowItemValues: setText and setChecked fire the handlers from
// connectObjectSection, which would otherwise store half of the values and report a change.
void cSEditPrefs::aktuaCountdown() {
    if (!si || si->objects.isEmpty())
        return;
    auto* c = dynamic_cast<cSCountdown*>(si->objects.first().get());
    if (!c)
        return;
    control<QLineEdit>(QStringLiteral("efCountdTitel"))->setText(c->itemname);
    control<QLineEdit>(QStringLiteral("efCountdZeit"))
        ->setText(EditPrefsLayout::countdownText(c->gesamtzeit));
    auto* hours = control<QCheckBox>(QStringLiteral("chkCountdShowH"));
    auto* minutes = control<QCheckBox>(QStringLiteral("chkCountdShowM"));
    hours->setChecked(c->showHours);
    // The hours handler returns during filling, so its locking of the minutes box is repeated
    // here. With showHours true and showMin false, the box appears ticked and locked while showMin
    // itself is left as it was.
    if (hours->isChecked()) {
        minutes->setChecked(true);
        minutes->setEnabled(false);
    } else {
        minutes->setChecked(c->showMin);
        minutes->setEnabled(true);
    }
    control<QCheckBox>(QStringLiteral("chkCountdShowZS"))->setChecked(c->showzSecs);
}

// Watches fields by the name prefix "efPos", so another line edit named that way would be
// committed as a position too. It returns false even after a commit, so the field still handles
// the key or focus event itself.
bool cSEditPrefs::positionFieldEvent(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || !field->objectName().startsWith(QLatin1String("efPos")))
        return false;
    if (event->type() == QEvent::FocusOut) {
        commitPosition(field);
    } else if (event->type() == QEvent::KeyPress) {
        // Return commits; the keypad's Enter does not.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
            commitPosition(field);
    }
    return false;
}

void cSEditPrefs::commitPosition(QLineEdit* field) {
    // Into the object the fields were filled from, even when the canvas has selected another
    // one meanwhile.
    std::shared_ptr<cSObject> o = positionObject_.lock();
    if (parsing || !o)
        return;
    const double v = EditPrefsLayout::positionValue(field->text());
    const QString name = field->objectName();
    if (name == QLatin1String("efPosX") || name == QLatin1String("efPosY")) {
        const bool horizontal = name == QLatin1String("efPosX");
        // A reference into the object, so the corrections below change the object and not a copy.
        // The text field has to be updated separately.
        double& edge = horizontal ? o->x : o->y;
        const double extent = horizontal ? o->width() : o->height();
        edge = v;
        // Keeps part of the object within reach. With a width of 30, an x of -40 ends at -10 and
        // is moved to 1 - 30 = -29, so the object ends at 1. An x of -30 ends exactly at 0 and
        // stays. On the other side 100 is accepted, while 120 becomes 99.
        if (edge + extent < 0) {
            edge = 1 - extent;
            field->setText(posText(edge));
        } else if (edge > 100) {
            edge = 99;
            field->setText(posText(edge));
        }
    } else {
        const bool horizontal = name == QLatin1String("efPosWidth");
        if (horizontal)
            o->width(v);
        else
            o->height(v);
        // This must follow the new size, since resized() may change the height again. When it
        // returns true, the height field is read back from the object, so even a height just typed
        // can be replaced by the one the text ended up with.
        if (auto* t = dynamic_cast<cSOneStyleText*>(o.get()); t && t->resized()) {
            const QScopedValueRollback<bool> filling(parsing, true);
            control<QLineEdit>(QStringLiteral("efPosHeight"))->setText(posText(o->height()));
        }
        const double edge = horizontal ? o->x : o->y;
        // The same rule for sizes, here correcting the extent and not the edge. With x at -50, a
        // width of 20 ends at -30, so the width becomes 50 + 1 = 51 and the object ends at 1.
        if (edge + (horizontal ? o->width() : o->height()) < 0) {
            if (horizontal)
                o->width(std::abs(edge) + 1);
            else
                o->height(std::abs(edge) + 1);
            field->setText(posText(horizontal ? o->width() : o->height()));
        }
    }
    aktuaValue(true, true, false);
}
