/*
 * Builds the preferences window with its three tabs and ties its controls to the global settings
 * in prefs. The constructor creates one page after another, and each build method first loads the
 * settings into its controls and connects most handlers afterwards. The flag isinit separates
 * loading from editing: appPrefs sets it once the window is shown, and until then the handlers
 * store nothing. From then on a change goes into the setting at once, in memory, while
 * prefs::save() runs when the window is closed. There is no cancel path that restores earlier
 * values.
 */
#include "prefs/gui/winPref.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>

#include "library/LibraryFolders.h"
#include "prefs/prefs.h"
#include "shell/UserDialogs.h"
#include "shell/gui/AppShell.h"
#include "shell/gui/ConstantWindowsGui.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"

// Values below 3 show the group "Präsentationsfenster" on the second tab; with 3 its controls are
// created and bound but stay hidden.
int winPref::buildStage = 3;

namespace {

// Control positions are given in window pixels; the tab pages start below the tab bar.
constexpr int kPageLeft = 17 + 2;
// The first numbers of both sums, 17 and 5, are the position of TabPanel1 in the window. Moving
// the tab panel means changing them too, or every placed control shifts on its page.
constexpr int kPageTop = 5 + 27;

// The check boxes and headings carry the 12 pixel font; a label before a control stands right.
const Controls::Options prefsBoxLook{.pixelSize = 12};
const Controls::Options prefsLabelBefore{.align = Qt::AlignRight | Qt::AlignVCenter};

// Names the control, converts its window position into a page position and returns it, so creation
// and placing fit into one expression. With the offsets 19 and 32, a control given at 36, 43 lands
// at 17, 11 on its page.
template <typename W> W* place(W* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left - kPageLeft, top - kPageTop, width, height);
    return w;
}

