// The presentation section (show mode) and the background section (template mode) of the item
// settings pane, and the three background choosers.

#include <QCheckBox>
#include <QEvent>
#include <QScopedValueRollback>
#include <QStackedWidget>

#include "itemeditors/gui/BevelButton.h"
#include "itemeditors/gui/EditPrefsHost.h"
#include "itemeditors/gui/LayoutEditorWindow.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "shell/ScreenSource.h"
#include "shell/UserDialogs.h"
#include "show/ShowPreparationWindow.h"
#include "show/TemplateChooser.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "show/gui/cvBackSelect.h"
#include "slides/cSvVariable.h"
#include "slides/csBackground.h"
#include "widgets/lxPopUpMenu.h"

namespace {

const QString kDataLost = QStringLiteral(
    "Die Daten gehen verloren, dieser Schritt kann nicht rückgängig gemacht werden.");

// The logo rare's layout takes the template's objects that are not placeholders, the same
// instances, and a copy of its background.
void fillLogoFromTemplate(cShowItem& logo, const cSVorlage& templ) {
    for (const std::shared_ptr<cSObject>& o : templ.objects)
        if (!dynamic_cast<cSvVariable*>(o.get()))
            logo.appendObject(o);
    // The background is copied so that choosing another colour for the logo leaves the template's
    // own background alone. A template without one clears the logo's background.
    logo.background = templ.back ? templ.back->copy() : nullptr;
}

} // namespace

