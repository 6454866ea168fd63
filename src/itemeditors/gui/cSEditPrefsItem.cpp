// The show-item section of the item settings pane: name, preview mode, own layout and
// background, the empty rare at the end and the automatic advance.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStackedWidget>

#include "itemeditors/EditPrefsLayout.h"
#include "itemeditors/gui/BevelButton.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "shell/Constant.h"
#include "shell/UserDialogs.h"
#include "show/TemplateChooser.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "show/gui/cvBackSelect.h"
#include "slides/cSObject.h"
#include "widgets/lxPopUpMenu.h"

namespace {

// Explanation shared by the two menu rows that discard the item's own layout: the reset to the
// standard and the loading of a template.
const QString kLayoutLost = QStringLiteral(
    "Die Darstellungs-Einstellungen gehen verloren, dieser Schritt kann nicht rückgängig "
    "gemacht werden.");

// The index is part of the control's name and also the value kept in autoSwitchEnd, so
// radioName(2) gives "rbSiAutoSwitchEnd(2)", the button for the value 2.
QString radioName(int i) {
    return QStringLiteral("rbSiAutoSwitchEnd(%1)").arg(i);
}

} // namespace

// Only the result 0 of the dialog counts as consent and any other result means no, so callers
// change the item only after true.
bool cSEditPrefs::confirmed(const QString& question, const QString& explanation) {
    return defaultDialog(QStringLiteral(" "), QStringLiteral(" "), QString(), question, explanation,
                         1, false, 0, 1) == 0;
}

qint32 cSEditPrefs::autoSwitchMsecs(const QString& text) {
    // Read like the countdown's seconds: "2.5" and "2,5" are two and a half seconds, "1.000"
    // one second, and a number too large for the item's milliseconds is held at the largest.
    return EditPrefsLayout::secondsMsecs(text);
}

// Dividing by 1000.0 keeps the fraction, so 2500 becomes 2.5, written with the decimal sign of the
// default locale. Group separators are left out because the text is read back by autoSwitchMsecs:
// 1500000 must appear as "1500", since "1.500" would be read as one and a half seconds.
QString cSEditPrefs::autoSwitchText(qint32 msecs) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(msecs / 1000.0, 'g', QLocale::FloatingPointShortest);
}

// The handlers that write the item return early when no item is shown or while parsing is set.
// Filling the controls fires the same signals as the user's input, and without this check the
// values would be stored again and reported as edits.
void cSEditPrefs::connectShowItemSection() {
    auto* name = control<QLineEdit>(QStringLiteral("efSiName"));
    connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!si || parsing)
            return;
        // Stays true through the aktuaValue call below, so code reached from there can tell that
        // the change comes from the name field. The former value returns when the handler is left.
        const QScopedValueRollback<bool> typing(namingItem_, true);
        // Compared with regard to letter case, so a change of case alone is stored too.
        if (text != si->gibName()) {
            si->name = text;
            // A countdown's first object carries the item's name too, so both are written
            // together. The check for an empty list is needed because first() requires an element.
            if (si->getType() == cShowItem::CountdownKind && !si->objects.isEmpty())
                si->objects.first()->itemname = text;
        }
        aktuaValue(false, false, false);
    });
    auto* preview = control<lxPopUpMenu>(QStringLiteral("pmSiPreview"));
    connect(preview, &lxPopUpMenu::Change, this, [this, preview] {
        if (!si || parsing)
            return;
        const int row = preview->currentIndex();
        // Rows 0 and 1 are stored as they are, a higher row as -1. fillShowItemSection maps back
        // the other way: row 2 is stored as -1 and shown as row 2 again.
        si->vorschauanzeige = row > 1 ? -1 : row;
        si->aktuaChange();
        aktuaValue(true, false, false);
    });
    auto* noEmpty = control<QCheckBox>(QStringLiteral("chkSInoEmpty"));
    connect(noEmpty, &QCheckBox::toggled, this, [this](bool on) {
        if (!si || parsing)
            return;
        si->dontShowEmptyAtLast = on;
        si->aktuaChange();
        aktuaValue(false, false, false);
    });
    auto* activate = control<QCheckBox>(QStringLiteral("chkSiAutoswitchActivate"));
    connect(activate, &QCheckBox::toggled, this, [this](bool on) {
        // The dependent controls are switched before the check for parsing, so that they also
        // follow the box while the section is being filled.
        control<QWidget>(QStringLiteral("efSiAutoswitchSek"))->setEnabled(on);
        control<QWidget>(QStringLiteral("stSiAnimationEnd"))->setEnabled(on);
        for (int i = 0; i < 3; ++i)
            control<QWidget>(radioName(i))->setEnabled(on);
        if (!si || parsing)
            return;
        si->autoSwitchActivated = on;
        si->aktuaChange();
        aktuaValue(false, false, false);
    });
    connect(control<QLineEdit>(QStringLiteral("efSiAutoswitchSek")), &QLineEdit::textChanged, this,
            [this](const QString& text) {
                if (!si || parsing)
                    return;
                si->autoSwitchTime = autoSwitchMsecs(text);
                aktuaValue(false, false, false);
            });
    for (int i = 0; i < 3; ++i) {
        auto* radio = control<QRadioButton>(radioName(i));
        connect(radio, &QRadioButton::toggled, this, [this, i](bool on) {
            // Choosing another button fires toggled twice, once for the button going off and once
            // for the one going on. Only the latter stores its index, so one choice is reported
            // once.
            if (!si || parsing || !on)
                return;
            si->autoSwitchEnd = i;
            aktuaValue(false, false, false);
        });
    }
    connect(control<BevelButton>(QStringLiteral("bbVorlage")), &BevelButton::Action, this,
            [this] { bbVorlage_Action(); });
    auto* pages = control<QStackedWidget>(QStringLiteral("plShowItem"));
    connect(control<QPushButton>(QStringLiteral("pbSiAnimation")), &QPushButton::clicked, this,
            [pages] { pages->setCurrentIndex(1); });
    connect(control<QPushButton>(QStringLiteral("pbSiAnimationOK")), &QPushButton::clicked, this,
            [pages] { pages->setCurrentIndex(0); });
}

