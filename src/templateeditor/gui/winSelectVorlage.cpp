/*
 * Builds the template chooser, presets its controls and collects them again for TemplateChoice
 * when OK is pressed. The constructor fills the font menu and the template list before Open()
 * applies the presets, since these are row numbers in both. An entry method then stores target and
 * mode in `choice`; a new show also needs ShowModal(), because showOver() leaves its chooser
 * hidden. File picks reach `choice` at once, the other controls only through takeControls(). OK,
 * Cancel and Escape all end in reject(), where closing_ decides whether a new show's chooser may
 * go.
 */
#include "templateeditor/gui/winSelectVorlage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <exception>

#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/FileChooser.h"
#include "shell/FileTypes.h"
#include "shell/ProjectPictures.h"
#include "shell/gui/ConstantWindowsGui.h"
#include "show/TemplateChooser.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"
#include "widgets/cButtonCanvas.h"

namespace {

// Gives null both without a window and when its window object is no QWidget; showOver() accepts
// null as "no parent".
QWidget* widgetOf(ShowPreparationWindow* window) {
    return window ? qobject_cast<QWidget*>(window->windowObject()) : nullptr;
}

using Picture = QImage& (*)();

} // namespace

winSelectVorlage* winSelectVorlage::instance() {
    // The constructor is private, so the creating lambda has to stand inside a member function.
    return SingleWindow<winSelectVorlage>::instance([] { return new winSelectVorlage; });
}

winSelectVorlage* winSelectVorlage::existing() {
    return SingleWindow<winSelectVorlage>::existing();
}