void cSEditPrefs::connectShowSection() {
    const std::pair<const char*, bool cShow::*> options[] = {
        {"chkShowMaus", &cShow::maussteuerung},
        {"chkShowStartBlack", &cShow::beginwithblack},
        {"chkShowAutoContinue", &cShow::autocontinue},
    };
    // The member pointer lets one handler serve the three boxes. It is applied to sd when the
    // signal arrives, so the boxes follow a show that is set later.
    for (const auto& [name, field] : options) {
        auto* box = control<QCheckBox>(QString::fromUtf8(name));
        connect(box, &QCheckBox::toggled, this, [this, box, field = field] {
            if (parsing || !sd)
                return;
            (*sd).*field = box->isChecked();
            aktuaValue(false, false, false);
        });
    }
    auto* screen = control<lxPopUpMenu>(QStringLiteral("pmShowScreen"));
    connect(screen, &lxPopUpMenu::Change, this, [this, screen] {
        if (parsing || !sd || screen->currentIndex() < 0)
            return;
        // Row 0, the standard entry, is stored as -1 and the first screen, in row 1, as 0.
        // updatePrefs and aktuaPMShowScreen add the 1 again.
        sd->preferedMonitor = screen->currentIndex() - 1;
        aktuaValue(false, false, false);
    });
    // Picking the row already shown (row 0 standing in for a screen that is missing) is a
    // choice too.
    connect(screen, &QComboBox::activated, this, [this](int row) {
        // With a stored screen of 2 that is missing, the popup shows row 0. Picking row 0 does not
        // change the index, but -1 differs from 2 and is stored here. If the handler above has
        // already stored the picked row, the comparison stops a second report.
        if (parsing || !sd || sd->preferedMonitor == row - 1)
            return;
        sd->preferedMonitor = row - 1;
        aktuaValue(false, false, false);
    });
    screen->installEventFilter(this);
    auto* empty = control<lxPopUpMenu>(QStringLiteral("pmShowLeereFolie"));
    connect(empty, &lxPopUpMenu::Change, this, [this, empty] {
        if (parsing || !sd || !sd->vorl)
            return;
        sd->vorl->StdLeereFolie = empty->currentIndex();
        aktuaValue(false, false, false);
    });

    auto* templ = control<BevelButton>(QStringLiteral("bbShowVorlEdit"));
    templ->addRow(QStringLiteral("Bearbeiten"));
    templ->addSeparator();
    templ->addRow(QStringLiteral("Von Vorlage laden..."));
    // Row 1 is the separator, so this value stands for no choice: bbShowVorlEdit_Action acts on
    // rows 0 and 2 and ignores it.
    templ->MenuValue = 1;
    connect(templ, &BevelButton::Action, this, [this] { bbShowVorlEdit_Action(); });
    connect(control<BevelButton>(QStringLiteral("bbShowLogoFolieEdit")), &BevelButton::Action, this,
            [this] { bbShowLogoFolieEdit_Action(); });

    auto* showBack = control<cvBackSelect>(QStringLiteral("cvBackSel"));
    connect(showBack, &cvBackSelect::aktua, this, [this] {
        aktuaValue(true, false, true);
        // isHidden() asks whether the section itself was hidden. isVisible() would also be false
        // while the window around it is not on screen.
        if (!control<QWidget>(QStringLiteral("plBack"))->isHidden())
            control<cvBackSelect>(QStringLiteral("cvBackSel2"))->update();
        if (LayoutEditorWindow* editor = wvorl())
            editor->updatePrefs();
    });
    // An item's own background: made when the first colour or picture is chosen for it,
    // dropped by the reset.
    auto createBack = [this]() -> csBackgroundPtr {
        if (!si)
            return nullptr;
        // The item and the chooser receive the same instance, so what the chooser then sets on it
        // reaches the item without another assignment.
        si->background = std::make_shared<csBackground>();
        return si->background;
    };
    auto clearBack = [this] {
        if (si)
            si->background = nullptr;
    };
    auto* back2 = control<cvBackSelect>(QStringLiteral("cvBackSel2"));
    back2->createBack = createBack;
    connect(back2, &cvBackSelect::clearBack, this, clearBack);
    connect(back2, &cvBackSelect::aktua, this, [this] {
        aktuaValue(true, false, false);
        if (LayoutEditorWindow* editor = wvorl())
            editor->updatePrefs();
    });
    auto* backSI = control<cvBackSelect>(QStringLiteral("cvBackSelSI"));
    backSI->createBack = createBack;
    connect(backSI, &cvBackSelect::clearBack, this, clearBack);
    connect(backSI, &cvBackSelect::aktua, this, [this] {
        if (si) {
            si->aktuaChange();
            // The item's observers never mark the show changed; the host must hear of it.
            aktuaValue(true, false, false);
        }
        if (LayoutEditorWindow* editor = wvorl())
            editor->updatePrefs();
    });
}

// Brings the list up to date as the mouse enters the popup, before it can be opened by a click. It
// returns false so that the popup still handles the event itself.
bool cSEditPrefs::screenPopupEvent(QObject* watched, QEvent* event) {
    auto* screen = control<lxPopUpMenu>(QStringLiteral("pmShowScreen"));
    if (watched != screen || event->type() != QEvent::Enter)
        return false;
    // The standard entry is not a screen, hence the 1 taken off: two screens make three rows, and
    // 3 - 1 = 2 means no rebuild.
    if (screen->count() - 1 != ScreenSource::current().screens().size())
        aktuaPMShowScreen();
    return false;
}

