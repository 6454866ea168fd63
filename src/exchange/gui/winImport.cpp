/*
 * Runs a wizard that takes files from a folder one at a time and hands their texts to song
 * editors. importnext loads a file into item and fills the slide lists; from there the manual way
 * opens a new editor to drag texts into, while the automatic way guesses a type per line, lets the
 * user correct it and builds folie for an editor. The button slots switch the stacked pages by
 * index. The slots share item, editwin and files; begin has to supply the folder before the first
 * page's button is pressed.
 */
#include "exchange/gui/winImport.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWindow>

#include "exchange/ImportInbox.h"
#include "exchange/ImportSlideRules.h"
#include "exchange/ImportSongBuilder.h"
#include "exchange/cImportTypeGuess.h"
#include "exchange/myImportParser.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ConstantWindows.h"
#include "shell/gui/ConstantWindowsGui.h"
#include "song/cFolie.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"
#include "widgets/lxPopUpMenu.h"
#include "widgets/myListbox.h"

namespace {

const QStringList typeCaptions = {QStringLiteral("Strophentext"), QStringLiteral("Titel"),
                                  QStringLiteral("Bucheintrag"), QStringLiteral("Copyright"),
                                  QStringLiteral("Notiz, nicht verwenden")};

// The title's prefix before the file's name.
const QString titlePrefix = QStringLiteral("Importieren: ");

// The slide lists: a dragged row carries the text it stands for; keys reach the window first.
class SlideList final : public myListbox {
public:
    using myListbox::myListbox;
    std::function<QString(const QTreeWidgetItem*)> dragText;
    // Returning true consumes the key; false leaves it to the list's own handling.
    std::function<bool(int, const QString&)> keyDown;

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        // Without mime data the view starts no drag. This covers a selection of several rows as
        // well as a list whose text source was not set.
        if (items.size() != 1 || !dragText)
            return nullptr;
        auto* data = new QMimeData;
        data->setText(dragText(items.first()));
        return data;
    }
    // Plain text is the one format offered, which ordinary text fields accept as a drop.
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    void keyPressEvent(QKeyEvent* event) override {
        if (keyDown && keyDown(event->key(), event->text()))
            return;
        myListbox::keyPressEvent(event);
    }
};

// The typing list: a contextual click reaches the window before the list selects the row.
class TypeList final : public myListbox {
public:
    using myListbox::myListbox;
    // Gets the top-level row index, or -1 for a click beside the rows, and whether the click was
    // contextual.
    std::function<void(int, bool)> cellClick;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The callback runs before the base class selects the row, so a handler that needs the new
        // selection has to wait for it.
        if (cellClick) {
            QTreeWidgetItem* row = itemAt(event->position().toPoint());
            const bool context =
                event->button() == Qt::RightButton ||
                (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
            cellClick(row ? indexOfTopLevelItem(row) : -1, context);
        }
        myListbox::mousePressEvent(event);
    }
};

// The wizard's controls carry the 12 pixel font; its texts are shown as written, from the top.
const Controls::Options importFont{.pixelSize = 12};
const Controls::Options importLine{
    .align = Qt::AlignLeft | Qt::AlignTop, .plainText = true, .pixelSize = 12};
const Controls::Options importText{
    .align = Qt::AlignLeft | Qt::AlignTop, .wrap = true, .plainText = true, .pixelSize = 12};

// addLineRows marks its rows with kind 1; slide rows are never given a kind, so they fail the
// test, as does a null row.
bool isLineRow(const QTreeWidgetItem* row) {
    return row && row->data(0, winImport::kindRole).toString() == u"1";
}

} // namespace

winImport* winImport::instance() {
    return SingleWindow<winImport>::instance([] { return new winImport; });
}

winImport* winImport::existing() {
    return SingleWindow<winImport>::existing();
}