winSelectVorlage::winSelectVorlage() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winSelectVorlage"));
    setWindowTitle(QStringLiteral("Vorlage auswählen"));
    setFixedSize(431, 384);
    // The chooser is mostly opened with show(), which does not block by itself; the modality set
    // here keeps the other windows from taking input meanwhile.
    setWindowModality(Qt::ApplicationModal);

    // The captions stand right, before their controls.
    const Controls::Options caption{.align = Qt::AlignRight | Qt::AlignVCenter};
    StaticText1 = Controls::label(this, QStringLiteral("Wählen Sie ein Vorlagenlayout aus:"),
                                  {20, 14, 402, 20});

    // The pages hold no controls of their own: the controls stand on the window at their
    // places and the tab shows those of its page.
    Panel = new QTabWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setGeometry(20, 39, 391, 255);
    Panel->addTab(new QWidget, QStringLiteral("Standard"));
    Panel->addTab(new QWidget, QStringLiteral("Eigene"));

    QList<QWidget*> standard;
    QList<QWidget*> own;

    // The four arrays run in parallel and need one entry for each kind. Index i stands for kind i
    // + 1: i = 2 builds cSel_tic at x = 219, and its action selects kind 3.
    const Picture pictures[] = {p_vorl_i, p_vorl_ic, p_vorl_tic, p_vorl_tbic};
    const int lefts[] = {37, 129, 219, 313};
    cButtonCanvas** buttons[] = {&csel_i, &cSel_ic, &cSel_tic, &cSel_tbic};
    const char* names[] = {"csel_i", "cSel_ic", "cSel_tic", "cSel_tbic"};
    for (int i = 0; i < TemplateChoice::kindCount; ++i) {
        auto* b = new cButtonCanvas(this);
        b->setObjectName(QLatin1String(names[i]));
        b->setGeometry(lefts[i], 80, 80, 65);
        b->setToolTip(TemplateChoice::helpTag(i + 1));
        // The icon is created later, on initIcon, so the lambda captures a copy of the function
        // pointer and not the loop's local array.
        const Picture picture = pictures[i];
        connect(b, &cButtonCanvas::initIcon, b, [b, picture] {
            b->createIcons(picture(), p_vorlbuttonmask());
            b->sticky = true;
        });
        connect(b, &cButtonCanvas::action, this, [this, i] { selectKind(i + 1); });
        *buttons[i] = b;
        standard << b;
    }

    stInfo = Controls::label(this, QStringLiteral("Info"), {37, 149, 356, 29});
    stInfo->setObjectName(QStringLiteral("stInfo"));
    stInfo->setWordWrap(true);
    stInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText2 = Controls::label(this, QStringLiteral("Schriftart:"), {29, 183, 88, 20}, caption);
    pmFont = new QComboBox(this);
    pmFont->setObjectName(QStringLiteral("pmFont"));
    pmFont->setGeometry(129, 183, 170, 20);
    StaticText4 =
        Controls::label(this, QStringLiteral("Schriftgröße:"), {29, 210, 88, 20}, caption);
    pmFontSize = new QComboBox(this);
    pmFontSize->setObjectName(QStringLiteral("pmFontSize"));
    pmFontSize->setGeometry(129, 210, 170, 20);
    pmFontSize->addItems(TemplateChoice::fontSizes());
    pmFontSize->setCurrentIndex(TemplateChoice::defaultSizeRow);
    // The toggled signal is connected only further down, after the box is checked, so the size
    // menu has to be disabled here by hand to match "Auto".
    pmFontSize->setEnabled(false);
    chkAutoSize = new QCheckBox(QStringLiteral("Auto"), this);
    chkAutoSize->setObjectName(QStringLiteral("chkAutoSize"));
    chkAutoSize->setGeometry(313, 209, 80, 20);
    chkAutoSize->setChecked(true);
    connect(chkAutoSize, &QCheckBox::toggled, this, &winSelectVorlage::chkAutoSize_Action);
    StaticText5 = Controls::label(this, QStringLiteral("Rahmen:"), {29, 237, 88, 20}, caption);
    pmFontOutline = new QComboBox(this);
    pmFontOutline->setObjectName(QStringLiteral("pmFontOutline"));
    pmFontOutline->setGeometry(129, 237, 170, 20);
    pmFontOutline->addItems(TemplateChoice::outlines());
    chkVorschau = new QCheckBox(QStringLiteral("Vorschau auf nächste Strophe zeigen"), this);
    chkVorschau->setObjectName(QStringLiteral("chkVorschau"));
    chkVorschau->setGeometry(129, 264, 274, 20);
    standard << stInfo << StaticText2 << pmFont << StaticText4 << pmFontSize << chkAutoSize
             << StaticText5 << pmFontOutline << chkVorschau;

    lbVorlagen = new QTreeWidget(this);
    lbVorlagen->setObjectName(QStringLiteral("lbVorlagen"));
    lbVorlagen->setGeometry(34, 80, 173, 117);
    lbVorlagen->setColumnCount(2);
    // Column 0 shows the name; the hidden column 1 carries the file name that lbVorlagen_Change()
    // and takeControls() read back.
    lbVorlagen->setColumnHidden(1, true);
    lbVorlagen->setHeaderHidden(true);
    lbVorlagen->setRootIsDecorated(false);
    lbVorlagen->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(lbVorlagen, &QTreeWidget::itemSelectionChanged, this,
            &winSelectVorlage::lbVorlagen_Change);
    connect(lbVorlagen, &QTreeWidget::itemDoubleClicked, this,
            &winSelectVorlage::lbVorlagen_DoubleClick);
    Separator1 = new QFrame(this);
    Separator1->setFrameShape(QFrame::VLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(213, 80, 4, 117);
    StaticText3 = Controls::label(this, QStringLiteral("Datei:"), {218, 80, 45, 20}, caption);
    stFilename = Controls::label(this, QString::fromLatin1(TemplateChoice::noChoiceLabel),
                                 {269, 80, 126, 20});
    stFilename->setObjectName(QStringLiteral("stFilename"));
    pbFileOpen = new QPushButton(QStringLiteral("Andere Öffnen..."), this);
    pbFileOpen->setObjectName(QStringLiteral("pbFileOpen"));
    pbFileOpen->setGeometry(228, 112, 166, 20);
    // Auto-default would let this button take over the Return key when it has the focus; switched
    // off here and on Cancel, Return stays with OK.
    pbFileOpen->setAutoDefault(false);
    connect(pbFileOpen, &QPushButton::clicked, this, &winSelectVorlage::pbFileOpen_Action);
    chkInhalt = new QCheckBox(QStringLiteral("Auch den Inhalt laden"), this);
    chkInhalt->setObjectName(QStringLiteral("chkInhalt"));
    chkInhalt->setGeometry(228, 177, 166, 20);
    chkInhalt->setChecked(true);
    own << lbVorlagen << Separator1 << StaticText3 << stFilename << pbFileOpen << chkInhalt;

    chkStandard = new QCheckBox(QStringLiteral("Diese Auswahl als Standard merken"), this);
    chkStandard->setObjectName(QStringLiteral("chkStandard"));
    chkStandard->setGeometry(29, 306, 361, 20);
    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setGeometry(214, 344, 90, 20);
    pbCancel->setAutoDefault(false);
    // Hidden to begin with, because a new show's chooser must not offer Cancel; the other entry
    // methods show it again.
    pbCancel->hide();
    connect(pbCancel, &QPushButton::clicked, this, &winSelectVorlage::pbCancel_Action);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbOK->setGeometry(321, 344, 90, 20);
    pbOK->setDefault(true);
    connect(pbOK, &QPushButton::clicked, this, &winSelectVorlage::pbOK_Action);

    // The controls are siblings of Panel, not children of its pages, so they have to lie above it
    // to be seen and clicked.
    for (QWidget* w : standard + own)
        w->raise();
    // Both lists are captured by value, because the tab signal calls this lambda long after the
    // constructor's locals are gone.
    auto showPage = [standard, own](int page) {
        for (QWidget* w : standard)
            w->setVisible(page == 0);
        for (QWidget* w : own)
            w->setVisible(page == 1);
    };
    connect(Panel, &QTabWidget::currentChanged, this, showPage);
    // Adding the first tab made it current before the signal was connected, so the first page has
    // to be applied by hand.
    showPage(0);

    // The order counts: Open() reads the filled menu and list, and selecting a list row runs
    // lbVorlagen_Change(), which needs stFilename to exist.
    pmFont_Open();
    lbVorlagen_Open();
    Open();
}