// Loads the controls from the data: mode 1 shows the template's background, mode 0 the options of
// the show, and other modes nothing. The show's options are filled with parsing set, otherwise the
// handlers would store the values again and report the show as changed.
void cSEditPrefs::updatePrefs() {
    if (mode == 1) {
        if (vorl)
            control<cvBackSelect>(QStringLiteral("cvBackSel2"))->load(vorl->back);
        return;
    }
    if (mode != 0 || !sd)
        return;
    const QScopedValueRollback<bool> filling(parsing, true);
    control<QCheckBox>(QStringLiteral("chkShowMaus"))->setChecked(sd->maussteuerung);
    control<QCheckBox>(QStringLiteral("chkShowStartBlack"))->setChecked(sd->beginwithblack);
    control<QCheckBox>(QStringLiteral("chkShowAutoContinue"))->setChecked(sd->autocontinue);
    auto* screen = control<lxPopUpMenu>(QStringLiteral("pmShowScreen"));
    const int row = sd->preferedMonitor + 1;
    // A stored screen of 2 asks for row 3. With one screen the popup has two rows, so row 0 is
    // shown, and the guard keeps the stored 2.
    screen->setCurrentIndex(row >= 0 && row < screen->count() ? row : 0);
    control<cvBackSelect>(QStringLiteral("cvBackSel"))->load(sd->vorl ? sd->vorl->back : nullptr);
    auto* empty = control<lxPopUpMenu>(QStringLiteral("pmShowLeereFolie"));
    const int emptyRow = sd->vorl ? sd->vorl->StdLeereFolie : 0;
    empty->setCurrentIndex(emptyRow >= 0 && emptyRow < empty->count() ? emptyRow : 0);
    aktuaLogoFolie();
}

void cSEditPrefs::aktuaPMShowScreen() {
    // Rebuilt under the fill guard: a screen that is missing now (a projector not yet plugged
    // in) shows row 0 but stays the show's choice, and the show stays saved.
    const QScopedValueRollback<bool> filling(parsing, true);
    auto* popup = control<lxPopUpMenu>(QStringLiteral("pmShowScreen"));
    // Taken before clear(), which drops the current index. With a show the stored choice counts
    // and not the visible row: a stored 1 asks for row 2, which falls back to 0 while there is one
    // screen and is selected again once a second screen gives the popup three rows.
    const int selected = sd ? sd->preferedMonitor + 1 : popup->currentIndex();
    popup->clear();
    popup->addItem(QStringLiteral("Standard / Nachfragen"));
    const QList<ScreenInfo> screens = ScreenSource::current().screens();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QSize size = screens.at(i).bounds.size();
        popup->addItem(
            QStringLiteral("Bildschirm %1: %2x%3").arg(i + 1).arg(size.width()).arg(size.height()));
    }
    popup->setCurrentIndex(selected >= 0 && selected < popup->count() ? selected : 0);
}

// Rebuilds the screen list when the number of screens no longer matches its rows. Without a show
// the list is left as it is.
void cSEditPrefs::Activate() {
    if (!sd)
        return;
    auto* popup = control<lxPopUpMenu>(QStringLiteral("pmShowScreen"));
    if (popup->count() - 1 != ScreenSource::current().screens().size())
        aktuaPMShowScreen();
}

// The position of a row is its meaning in bbShowLogoFolieEdit_Action, and the separator counts as
// row 1. Row 2 resets an existing logo but loads from a template when there is none, so a change
// of rows here needs the same change there. Call this whenever sd->logofolie is set or cleared.
void cSEditPrefs::aktuaLogoFolie() {
    auto* button = control<BevelButton>(QStringLiteral("bbShowLogoFolieEdit"));
    button->deleteAllRows();
    if (sd && sd->logofolie) {
        button->setText(QStringLiteral("Bearbeiten ..."));
        button->addRow(QStringLiteral("Bearbeiten"));
        button->addSeparator();
        button->addRow(QStringLiteral("Auf Standard-Darstellung zurücksetzen ..."));
        button->addRow(QStringLiteral("Von Vorlage laden ..."));
        button->addRow(QStringLiteral("Löschen"));
    } else {
        button->setText(QStringLiteral("Keine"));
        button->addRow(QStringLiteral("Anlegen"));
        button->addSeparator();
        button->addRow(QStringLiteral("Von Vorlage laden ..."));
    }
    button->MenuValue = 1;
}