winImport::winImport()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A floating window of the program: above its song editors and the main window while the
    // program is in use (a tool window without a parent has nothing it is kept above), not
    // above other programs while the user works there.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // The flag is changed on the native window because setting it on the widget would
                // hide the window. There is no handle until the native window exists; until then
                // the constructor's flag holds.
                if (QWindow* w = windowHandle())
                    w->setFlag(Qt::WindowStaysOnTopHint, state == Qt::ApplicationActive);
            });
    setWindowTitle(QStringLiteral("Dateien importieren"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The sound is a replaceable function, called when a file cannot be taken or the current
    // editor holds up the next file.
    beep = [] { QApplication::beep(); };
    // The controls have to exist before the window is sized, since resizeEvent places them through
    // their pointers.
    buildControls();
    resize(452, 201);
    // Holds from construction, even before the window is visible, until closeEvent clears it.
    App().importing = true;
}

winImport::~winImport() {
    // After a normal close editwin is already null; this covers destruction without a close event,
    // when the editor is still linked.
    if (editwin)
        ImportWizardEditors::current().unlink(editwin);
    SingleWindow<winImport>::release(this);
}

void winImport::buildControls() {
    // Building the window does not show it. Unless something shows it sooner, it appears 1.5
    // seconds later through tishow_Action.
    tishow = new QTimer(this);
    tishow->setSingleShot(true);
    tishow->setInterval(1500);
    connect(tishow, &QTimer::timeout, this, [this] { tishow_Action(); });
    tishow->start();

    panel = new QStackedWidget(this);
    panel->setGeometry(0, 0, 452, 201);
    // The slots switch pages by number, so this order is fixed: 0 introduction, 1 notice before
    // quitting, 2 finished, 3 choice of slides and of the manual or automatic way, 4 typing of
    // lines, 5 note on the result, 6 working page beside the editor.
    QWidget* page[pages];
    // Taken by reference, so the loop fills the array itself; the stacked widget becomes the
    // parent of each page.
    for (QWidget*& p : page) {
        p = new QWidget;
        panel->addWidget(p);
    }

    StaticText1 = Controls::label(
        page[0],
        QStringLiteral(
            "Dateien importieren:\nEs wird sich nun für jede Folie das Fenster \"Lied "
            "bearbeiten\" öffnen. Sie können dann die Einträge per Hand eingeben oder per "
            "Drag&Drop sowohl Strophen oder einzelne Texte oder Ausschnitte aus Texten in das "
            "Fenster \"Lied bearbeiten\" ziehen. (Auf normale Textfelder aber auch auf Listen wie "
            "\"Titel\" etc.)\nWenn Sie mit einer Datei fertig sind, klicken Sie in weiter, um die "
            "nächste Folie anzeigen zu lassen."),
        QRect(10, 11, 428, 146), importText);
    PushButton1 = Controls::pushButton(page[0], QStringLiteral("Weiter"), QRect(369, 169, 69, 20),
                                       importFont);

    pbNextFile = Controls::pushButton(page[6], QStringLiteral("Nächste Datei"),
                                      QRect(336, 169, 102, 20), importFont);
    pbNeueFolie = Controls::pushButton(page[6], QStringLiteral("Neues Lied"),
                                       QRect(233, 169, 91, 20), importFont);
    // Hidden while an editor is open; editWinClosed brings it back.
    pbNeueFolie->setVisible(false);
    PushButton4 = Controls::pushButton(page[6], QStringLiteral("Beenden"), QRect(10, 169, 69, 20),
                                       importFont);

    StaticText2 = Controls::label(
        page[1],
        QStringLiteral("Wenn Sie den Vorgang jetzt beenden, wird das Fenster geschlossen.\nEs "
                       "wird jedoch bei jedem Programmstart oder bei jedem wechsel zu diesem "
                       "Programm wieder eingeblendet, solange bis Sie die Dateien importiert oder "
                       "aus dem Ordner \"Import\" entfernt haben."),
        QRect(15, 14, 423, 93), importText);
    PushButton5 = Controls::pushButton(page[1], QStringLiteral("Zurück"), QRect(369, 169, 69, 20),
                                       importFont);
    PushButton6 = Controls::pushButton(page[1], QStringLiteral("Beenden"), QRect(288, 169, 69, 20),
                                       importFont);

    auto* strophen = new SlideList(page[6]);
    lbStrophen = strophen;
    lbStrophen->setGeometry(15, 11, 205, 151);
    lbStrophen->setHeaderHidden(true);
    lbStrophen->setColumnCount(1);
    Controls::setPixelSize(lbStrophen, 12);
    lbStrophen->setSelectionMode(QAbstractItemView::SingleSelection);
    lbStrophen->setDragEnabled(true);
    // Rows can be dragged out but nothing can be dropped in, so the list stays in step with the
    // parsed file.
    lbStrophen->setDragDropMode(QAbstractItemView::DragOnly);
    // Dragging a slide row carries the text of the slide, dragging a line row just that line.
    strophen->dragText = [this](const QTreeWidgetItem* row) { return rowText(row); };

    eftext = Controls::textField(page[6], QRect(233, 11, 205, 151), importFont);

    StaticText3 = Controls::label(
        page[2], QStringLiteral("Das Importieren der Dateien ist jetzt abgeschlossen."),
        QRect(10, 11, 428, 20), importLine);
    PushButton2 = Controls::pushButton(page[2], QStringLiteral("Schließen"),
                                       QRect(354, 161, 84, 20), importFont);

    stStatus =
        Controls::label(page[6], QStringLiteral("Datei ./."), QRect(121, 169, 100, 20), importLine);

    chkSeiteGleichStrophe =
        new QCheckBox(QStringLiteral("Jede Seite in PowerPoint entspricht einer Strophe"), page[3]);
    chkSeiteGleichStrophe->setGeometry(14, 51, 373, 20);
    Controls::setPixelSize(chkSeiteGleichStrophe, 12);
    chkSeiteGleichStrophe->setChecked(true);
    pbAutomatik = Controls::pushButton(page[3], QStringLiteral("Automatik"),
                                       QRect(348, 169, 84, 20), importFont);
    pbManuell = Controls::pushButton(page[3], QStringLiteral("Manuell"), QRect(259, 168, 84, 20),
                                     importFont);
    StaticText4 =
        Controls::label(page[3],
                        QStringLiteral("Sie können Chorallumiant die Daten der Folie automatisch "
                                       "übernehmen lassen. Bitte wählen Sie dazu die folgenden "
                                       "Einstellungen:"),
                        QRect(15, 6, 423, 45), importText);

    StaticText5 = Controls::label(
        page[4], QStringLiteral("Folgende Texte wurden gefunden. Bitte wählen Sie deren Typ:"),
        QRect(10, 11, 422, 20), importLine);
    auto* types = new TypeList(page[4]);
    lbType = types;
    lbType->setGeometry(10, 33, 428, 95);
    Controls::setPixelSize(lbType, 12);
    lbType->setColumnCount(4);
    // Four columns but two headings: the other two are hidden and carry the line's type code and
    // its origin, written as slide#line.
    lbType->setHeaderLabels({QStringLiteral("Text"), QStringLiteral("Typ")});
    lbType->setColumnHidden(codeColumn, true);
    lbType->setColumnHidden(sourceColumn, true);
    // Integer arithmetic, multiplied first: 428 * 66 = 28248, and divided by 100 that gives 282
    // pixels for the text column. Starting with 66 / 100 would give 0.
    lbType->setColumnWidth(0, 428 * 66 / 100);
    lbType->setRootIsDecorated(false);
    lbType->setSelectionMode(QAbstractItemView::SingleSelection);
    types->cellClick = [this](int row, bool context) { lbType_CellClick(row, context); };
    pbType = Controls::pushButton(page[4], QStringLiteral("Weiter"), QRect(354, 169, 84, 20),
                                  importFont);
    stTypeText = Controls::label(page[4], QString(), QRect(10, 131, 278, 54), importText);
    Controls::setPixelSize(stTypeText, 10);
    pmType = new lxPopUpMenu(page[4]);
    pmType->setGeometry(294, 132, 144, 20);
    Controls::setPixelSize(pmType, 12);
    pmType->addItems(typeCaptions);
    pmType->setCurrentIndex(0);
    // Nothing is selected yet; the selection handler connected below enables it.
    pmType->setEnabled(false);

    auto* pre = new SlideList(page[3]);
    lbPre = pre;
    lbPre->setGeometry(15, 73, 203, 89);
    lbPre->setHeaderHidden(true);
    lbPre->setColumnCount(1);
    Controls::setPixelSize(lbPre, 12);
    lbPre->setSelectionMode(QAbstractItemView::SingleSelection);
    lbPre->setDragEnabled(true);
    lbPre->setDragDropMode(QAbstractItemView::DragOnly);
    pre->dragText = [this](const QTreeWidgetItem* row) { return rowText(row); };
    // Only this list gets a key handler; lbStrophen keeps the standard keys.
    pre->keyDown = [this](int key, const QString& text) { return lbPre_KeyDown(key, text); };
    efPre = Controls::textField(page[3], QRect(229, 73, 203, 89), importFont);

    StaticText6 = Controls::label(
        page[5],
        QStringLiteral("Die Texte wurden, soweit dies der Automatik möglich war, übernommen und "
                       "möglichst sinnvoll angeordnet.\n\nNach dem Bestätigen mit \"Weiter\" "
                       "können Sie allgemeinen Folieneinstellungen wählen.\nBitte konntrollieren "
                       "Sie die Strophen; Sie können per 'Drag and Drop' weitere Texte "
                       "hinzufügen. "),
        QRect(10, 13, 428, 125), importText);
    pbInfoWeiter = Controls::pushButton(page[5], QStringLiteral("Weiter"), QRect(354, 169, 84, 20),
                                        importFont);
    StaticText7 =
        Controls::label(page[3],
                        QStringLiteral("Für den Automatikbetrieb sollten Sie nichtbenutzte "
                                       "Folien / Texte deaktivieren!"),
                        QRect(15, 164, 238, 32), importText);
    Controls::setPixelSize(StaticText7, 9);

    cmType = new QMenu(this);
    for (const QString& caption : typeCaptions)
        cmType->addAction(caption);
    // Only the action's caption is passed on, so the menu text doubles as the lookup key into
    // typeCaptions.
    connect(cmType, &QMenu::triggered, this,
            [this](QAction* action) { cmType_Action(action->text()); });
    tiCMType = new QTimer(this);
    tiCMType->setSingleShot(true);
    tiCMType->setInterval(1);
    connect(tiCMType, &QTimer::timeout, this, [this] { tiCMType_Action(); });

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(pbNextFile, &QPushButton::clicked, this, [this] { pbNextFile_Action(); });
    connect(pbNeueFolie, &QPushButton::clicked, this, [this] { pbNeueFolie_Action(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(PushButton5, &QPushButton::clicked, this, [this] { PushButton5_Action(); });
    connect(PushButton6, &QPushButton::clicked, this, [this] { PushButton6_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(pbManuell, &QPushButton::clicked, this, [this] { pbManuell_Action(); });
    connect(pbAutomatik, &QPushButton::clicked, this, [this] { pbAutomatik_Action(); });
    connect(pbType, &QPushButton::clicked, this, [this] { pbType_Action(); });
    connect(pbInfoWeiter, &QPushButton::clicked, this, [this] { pbInfoWeiter_Action(); });
    connect(lbPre, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* row) { lbPre_ExpandRow(row); });
    connect(lbStrophen, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* row) { lbStrophen_ExpandRow(row); });
    // Line rows exist only while their slide row is expanded.
    for (QTreeWidget* list :
         {static_cast<QTreeWidget*>(lbPre), static_cast<QTreeWidget*>(lbStrophen)})
        connect(list, &QTreeWidget::itemCollapsed, this,
                [](QTreeWidgetItem* row) { qDeleteAll(row->takeChildren()); });
    // filling_ separates the user's clicks on check boxes from changes the code makes itself.
    // Without it, filling the list would write back through EnableText row by row.
    connect(lbPre, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (!filling_ && column == 0)
            lbPre_CellAction(row);
    });
    connect(lbPre, &QTreeWidget::itemSelectionChanged, this, [this] { lbPre_Change(); });
    connect(lbStrophen, &QTreeWidget::itemSelectionChanged, this, [this] { lbStrophen_Change(); });
    connect(lbType, &QTreeWidget::itemSelectionChanged, this, [this] {
        // pmType is enabled exactly while lbType has a selected row.
        pmType->setEnabled(!lbType->selectedItems().isEmpty());
        lbType_Change();
    });
    connect(pmType, &lxPopUpMenu::Change, this, [this] { pmType_Change(); });
}

const myImportParser& winImport::parsed() const {
    // With no file loaded, callers get a default parser and need no null test of their own. It is
    // static because a reference to it is returned.
    static const myImportParser none;
    return item ? *item : none;
}

// --- Window events

void winImport::closeEvent(QCloseEvent* event) {
    // The link to the editor is cut here and editwin cleared, so the destructor that follows
    // through delete-on-close finds nothing left to unlink.
    if (editwin)
        ImportWizardEditors::current().unlink(editwin);
    editwin = nullptr;
    App().importing = false;
    event->accept();
}

void winImport::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Covers a resize before buildControls has created the controls.
    if (!panel)
        return;
    const int w = width();
    const int h = height();
    panel->setGeometry(0, 0, w, h);
    // The controls bound to window edges keep their distances to those edges.
    lbPre->setGeometry(15, 73, 203, qMax(0, h - 112));
    // At the designed 452 by 201 these formulas return the values from buildControls: 452 - 116 =
    // 336, 452 - 219 = 233 and 201 - 32 = 169. A button moved there has to be moved here as well.
    pbNextFile->move(w - 116, h - 32);
    pbNeueFolie->move(w - 219, h - 32);
    PushButton4->move(10, h - 32);
    // The window may shrink to a height of 64. That leaves 64 - 50 = 14 here, but lbPre's 64 - 112
    // would be negative, hence the lower bound of 0.
    lbStrophen->setGeometry(lbStrophen->x(), 11, lbStrophen->width(), qMax(0, h - 50));
    eftext->setGeometry(eftext->x(), 11, eftext->width(), qMax(0, h - 50));
    // The window's own first sizing keeps the designed page 6.
    if (!event->oldSize().isValid())
        return;
    // List and text field share the width of page 6. At 643 wide each gets (643 - 43) / 2 = 300:
    // the list spans 15 to 315, the field 315 to 615, with 28 left at the right.
    const int half = qMax(0, (w - 43) / 2);
    lbStrophen->resize(half, lbStrophen->height());
    eftext->setGeometry(lbStrophen->x() + half, 11, half, eftext->height());
}

// --- Methods

void winImport::begin(const QString& folder) {
    // Only stores the folder; its files are looked up when PushButton1_Action runs.
    file = folder;
}

void winImport::importnext() {
    // The head of the list is the entry already dealt with, so a single entry means no file is
    // left and the closing page is shown.
    if (files.size() < 2) {
        panel->setCurrentIndex(2);
        return;
    }
    // Drops the previous entry. The file taken now stays at the head until the next call, even if
    // it cannot be opened.
    files.removeFirst();
    // The inbox deletes or moves the file as it takes it.
    const QString theFile = files.first();
    ++countFile;
    stStatus->setText(QStringLiteral("Datei %1 / %2").arg(countFile).arg(countFilesBegin));
    // pbInfoWeiter_Action cuts the file name back out of this title, so the title must stay
    // exactly prefix plus name.
    setWindowTitle(titlePrefix + QFileInfo(theFile).fileName());
    // On failure the page and the slide lists are left as they are; the user moves on with the
    // button for the next file on page 6.
    if (!ImportInbox::takeFile(theFile, item)) {
        beep();
        Constant::myMsgBox(ImportInbox::notOpenedNote(theFile));
    } else {
        fillSlideLists();
        panel->setCurrentIndex(3);
        // Selecting the first slide makes lbPre_Change show its text at once.
        if (lbPre->topLevelItemCount() > 0)
            lbPre->setCurrentItem(lbPre->topLevelItem(0));
    }
}

void winImport::fillSlideLists() {
    // Needs a loaded item, which is dereferenced below without a test; importnext calls this only
    // after takeFile has succeeded.
    lbPre->clear();
    lbStrophen->clear();
    lbStrophen->scrollToTop();
    lbPre->scrollToTop();
    // Runs before the rows are made, so the check marks below show the item as this call leaves
    // it.
    ImportSlideRules::uncheckunusedtext(*item);
    filling_ = true;
    for (qsizetype i = 0; i < item->slides.size(); ++i) {
        const QString n = QString::number(i);
        auto* pre = new QTreeWidgetItem(lbPre, {n});
        pre->setFlags(pre->flags() | Qt::ItemIsUserCheckable);
        pre->setCheckState(0, item->slidesenabled.value(i) ? Qt::Checked : Qt::Unchecked);
        // EnableText and rowText read this key. For a slide it is the zero-based index; line rows
        // get the slide's index and the line's index joined by #.
        pre->setData(0, keyRole, n);
        // Slide rows start without children, so the expand arrow has to be forced; addLineRows
        // supplies the lines once it is used.
        pre->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        auto* strophe = new QTreeWidgetItem(lbStrophen, {n});
        strophe->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    filling_ = false;
}

void winImport::newEditWin() {
    editwin = ImportWizardEditors::current().newEditor(this);
    pbNeueFolie->setVisible(false);
    placeBelow(editwin, 20);
}

void winImport::placeBelow(QObject* editor, int gap) {
    // A null editor, or one that is not a widget, leaves the window where it is, and so does an
    // empty screen list.
    const auto* w = qobject_cast<QWidget*>(editor);
    const QList<QRect> screens = Constant::screenBoundsOf(this);
    if (!w || screens.isEmpty())
        return;
    // The reference is the editor's frame, title bar included. The gap asked for is 20 in
    // newEditWin and 40 after the automatic way.
    move(ImportInbox::belowEditor(w->frameGeometry(), gap, screens.first()));
}

void winImport::setNeueFolieEnabled(bool enabled) {
    pbNeueFolie->setEnabled(enabled);
}

void winImport::setNextFileEnabled(bool enabled) {
    pbNextFile->setEnabled(enabled);
}

void winImport::editWinClosed(QObject*) {
    // The argument is ignored: whichever editor is reported, editwin is dropped, so
    // pbNextFile_Action and closeEvent no longer address a closed editor.
    pbNeueFolie->setVisible(true);
    pbNeueFolie->setEnabled(true);
    editwin = nullptr;
    // Only the vertical position may change; the horizontal one is kept.
    move(x(), ImportInbox::keptOnScreen(frameGeometry(), Constant::screenBoundsOf(this)));
}

QString winImport::rowText(const QTreeWidgetItem* row) const {
    if (!row)
        return QString();
    // A line row shows its own text in full. A slide row shows just a number, which is looked up
    // in the parsed file: in lbPre through the key, in lbStrophen through the label.
    if (isLineRow(row))
        return row->data(0, Qt::DisplayRole).toString();
    const QString number =
        row->treeWidget() == lbPre ? row->data(0, keyRole).toString() : row->text(0);
    return ImportSlideRules::getSlideText(parsed(), ImportSlideRules::integerValue(number));
}

void winImport::EnableText(QTreeWidgetItem* row) {
    if (!row || !item)
        return;
    // The kind tells a line key such as 2#1 from a slide key such as 2.
    ImportSlideRules::EnableText(*item, row->data(0, kindRole).toString(),
                                 row->data(0, keyRole).toString(),
                                 row->checkState(0) == Qt::Checked);
    // A click on a check box need not select its row; this does, and the selection change in turn
    // updates efPre.
    lbPre->setCurrentItem(row);
}

void winImport::aktuaPre() {
    for (int i = 0; i < lbType->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lbType->topLevelItem(i);
        // A code without a caption leaves the type cell as it was.
        if (const auto caption = ImportSlideRules::typeCaption(row->text(codeColumn)))
            row->setText(1, *caption);
    }
}

// --- Pages and navigation

void winImport::tishow_Action() {
    setVisible(true);
}

void winImport::PushButton1_Action() {
    // importnext moves on to page 2 or 3, so this page remains only when the first file cannot be
    // opened; its back button then leads to page 6.
    panel->setCurrentIndex(1);
    files.append(ImportInbox::importFiles(file));
    // The head entry is not counted, because importnext drops it before taking a file: four
    // entries give 3.
    countFilesBegin = qint32(files.size() - 1);
    importnext();
}

void winImport::pbNextFile_Action() {
    // A true result holds the wizard at the current file. The next one is taken only when the call
    // returns false or no editor is open.
    if (editwin && ImportWizardEditors::current().schliessenUndSichern(editwin)) {
        beep();
        return;
    }
    importnext();
}

void winImport::pbNeueFolie_Action() {
    // Back to the slide choice with the same file still loaded, so one file can yield several
    // songs.
    panel->setCurrentIndex(3);
}

void winImport::PushButton4_Action() {
    // Leads to the notice page first instead of closing at once.
    panel->setCurrentIndex(1);
}

// Page 6 offers every way on; page 0 would queue the folder's files a second time.
void winImport::PushButton5_Action() {
    panel->setCurrentIndex(6);
}

void winImport::PushButton6_Action() {
    // close() runs closeEvent, after which the window is deleted.
    close();
}

void winImport::PushButton2_Action() {
    close();
}

void winImport::pbManuell_Action() {
    panel->setCurrentIndex(6);
    newEditWin();
}

void winImport::pbInfoWeiter_Action() {
    // The file name is recovered from the window title: the prefix has 13 characters, so
    // "Importieren: Lied.ppt" yields "Lied.ppt". pbType_Action must have built folie before this
    // runs.
    editwin = ImportWizardEditors::current().importEditor(
        this, windowTitle().mid(titlePrefix.size()), folie);
    panel->setCurrentIndex(6);
    pbNeueFolie->setVisible(false);
    placeBelow(editwin, 40);
}

// --- Slide and line lists

void winImport::addLineRows(QTreeWidgetItem* slideRow, bool checkBoxes) {
    // checkBoxes also tells the two lists apart: rows of lbPre carry their number in the key, rows
    // of lbStrophen in the label.
    const QString number = checkBoxes ? slideRow->data(0, keyRole).toString() : slideRow->text(0);
    const qint32 s = ImportSlideRules::integerValue(number);
    const myImportParser& p = parsed();
    // An index outside the file adds nothing, and a row that already has its lines gets no
    // duplicates.
    if (s < 0 || s >= p.slides.size() || slideRow->childCount() > 0)
        return;
    const cPPTSlide& slide = p.slides[s];
    filling_ = true;
    for (qsizetype j = 0; j < slide.text.size(); ++j) {
        auto* row = new QTreeWidgetItem;
        // Display text as read; no eliding of line ends by the item.
        row->setData(0, Qt::DisplayRole, slide.text[j]);
        row->setData(0, kindRole, QStringLiteral("1"));
        if (checkBoxes) {
            row->setData(0, keyRole, number + u'#' + QString::number(j));
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            // The mark is read from the parsed file, since the earlier row and its mark were
            // deleted on collapse.
            row->setCheckState(0, slide.enabled.value(j) ? Qt::Checked : Qt::Unchecked);
        }
        slideRow->addChild(row);
    }
    filling_ = false;
}

void winImport::lbPre_ExpandRow(QTreeWidgetItem* row) {
    addLineRows(row, true);
}

void winImport::lbStrophen_ExpandRow(QTreeWidgetItem* row) {
    addLineRows(row, false);
}

void winImport::lbPre_CellAction(QTreeWidgetItem* row) {
    EnableText(row);
}

bool winImport::lbPre_KeyDown(int key, const QString& text) {
    // With no selected row these keys are still consumed, so the list does not act on them itself;
    // other keys go through to it.
    const bool ours = text == u"+" || text == u"-" || key == Qt::Key_Right || key == Qt::Key_Left ||
                      key == Qt::Key_Space;
    QTreeWidgetItem* row = lbPre->currentItem();
    if (!row || !row->isSelected())
        return ours;
    if (text == u"+" || key == Qt::Key_Right) {
        // Line rows have nothing below them to open, but the key counts as handled either way.
        if (!isLineRow(row))
            row->setExpanded(true);
        return true;
    }
    if (text == u"-" || key == Qt::Key_Left) {
        QTreeWidgetItem* slideRow = isLineRow(row) ? row->parent() : row;
        if (slideRow) {
            // The slide row has to become current before the collapse, because collapsing deletes
            // the line rows, the selected one among them. After that, row may no longer be used.
            lbPre->setCurrentItem(slideRow);
            slideRow->setExpanded(false);
        }
        return true;
    }
    if (key == Qt::Key_Space) {
        // The guard keeps the itemChanged handler from treating the same change as a click;
        // EnableText is called once, directly below.
        filling_ = true;
        row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        filling_ = false;
        EnableText(row);
        return true;
    }
    return false;
}

void winImport::lbPre_Change() {
    const QList<QTreeWidgetItem*> rows = lbPre->selectedItems();
    // Anything but exactly one selected row empties the text field.
    efPre->setPlainText(rows.size() == 1 ? rowText(rows.first()) : QString());
}

void winImport::lbStrophen_Change() {
    const QList<QTreeWidgetItem*> rows = lbStrophen->selectedItems();
    eftext->setPlainText(rows.size() == 1 ? rowText(rows.first()) : QString());
}

// --- Line typing

void winImport::pbAutomatik_Action() {
    cImportTypeGuess guess;
    lbType->clear();
    const myImportParser& p = parsed();
    // The rows come from the first enabled slide: disabled slides are skipped, and the break ends
    // the loop after one. With slides set to off, on, on, the list holds the lines of slide 1.
    for (qsizetype s = 0; s < p.slides.size() && s < p.slidesenabled.size(); ++s) {
        if (!p.slidesenabled[s])
            continue;
        const cPPTSlide& slide = p.slides[s];
        for (qsizetype j = 0; j < slide.text.size(); ++j) {
            if (!slide.enabled.value(j))
                continue;
            const qint32 t = guess.getType(slide.text[j]);
            auto* row = new QTreeWidgetItem(lbType);
            row->setData(0, Qt::DisplayRole, slide.text[j]);
            // A guess of 0 or 1 leaves the code blank, so a row starts with a stored code only
            // from 2 upwards.
            row->setText(codeColumn, t > 1 ? QString::number(t) : QString());
            row->setText(sourceColumn, QString::number(s) + u'#' + QString::number(j));
        }
        break;
    }
    aktuaPre();
    panel->setCurrentIndex(4);
    // With no line or a single one, the typing page is passed over at once and the song is built
    // from the guess.
    if (lbType->topLevelItemCount() < 2)
        pbType_Action();
}

void winImport::lbType_Change() {
    const QList<QTreeWidgetItem*> rows = lbType->selectedItems();
    if (rows.size() != 1) {
        stTypeText->clear();
        return;
    }
    const qint32 code = ImportSlideRules::integerValue(rows.first()->text(codeColumn));
    // Only a code that has an entry in the popup moves it; otherwise the popup keeps its last
    // value.
    if (code >= 0 && code < pmType->count())
        pmType->setCurrentIndex(code);
    // The label repeats the selected line in a wrapping field, as the list column may cut it off.
    stTypeText->setText(rows.first()->text(0));
}

void winImport::setTypeCode(const QString& code) {
    const QList<QTreeWidgetItem*> rows = lbType->selectedItems();
    // A type choice applies to exactly one selected row and is dropped otherwise.
    if (rows.size() != 1)
        return;
    // The hidden code is the stored value; aktuaPre then derives the visible caption from it.
    rows.first()->setText(codeColumn, code);
    aktuaPre();
}

void winImport::pmType_Change() {
    // An index of -1 means no entry and is not a type code.
    if (pmType->currentIndex() >= 0)
        setTypeCode(QString::number(pmType->currentIndex()));
}

void winImport::lbType_CellClick(int row, bool contextClick) {
    // The menu waits for the timer because the list selects the clicked row only after this call
    // returns. Opened at once, it could apply the choice to the row selected before.
    if (contextClick && row >= 0 && row < lbType->topLevelItemCount())
        tiCMType->start();
}

void winImport::tiCMType_Action() {
    cmType->popup(QCursor::pos());
}

void winImport::cmType_Action(const QString& caption) {
    try {
        // An unknown caption counts as a note.
        const qsizetype code = typeCaptions.indexOf(caption);
        setTypeCode(QString::number(code < 0 ? 4 : code));
    } catch (...) {
        Constant::myMsgBox(QStringLiteral("Fehler in winImport:cmType:Action"));
    }
}

void winImport::pbType_Action() {
    QList<ImportTypedLine> lines;
    // The rows are passed on in list order, notes and blank codes included; no line is filtered
    // out here.
    for (int i = 0; i < lbType->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lbType->topLevelItem(i);
        lines.append({row->data(0, Qt::DisplayRole).toString(), row->text(codeColumn),
                      row->text(sourceColumn)});
    }
    // Kept in a member because pbInfoWeiter_Action may run later, from the button on page 5.
    folie = ImportSongBuilder::build(parsed(), lines, chkSeiteGleichStrophe->isChecked());
    // The note on page 5 is shown once; from then on the editor opens directly.
    if (!InfoShown) {
        InfoShown = true;
        panel->setCurrentIndex(5);
    } else {
        pbInfoWeiter_Action();
    }
}