// --- Open steps.

void winSelectVorlage::pmFont_Open() {
    try {
        for (const QString& family : QFontDatabase::families())
            pmFont->addItem(family);
        QStringList families;
        for (int i = 0; i < pmFont->count(); ++i)
            families << pmFont->itemText(i);
        // Pairs this row with presetFontName_, which still holds the standard font's name. While
        // the row stays chosen, takeControls() returns that name instead of the menu's text.
        presetFontRow_ = FontFamilies::menuRow(families, FontFamilies::standardFont);
        pmFont->setCurrentIndex(presetFontRow_);
    } catch (const std::exception&) {
        Constant::myMsgBox(QStringLiteral("Fehler in winSelectVorlage:PmFont:Open"));
    }
}

void winSelectVorlage::lbVorlagen_Open() {
    for (const TemplateChoice::TemplateRow& row : TemplateChoice::templateRows(App().foVorlagen))
        lbVorlagen->addTopLevelItem(new QTreeWidgetItem({row.display, row.fileName}));
    // Selecting the first row also runs lbVorlagen_Change(), which makes its file the chosen one.
    if (lbVorlagen->topLevelItemCount() > 0)
        lbVorlagen->setCurrentItem(lbVorlagen->topLevelItem(0));
}

void winSelectVorlage::Open() {
    // Fonts and rows are read back from the widgets, so the row numbers in the preset fit exactly
    // what the menu and the list contain.
    QStringList fonts;
    for (int i = 0; i < pmFont->count(); ++i)
        fonts << pmFont->itemText(i);
    QList<TemplateChoice::TemplateRow> rows;
    for (int i = 0; i < lbVorlagen->topLevelItemCount(); ++i)
        rows.append({lbVorlagen->topLevelItem(i)->text(0), lbVorlagen->topLevelItem(i)->text(1)});
    const TemplateChoice::Preset p = TemplateChoice::preset(fonts, rows);

    // Each selector is set, not just the chosen one, so no earlier press remains.
    for (int kind = 1; kind <= TemplateChoice::kindCount; ++kind)
        selector(kind)->setValue(kind == p.kind);
    stInfo->setText(TemplateChoice::helpTag(p.kind));
    // A negative row leaves the standard font chosen by pmFont_Open(). Otherwise row and stored
    // name change together, since takeControls() relies on the pair.
    if (p.fontRow >= 0) {
        pmFont->setCurrentIndex(p.fontRow);
        presetFontRow_ = p.fontRow;
        presetFontName_ = p.fontName;
    }
    pmFontSize->setCurrentIndex(p.sizeRow);
    chkAutoSize->setChecked(p.autoSize);
    // toggled fires only on a real change: the box is already checked, so a preset of true would
    // emit nothing. The direct call brings the size menu in line either way.
    chkAutoSize_Action();
    pmFontOutline->setCurrentIndex(p.outline);
    chkVorschau->setChecked(p.preview);
    chkInhalt->setChecked(p.inhalt);
    Panel->setCurrentIndex(p.panel);
    switch (p.list) {
    case TemplateChoice::Preset::List::KeepFirstRow:
        break;
    case TemplateChoice::Preset::List::SelectRow:
        // The selection signal sets the chosen file, so nothing else is needed here.
        lbVorlagen->setCurrentItem(lbVorlagen->topLevelItem(p.listRow));
        break;
    case TemplateChoice::Preset::List::Deselect:
        lbVorlagen->setCurrentItem(nullptr);
        lbVorlagen->clearSelection();
        // With an empty list there is no selection to clear and no signal to react to, so the
        // "nothing chosen" state is set explicitly. A remembered other file comes last, because
        // clearing the selection would overwrite it.
        setChosenFile(TemplateChoice::rowFile(App().foVorlagen, QString()));
        if (!p.importfile.isEmpty())
            setChosenFile(TemplateChoice::otherFile(p.importfile));
        break;
    }
}