// A line thinner than three pixels is widened around its place: top 309 with height 1 becomes top
// 308 with height 3, so its middle row stays at 309.
QFrame* separator(QWidget* page, const char* name, int left, int top, int width, int height) {
    // A sunken line needs three pixels to show.
    auto* f = height < 3 ? place(new QFrame(page), name, left, top - 1, width, 3)
                         : place(new QFrame(page), name, left, top, width, height);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace

winPref* winPref::instance() {
    return SingleWindow<winPref>::instance([] { return new winPref; });
}

void appPrefs() {
    winPref* w = winPref::instance();
    w->show();
    w->raise();
    w->activateWindow();
    // Set last, after the constructor has filled the controls. Setting it earlier would let the
    // loading itself write to the settings, for instance a slider's clamped value.
    w->isinit = true;
}

winPref::winPref(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("winPref"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Voreinstellungen"));
    setFixedSize(535, 379);

    // Both actions look up the shell when they are called and not here, so the window can be built
    // without one; with no shell they do nothing. They are replaceable members, which is why the
    // callers test them before the call.
    quitProgram = [] {
        if (AppShell* shell = AppShell::current())
            shell->requestQuit();
    };
    switchRemotes = [](bool on) {
        if (AppShell* shell = AppShell::current())
            (on ? shell->services().startRemotes : shell->services().stopRemotes)();
    };

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->setGeometry(17, 5, 503, 354);
    QFont tabFont = TabPanel1->font();
    tabFont.setPixelSize(12);
    TabPanel1->setFont(tabFont);
    const QString tabs[] = {QStringLiteral("Allgemein"), QStringLiteral("Präsentationen"),
                            QStringLiteral("Bibliothek")};
    for (const QString& caption : tabs)
        TabPanel1->addTab(new QWidget, caption);
    // The page numbers follow the order of the captions above. A new tab in between shifts them,
    // and each build method would fill the wrong page.
    buildAllgemein(TabPanel1->widget(0));
    buildPraesentationen(TabPanel1->widget(1));
    buildBibliothek(TabPanel1->widget(2));
    TabPanel1->setCurrentIndex(0);

    Constant::centerWindowOnMainScreen(this);
}

void winPref::buildAllgemein(QWidget* page) {
    chkMainInsertByDoubleClick =
        place(Controls::checkBox(
                  page,
                  QStringLiteral(
                      "Doppelklick auf Lied in der Liederliste fügt diese in Präsentation ein"),
                  {}, prefsBoxLook),
              "chkMainInsertByDoubleClick", 36, 43, 469, 20);
    stMainInsertByDoubleClick =
        place(Controls::label(page, QStringLiteral("Wenn keine Präsentation geöffnet ist:"), {},
                              {.wrap = true, .pixelSize = 12}),
              "stMainInsertByDoubleClick", 68, 67, 448, 20);
    rbMainInsertByDoubleClick0 = place(new QRadioButton(QStringLiteral("Lied bearbeiten"), page),
                                       "rbMainInsertByDoubleClick0", 87, 84, 279, 20);
    rbMainInsertByDoubleClick1 =
        place(new QRadioButton(QStringLiteral("Neue Präsentation erstellen"), page),
              "rbMainInsertByDoubleClick1", 87, 106, 279, 20);
    rbMainInsertByDoubleClick = new QButtonGroup(this);
    rbMainInsertByDoubleClick->addButton(rbMainInsertByDoubleClick0, 0);
    rbMainInsertByDoubleClick->addButton(rbMainInsertByDoubleClick1, 1);
    PushButton1 = place(new QPushButton(QStringLiteral("Zurücksetzen"), page), "PushButton1", 357,
                        141, 109, 20);
    chkWinRemeberSizes =
        place(Controls::checkBox(page, QStringLiteral("Fensterpositionen- und größen merken"), {},
                                 prefsBoxLook),
              "chkWinRemeberSizes", 36, 142, 302, 20);
    place(
        Controls::label(page, QStringLiteral("Sicherheitsabfragen einblenden:"), {}, prefsBoxLook),
        "winSTtitel1", 36, 174, 196, 20);
    separator(page, "winSep2", 231, 185, 274, 3);
    chkDialogShowItemDelete =
        place(Controls::checkBox(page, QStringLiteral("ShowItem löschen"), {}, prefsBoxLook),
              "chkDialogShowItemDelete", 57, 193, 422, 20);
    chkDialogShowBeenden =
        place(Controls::checkBox(page, QStringLiteral("Präsentation beenden"), {}, prefsBoxLook),
              "chkDialogShowBeenden", 57, 215, 422, 20);
    chkUseAppleRemote =
        place(Controls::checkBox(page, QStringLiteral("AppleRemote verwenden"), {}, prefsBoxLook),
              "chkUseAppleRemote", 36, 247, 469, 20);

    // Opening: the settings into the controls; the handlers write back only once isinit.
    chkMainInsertByDoubleClick->setChecked(prefs::mainInsertByDoubleClick);
    // Called directly because the toggled handler is not connected yet, and would return early
    // before isinit anyway. Without this the radio buttons would stay enabled when the box starts
    // unchecked.
    chkMainInsertByDoubleClick_Enable(prefs::mainInsertByDoubleClick);
    (prefs::mainInsertbyDoubleClickCreateShow ? rbMainInsertByDoubleClick1
                                              : rbMainInsertByDoubleClick0)
        ->setChecked(true);
    chkWinRemeberSizes->setChecked(prefs::fensterpositionenMerken);
    chkDialogShowItemDelete->setChecked(prefs::dialogShowItemDelete);
    chkDialogShowBeenden->setChecked(prefs::dialogShowBeenden);
    chkUseAppleRemote->setVisible(true);
    chkUseAppleRemote->setChecked(prefs::AppleRemoteUse);

    connect(chkMainInsertByDoubleClick, &QCheckBox::toggled, this, [this](bool on) {
        if (!isinit)
            return;
        prefs::mainInsertByDoubleClick = on;
        chkMainInsertByDoubleClick_Enable(on);
    });
    // One handler serves both buttons: the group is exclusive, so the state of the second button
    // alone tells the choice. idClicked comes from clicks and not from setChecked.
    connect(rbMainInsertByDoubleClick, &QButtonGroup::idClicked, this, [this](int) {
        if (isinit)
            prefs::mainInsertbyDoubleClickCreateShow = rbMainInsertByDoubleClick1->isChecked();
    });
    connect(PushButton1, &QPushButton::clicked, this, [] { prefs::setWindowPosDefaults(); });
    bindCheck(chkWinRemeberSizes, prefs::fensterpositionenMerken);
    bindCheck(chkDialogShowItemDelete, prefs::dialogShowItemDelete);
    bindCheck(chkDialogShowBeenden, prefs::dialogShowBeenden);
    // Not bound with bindCheck, because a change here must also start or stop the remotes, not
    // just store the value.
    connect(chkUseAppleRemote, &QCheckBox::toggled, this,
            [this](bool on) { chkUseAppleRemote_Action(on); });
}

void winPref::buildPraesentationen(QWidget* page) {
    chkVorlagenShow =
        place(Controls::checkBox(
                  page, QStringLiteral("Vorlagenauswahl bei neuen Präsentationen nicht zeigen"), {},
                  prefsBoxLook),
              "chkVorlagenShow", 36, 44, 473, 20);
    chkShowHideVorbWin = place(
        Controls::checkBox(
            page,
            QStringLiteral("Präsentation-Vorbereiten-Fenster während der Präsentation ausblenden"),
            {}, prefsBoxLook),
        "chkShowHideVorbWin", 36, 67, 473, 20);
    place(Controls::label(page, QStringLiteral("Präsentationsbildschirm:"), {}, prefsLabelBefore),
          "StaticText18", 36, 99, 182, 20);
    pmShowScreen = place(Controls::comboBox(page, {QStringLiteral("Nachfragen")}, {}),
                         "pmShowScreen", 226, 98, 213, 20);
    place(Controls::label(page, QStringLiteral("Leere Folien:"), {}, prefsLabelBefore),
          "StaticText17", 36, 130, 182, 20);
    pmShowLeer =
        place(Controls::comboBox(page,
                                 {QStringLiteral("Vorlage, aber ohne Inhalt"),
                                  QStringLiteral("Schwarze Folie"), QStringLiteral("Logofolie")},
                                 {}),
              "pmShowLeer", 226, 129, 213, 20);
    place(Controls::label(page, QStringLiteral("Steuerungs-Vorschau:"), {}, prefsLabelBefore),
          "StaticText19", 36, 162, 182, 20);
    pmShowSteuerungsVorschauTyp = place(
        Controls::comboBox(page, {QStringLiteral("Live-Bild"), QStringLiteral("Vorschaubild")}, {}),
        "pmShowSteuerungsVorschauTyp", 226, 161, 213, 20);
    place(Controls::label(page, QStringLiteral("Automatische Schriftgröße"), {}), "StaticText13",
          36, 198, 182, 20);

    // One row of the table for the three text-size sliders. The first two fields are references to
    // the window's member pointers, so the loop below fills the members themselves. Getter and
    // setter are functions because these settings notify the style observers on assignment.
    struct SliderRow {
        QSlider*& slider;
        QLabel*& value;
        const char* name;
        const char* valueName;
        const char* caption;
        int top, minimum, maximum, pageStep;
        const char* unit;
        qint32 (*get)();
        void (*set)(qint32);
    };
    const SliderRow rows[] = {
        {slPresVerkleiner, stPresVerkleinerWert, "slPresVerkleiner", "stPresVerkleinerWert",
         "Maximale Verkleinerung:", 219, 0, 75, 10, " %", prefs::Vorlage_Show_MaxVerkleinerung,
         prefs::setVorlage_Show_MaxVerkleinerung},
        {slPresVergroesser, stPresVergroesserWert, "slPresVergroesser", "stPresVergroesserWert",
         "Maximale Vergrößerung:", 245, 0, 75, 10, " %", prefs::Vorlage_Show_MaxVergroesserung,
         prefs::setVorlage_Show_MaxVergroesserung},
        {slPresSchrittweite, stPresSchrittweiteWert, "slPresSchrittweite", "stPresSchrittweiteWert",
         "Schrittweite:", 271, 1, 20, 5, " pt", prefs::Vorlage_Show_FontStep,
         prefs::setVorlage_Show_FontStep},
    };
    // Continues the label names, so the three captions become StaticText14, StaticText15 and
    // StaticText16.
    int number = 14;
    for (const SliderRow& r : rows) {
        place(Controls::label(page, QString::fromUtf8(r.caption), {}, prefsLabelBefore),
              QStringLiteral("StaticText%1").arg(number++).toLatin1().constData(), 55, r.top, 182,
              20);
        r.slider = place(new QSlider(Qt::Horizontal, page), r.name, 249, r.top + 4, 135, 16);
        r.slider->setRange(r.minimum, r.maximum);
        r.slider->setSingleStep(1);
        r.slider->setPageStep(r.pageStep);
        // Every call of a setter notifies all registered style receivers, so a drag of the thumb
        // costs one notice at its end instead of one for each step passed.
        r.slider->setTracking(false); // reports its value when the thumb is let go
        r.value = place(Controls::label(page, QString(), {}), r.valueName, 396, r.top, 100, 20);
        // The handler outlives this function, while the table and its rows end with it. So the
        // label pointer, the unit and the setter are copied into locals and captured by value.
        QLabel* value = r.value;
        const QString unit = QString::fromLatin1(r.unit);
        const auto set = r.set;
        connect(r.slider, &QSlider::valueChanged, this, [this, value, unit, set](int v) {
            value->setText(QString::number(v) + unit);
            if (isinit)
                set(v);
        });
        // The slider clamps to its range: a stored step of 0 shows as 1, a stored enlargement of
        // 90 as 75. The handler is already connected here, but isinit is still false, so the
        // setting keeps its stored value.
        r.slider->setValue(r.get());
        // Needed because setValue sends no signal when the value does not change. A stored step of
        // 0 is clamped to 1, where setRange had already put the slider, and the label would stay
        // empty without this line.
        value->setText(QString::number(r.slider->value()) + unit);
    }

    stPraesFenster = place(Controls::label(page, QStringLiteral("Präsentationsfenster"), {}),
                           "stPräsFenster", 36, 296, 182, 20);
    winSepPraesFenst = separator(page, "winSepPräsFenst", 173, 309, 336, 1);
    chkForceDualScreen =
        place(Controls::checkBox(page, QStringLiteral("Immer die Präsentationssteuerung zeigen"),
                                 {}, prefsBoxLook),
              "chkForceDualScreen", 36, 314, 473, 20);
    const bool beforeRelease = buildStage < 3;
    stPraesFenster->setVisible(beforeRelease);
    winSepPraesFenst->setVisible(beforeRelease);
    chkForceDualScreen->setVisible(beforeRelease);

    chkVorlagenShow->setChecked(prefs::Vorlage_Show_Use);
    chkShowHideVorbWin->setChecked(prefs::showHideVorbWinWhilePresenting);
    chkForceDualScreen->setChecked(prefs::forcedualview);
    // Fills the screen list and selects the stored screen. It has to come before the handlers are
    // bound only in spirit, since activated reports choices of the user and not changes made by
    // code.
    pmShowScreen_Open();
    // A stored value outside the rows shows the first row; nothing is written back.
    const auto select = [](QComboBox* box, int row) {
        box->setCurrentIndex(row >= 0 && row < box->count() ? row : 0);
    };
    select(pmShowLeer, prefs::Show_LeereFolie);
    select(pmShowSteuerungsVorschauTyp, prefs::Show_Steuerung_Vorschautyp);

    bindCheck(chkVorlagenShow, prefs::Vorlage_Show_Use);
    bindCheck(chkShowHideVorbWin, prefs::showHideVorbWinWhilePresenting);
    bindCheck(chkForceDualScreen, prefs::forcedualview);
    // Stores the chosen row plus the offset. The setting is captured by reference, so it must
    // outlive the window, as the global settings passed below do. Because activated also fires
    // when the current row is picked again, choosing the first row replaces a stored value that
    // had no row.
    const auto bindRow = [this](QComboBox* box, qint32& setting, int offset) {
        connect(box, &QComboBox::activated, this, [this, &setting, offset](int row) {
            if (isinit)
                setting = row + offset;
        });
    };
    // Row 0 asks for the screen and is stored as -1; row 1 is the first screen, stored as 0, and
    // row 2 is stored as 1.
    bindRow(pmShowScreen, prefs::showStdScreen, -1);
    bindRow(pmShowLeer, prefs::Show_LeereFolie, 0);
    bindRow(pmShowSteuerungsVorschauTyp, prefs::Show_Steuerung_Vorschautyp, 0);
}

void winPref::buildBibliothek(QWidget* page) {
    stBib = place(Controls::label(page,
                                  QStringLiteral("Die Bibliothek befindet sich im Ordner \"") +
                                      QDir::toNativeSeparators(Library::getLibraryRoot()) +
                                      QLatin1Char('"'),
                                  {}, {.wrap = true, .pixelSize = 11}),
                  "stBib", 27, 46, 482, 33);
    pbBibNewSelect = place(new QPushButton(QStringLiteral("Anderen Ordner wählen"), page),
                           "pbBibNewSelect", 330, 84, 179, 20);
    chkRareWarnNewTags1 =
        place(Controls::checkBox(
                  page, QStringLiteral("Auf Dateien von neueren Versionen des Programms hinweisen"),
                  {}, prefsBoxLook),
              "chkRareWarnNewTags1", 27, 136, 422, 20);
    // The box is worded the other way round from the setting: checked means that hints are shown,
    // so the value is negated here and again in the handler.
    chkRareWarnNewTags1->setChecked(!prefs::dontWarnOnNewRareFeatureErrors);
    connect(chkRareWarnNewTags1, &QCheckBox::toggled, this, [this](bool on) {
        if (isinit)
            prefs::dontWarnOnNewRareFeatureErrors = !on;
    });
    connect(pbBibNewSelect, &QPushButton::clicked, this, [this] { pbBibNewSelect_Action(); });
}

// Expects a setting that lives longer than the window, since the handler keeps a reference to it.
// The box must be given its starting state separately; this only carries changes from the box to
// the setting.
void winPref::bindCheck(QCheckBox* box, bool& setting) {
    connect(box, &QCheckBox::toggled, this, [this, &setting](bool on) {
        if (isinit)
            setting = on;
    });
}

void winPref::pmShowScreen_Open() {
    pmShowScreen->clear();
    pmShowScreen->addItem(QStringLiteral("Nachfragen"));
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QSize size = screens[i]->size();
        // The caption counts from 1 while the setting counts from 0, so the screen with index 0
        // appears as "Bildschirm 1" with its width and height.
        pmShowScreen->addItem(
            QStringLiteral("Bildschirm %1: %2x%3").arg(i + 1).arg(size.width()).arg(size.height()));
    }
    const qint32 s = prefs::showStdScreen;
    // The inverse of the offset -1 used when storing. With two screens the list has three rows: a
    // stored 1 selects row 2, while a stored 2, a screen no longer there, falls back to row 0. The
    // setting itself stays as it was.
    pmShowScreen->setCurrentIndex(s >= -1 && s + 1 < pmShowScreen->count() ? s + 1 : 0);
}

void winPref::chkMainInsertByDoubleClick_Enable(bool on) {
    rbMainInsertByDoubleClick0->setEnabled(on);
    rbMainInsertByDoubleClick1->setEnabled(on);
    stMainInsertByDoubleClick->setEnabled(on);
}

void winPref::chkUseAppleRemote_Action(bool checked) {
    if (!isinit)
        return;
    // Stored before the switch, so code run by switchRemotes already finds the new value in the
    // setting.
    prefs::AppleRemoteUse = checked;
    if (switchRemotes)
        switchRemotes(checked);
}

void winPref::pbBibNewSelect_Action() {
    const int answer = defaultDialog(
        QStringLiteral("OK && Beenden"), QStringLiteral(" "), QString(),
        QStringLiteral("Sie können einen nahezu beliebigen anderen Ordner wählen, in dem die "
                       "Bibliothek abgespeichert wird. Dazu müssen Sie chorallumiant neu starten."),
        QStringLiteral("Beachten Sie, dass sie chorallumiant von Hand neu starten müssen."), 0,
        false, 0, 1);
    // Any answer other than 0 leaves everything as it was. No folder is chosen here: the current
    // one is merely kept out of the file, and the program is ended.
    if (answer != 0)
        return;
    // Without a library folder in the file written at the end, the next start asks for one.
    prefs::LibraryRootDontSave = true;
    // The flag has to be set before this call, because the settings may be written while the
    // program quits, and writePrefsXml looks at it then.
    if (quitProgram)
        quitProgram();
}

// Changes made in the window are already in the settings, so closing has only to save them. The
// window deletes itself on close, and release takes it out of the single-window registry before
// that happens.
void winPref::closeEvent(QCloseEvent* event) {
    prefs::save();
    event->accept();
    // The window is deleted later; the next menu item already gets a new one that reads the
    // settings afresh.
    SingleWindow<winPref>::release(this);
}