// Needs a shown item, as si is used without a check; the show and its layout may be missing, and
// the background control then gets no fallback. The setters fire the handlers from
// connectShowItemSection, which leave the item alone only while parsing is set.
void cSEditPrefs::fillShowItemSection() {
    control<cvBackSelect>(QStringLiteral("cvBackSelSI"))
        ->load(si->background, sd && sd->vorl ? sd->vorl->back : nullptr);
    control<QCheckBox>(QStringLiteral("chkSInoEmpty"))->setChecked(si->dontShowEmptyAtLast);
    auto* name = control<QLineEdit>(QStringLiteral("efSiName"));
    name->setText(si->gibName());
    // A name longer than the field is shown from its start, as it is read.
    name->setCursorPosition(0);
    auto* activate = control<QCheckBox>(QStringLiteral("chkSiAutoswitchActivate"));
    activate->setChecked(si->autoSwitchActivated);
    // The dependent controls follow the box also when its value did not change.
    emit activate->toggled(activate->isChecked());
    control<QLineEdit>(QStringLiteral("efSiAutoswitchSek"))
        ->setText(autoSwitchText(si->autoSwitchTime));
    for (int i = 0; i < 3; ++i) {
        auto* radio = control<QRadioButton>(radioName(i));
        // Exclusive buttons cannot all be off; outside 0..2 none is on.
        radio->setAutoExclusive(false);
        radio->setChecked(si->autoSwitchEnd == i);
    }
    // Exclusivity returns in a loop of its own, after all three states are set. Otherwise a button
    // that is already exclusive could interfere with the states still to be set.
    for (int i = 0; i < 3; ++i)
        control<QRadioButton>(radioName(i))->setAutoExclusive(true);
    control<lxPopUpMenu>(QStringLiteral("pmSiPreview"))
        ->setCurrentIndex(si->vorschauanzeige < 0 || si->vorschauanzeige > 1 ? 2
                                                                             : si->vorschauanzeige);
    aktuaSIVorlagePM();
}

// The separator counts as a row, so the numbers used by bbVorlage_Action are 0 for editing, 1 for
// the reset and 3 for loading. Adding or moving a row here means changing the numbers there.
// Without an item the menu stays empty.
void cSEditPrefs::aktuaSIVorlagePM() {
    auto* button = control<BevelButton>(QStringLiteral("bbVorlage"));
    button->deleteAllRows();
    if (!si)
        return;
    button->addRow(QStringLiteral("Bearbeiten ..."));
    button->addRow(QStringLiteral("Auf Standard setzen"));
    button->addSeparator();
    button->addRow(QStringLiteral("Vorlage laden..."));
    // Row 2 is the separator, which no branch of bbVorlage_Action handles, so the menu starts with
    // no command chosen.
    button->MenuValue = 2;
    button->setText(si->Layout ? QStringLiteral("Eigene") : QStringLiteral("Standard"));
}

void cSEditPrefs::bbVorlage_Action() {
    if (!si || parsing)
        return;
    const qint32 row = control<BevelButton>(QStringLiteral("bbVorlage"))->MenuValue;
    if (row == 0) {
        bool open = si->Layout != nullptr;
        if (!open && confirmed(QStringLiteral("Wollen Sie die Darstellung der Folien bearbeiten?"),
                               QStringLiteral("Danach werden die Einstellungen der "
                                              "Standard-Darstellung nicht mehr übernommen!"))) {
            // The item gets a copy of the show's layout, or a new one if the show has none, before
            // the editor opens. From here on the item has its own layout, which the reset below
            // can take away.
            si->Layout = sd && sd->vorl ? sd->vorl->copy() : std::make_shared<cSVorlage>();
            open = true;
        }
        if (open)
            openLayoutEditor(si, QStringLiteral("Folien-Darstellung bearbeiten"));
    } else if (row == 1) {
        if (si->Layout &&
            confirmed(QStringLiteral("Wollen Sie die Darstellung für die Folie wirklich auf den "
                                     "Standard zurücksetzen?"),
                      kLayoutLost)) {
            // The background goes together with the layout. Its control still holds the old one
            // and is therefore loaded again with none, leaving the show's background as the
            // fallback.
            si->Layout = nullptr;
            si->background = nullptr;
            control<cvBackSelect>(QStringLiteral("cvBackSelSI"))
                ->load(nullptr, sd && sd->vorl ? sd->vorl->back : nullptr);
            si->updatedStyle();
        }
    } else if (row == 3) {
        if (confirmed(QStringLiteral("Wollen Sie die Darstellungs für die Folie wirklich "
                                     "zurücksetzen?"),
                      kLayoutLost))
            TemplateChooser::current().getForShowItem(si, *this, wparent.data());
    }
    // Rebuilding the menu updates the text to "Eigene" or "Standard" according to the layout and
    // sets MenuValue back to the separator.
    aktuaSIVorlagePM();
    aktuaValue(true, false, false);
}