// --- Entry methods.

void winSelectVorlage::selectNeu(cShow& show, ShowPreparationWindow* window) {
    // When the window holds this same show, its pointer is shared and keeps the show alive.
    // Otherwise the pointer has no owner: it neither counts nor deletes, and the show must outlive
    // the chooser.
    std::shared_ptr<cShow> held = window ? window->show() : nullptr;
    // The show lives while the new show's window waits for the chooser; it is only borrowed.
    choice.sd =
        held.get() == &show ? held : std::shared_ptr<cShow>(std::shared_ptr<cShow>(), &show);
    choice.sbwin = window;
    choice.cv = show.vorl;
    TemplateChooserPane* pane = window ? window->templatePane() : nullptr;
    // TemplateChooserPane is not used as a QObject directly; the cast finds the QObject side of
    // the concrete pane and gives null if it has none.
    choice.edip = pane ? dynamic_cast<QObject*>(pane) : nullptr;
    choice.selectForShow = true;
    // Must be set before showOver(), which reads it to leave the showing to ShowModal(); reject()
    // reads it to refuse Escape.
    choice.newShow = true;
    showOver(widgetOf(window));
}

// Fills in the target only. The caller still has to set its mode flag before showOver().
void winSelectVorlage::takeShow(const std::shared_ptr<cShow>& show, TemplateChooserPane& pane,
                                ShowPreparationWindow* window) {
    choice.sd = show;
    choice.sbwin = window;
    choice.cv = show ? show->vorl : nullptr;
    choice.edip = dynamic_cast<QObject*>(&pane);
    pbCancel->show();
}