void cSEditPrefs::bbShowVorlEdit_Action() {
    auto* button = control<BevelButton>(QStringLiteral("bbShowVorlEdit"));
    const qint32 row = button->MenuValue;
    // Put back to the separator's row before anything else, so that this choice is not repeated by
    // a later action that picks no row.
    button->MenuValue = 1;
    if (!sd)
        return;
    if (row == 0) {
        editShowLayout();
    } else if (row == 2 && host() && host()->isShowPreparationWindow()) {
        if (confirmed(QStringLiteral("Wollen Sie die Vorlage für die Präsentation wirklich "
                                     "zurücksetzen?"),
                      QStringLiteral("Die Daten der Vorlage gehen verloren, dieser Schritt kann "
                                     "nicht rückgängig gemacht werden.")))
            TemplateChooser::current().getForShow(sd, *this, showWindow());
    }
}

void cSEditPrefs::bbShowLogoFolieEdit_Action() {
    auto* button = control<BevelButton>(QStringLiteral("bbShowLogoFolieEdit"));
    const qint32 row = button->MenuValue;
    button->MenuValue = 1;
    if (!sd)
        return;
    const QString title = QStringLiteral("Logofolie bearbeiten");
    if (!sd->logofolie) {
        if (row == 0) {
            // The new item gets an empty layout of its own, and without a template in the show it
            // starts with no objects. It is stored in the show and reported before the editor
            // opens, so the editor works on the instance the show already holds.
            auto logo = std::make_shared<cShowItem>();
            logo->name = QStringLiteral("Logofolie");
            logo->Layout = std::make_shared<cSVorlage>();
            if (sd->vorl)
                fillLogoFromTemplate(*logo, *sd->vorl);
            sd->logofolie = logo;
            aktuaValue(true, false, true);
            openLayoutEditor(logo, title);
        } else if (row == 2) {
            TemplateChooser::current().getLogofolie(sd, *this, showWindow());
        }
        // Runs after both ways of getting a logo. If the chooser has not set one by then, the
        // button is simply built again with the rows for creating one.
        aktuaLogoFolie();
        return;
    }
    switch (row) {
    case 0:
        openLayoutEditor(sd->logofolie, title);
        break;
    case 2:
        if (confirmed(QStringLiteral("Wollen Sie die Logofolie wirklich auf das Aussehen der "
                                     "aktuellen Standard-Darstellung zurücksetzen?"),
                      kDataLost)) {
            // The reset empties and refills the existing item instead of making a new one, so
            // whoever holds this logo keeps the same instance.
            cShowItem& logo = *sd->logofolie;
            // A logo rare read from a file may come without a layout of its own.
            if (!logo.Layout)
                logo.Layout = std::make_shared<cSVorlage>();
            // Runs from the last index down, because removing an object moves the later ones up
            // and a rising index would skip some. For objects 0 to 2 it removes 2, 1 and 0.
            for (qint32 i = logo.ubdObject(); i >= 0; --i)
                logo.removeObject(i);
            if (sd->vorl)
                fillLogoFromTemplate(logo, *sd->vorl);
            aktuaValue(true, false, true);
            openLayoutEditor(sd->logofolie, title);
        }
        break;
    case 3:
        if (confirmed(QStringLiteral("Wollen Sie die Logofolie wirklich überschreiben?"),
                      kDataLost))
            TemplateChooser::current().getLogofolie(sd, *this, showWindow());
        break;
    case 4:
        if (confirmed(QStringLiteral("Wollen Sie die Logofolie wirklich löschen"), kDataLost)) {
            sd->logofolie = nullptr;
            // Must come after the pointer is cleared, as the button's text and rows depend on
            // whether the show has a logo.
            aktuaLogoFolie();
            aktuaValue(true, false, true);
        }
        break;
    // The separator's row 1, the value set for no choice, ends here.
    default:
        break;
    }
}

// Null when the parent is missing or is a window of another kind; the template choosers above are
// given the result as it is.
ShowPreparationWindow* cSEditPrefs::showWindow() const {
    return dynamic_cast<ShowPreparationWindow*>(wparent.data());
}