void winSelectVorlage::withoutContent() {
    // Overrides the preset that Open() applied in the constructor. takeControls() reads the box
    // even when it is disabled, so unchecking it is what turns the content off.
    chkInhalt->setChecked(false);
    chkInhalt->setEnabled(false);
}

void winSelectVorlage::getForShow(const std::shared_ptr<cShow>& show, TemplateChooserPane& pane,
                                  ShowPreparationWindow* window) {
    takeShow(show, pane, window);
    // An upper bound of 0 already means one item. A show with items gets only the layout offered,
    // while an empty one keeps the choice of loading content.
    if (show && show->items_ubound() >= 0)
        withoutContent();
    choice.selectForShow = true;
    showOver(widgetOf(window));
}

void winSelectVorlage::getForShowItem(const std::shared_ptr<cShowItem>& item,
                                      TemplateChooserPane& pane, QWidget* parentWindow) {
    choice.si = item;
    // The item's own layout is the target here, not the show's template; it may be null.
    choice.cv = item ? item->Layout : nullptr;
    choice.edip = dynamic_cast<QObject*>(&pane);
    pbCancel->show();
    withoutContent();
    choice.selectForShowItem = true;
    showOver(parentWindow);
}

void winSelectVorlage::getLogofolie(const std::shared_ptr<cShow>& show, TemplateChooserPane& pane,
                                    ShowPreparationWindow* window) {
    takeShow(show, pane, window);
    withoutContent();
    choice.selectForLogoFolie = true;
    showOver(widgetOf(window));
}

void winSelectVorlage::showOver(QWidget* parent) {
    // Qt::Dialog keeps the chooser a window of its own; as a plain child it would be embedded in
    // the parent. Setting a parent also hides a widget, so this has to come before show().
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags() | Qt::Dialog);
    Constant::centerWindowOverParent(this, parent);
    // A new show's chooser is shown by ShowModal, which waits for it.
    if (!choice.newShow)
        show();
}

void winSelectVorlage::ShowModal() {
    // The chooser deletes itself when it closes: nothing of it is touched after exec().
    exec();
}

// --- Controls.

cButtonCanvas* winSelectVorlage::selector(qint32 kind) const {
    // Kind 4 takes the default branch, as does any number out of range, so the result is never
    // null once the constructor has run.
    switch (kind) {
    case 1:
        return csel_i;
    case 2:
        return cSel_ic;
    case 3:
        return cSel_tic;
    default:
        return cSel_tbic;
    }
}

qint32 winSelectVorlage::pressedKind() const {
    // The fourth selector is not passed on: when cSel_tbic is pressed, the other three are all
    // released, and that has to tell its kind.
    return TemplateChoice::kindOf(csel_i->value(), cSel_ic->value(), cSel_tic->value());
}

void winSelectVorlage::selectKind(qint32 kind) {
    // Set even though the user has just clicked it, so a second click on the pressed selector
    // cannot leave all four released. For kind 2, cSel_ic goes down and 1, 3 and 4 are let go.
    selector(kind)->setValue(true);
    stInfo->setText(selector(kind)->toolTip());
    for (int other = 1; other <= TemplateChoice::kindCount; ++other)
        if (other != kind)
            selector(other)->setValue(false);
}

void winSelectVorlage::chkAutoSize_Action() {
    pmFontSize->setEnabled(!chkAutoSize->isChecked());
}

void winSelectVorlage::setChosenFile(const TemplateChoice::ChosenFile& file) {
    // Path and label change together here, so the window never names another file than the one OK
    // will use.
    choice.importfile = file.importfile;
    stFilename->setText(file.label);
}

void winSelectVorlage::lbVorlagen_Change() {
    const QList<QTreeWidgetItem*> selected = lbVorlagen->selectedItems();
    // An empty name stands for no selection; it also arrives here when code clears the list.
    const QString name = selected.isEmpty() ? QString() : selected.first()->text(1);
    setChosenFile(TemplateChoice::rowFile(App().foVorlagen, name));
}

void winSelectVorlage::lbVorlagen_DoubleClick() {
    // Goes through the button so that a double click takes the same path as OK, including the beep
    // and the check whether to close.
    pbOK->click();
}

void winSelectVorlage::pbFileOpen_Action() {
    QString folder;
    // The remembered folder may have been moved or deleted since; the dialog then gets no start
    // folder.
    if (!prefs::open_Show_FolderItem.isEmpty() && QFileInfo(prefs::open_Show_FolderItem).isDir())
        folder = prefs::open_Show_FolderItem;
    const QString file =
        FileChooser::current().openFile({.title = QStringLiteral("Präsentation auswählen"),
                                         .folder = folder,
                                         .filter = FileTypes::ChorallumiantShow().filter(),
                                         .parent = this});
    // A cancelled dialog or a file that no longer exists leaves the list selection and the earlier
    // choice as they were.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    prefs::open_Show_FolderItem = QFileInfo(file).absolutePath();
    // The list is cleared before the file is set: clearing runs lbVorlagen_Change(), which would
    // replace the opened file with "nothing chosen".
    lbVorlagen->setCurrentItem(nullptr);
    lbVorlagen->clearSelection();
    setChosenFile(TemplateChoice::otherFile(file));
}

void winSelectVorlage::takeControls() {
    choice.panel = Panel->currentIndex();
    choice.kind = pressedKind();
    const int fontRow = pmFont->currentIndex();
    // If row 5 was preset for "Verdana" but reads "DejaVu Sans", leaving it at row 5 returns
    // "Verdana"; any other row returns its own text. No row at all also falls back to the stored
    // name.
    choice.font =
        fontRow < 0 || fontRow == presetFontRow_ ? presetFontName_ : pmFont->currentText();
    if (choice.font.isEmpty())
        choice.font = FontFamilies::standardFont;
    choice.fontSize = pmFontSize->currentText();
    choice.autoSize = chkAutoSize->isChecked();
    choice.outline = pmFontOutline->currentIndex();
    choice.preview = chkVorschau->isChecked();
    choice.inhalt = chkInhalt->isChecked();
    choice.standard = chkStandard->isChecked();
    const QList<QTreeWidgetItem*> selected = lbVorlagen->selectedItems();
    // Row -1 and an empty file name together mean that no list row is selected, for instance after
    // opening another file.
    choice.listRow = selected.isEmpty() ? -1 : lbVorlagen->indexOfTopLevelItem(selected.first());
    choice.listFileName = selected.isEmpty() ? QString() : selected.first()->text(1);
}

void winSelectVorlage::pbOK_Action() {
    // Has to come first: until now `choice` holds only target, mode and chosen file, and pbOK()
    // decides from the whole state.
    takeControls();
    const TemplateChoice::OkResult result = TemplateChoice::pbOK(choice);
    if (result.beep)
        QApplication::beep();
    if (result.close) {
        // close() leads to reject(), which turns a new show's chooser back unless this flag is
        // set. When the result says not to close, the flag stays false and the window remains open
        // for another try.
        closing_ = true;
        close();
    }
}

void winSelectVorlage::pbCancel_Action() {
    closing_ = true;
    close();
}

void winSelectVorlage::reject() {
    // Returning without calling the base class keeps the dialog visible, and Qt then ignores the
    // close event as well.
    if (choice.newShow && !closing_)
        return;
    closing_ = true;
    // OK comes through here too, so the dialog's result code is Rejected in either case and cannot
    // tell OK from Cancel.
    QDialog::reject();
}

void winSelectVorlage::done(int result) {
    // The single-window entry is given up before the dialog finishes and is deleted, so the next
    // instance() creates a new chooser instead of returning this one.
    SingleWindow<winSelectVorlage>::release(this);
    QDialog::done(result);
}
