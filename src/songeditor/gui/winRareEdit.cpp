/*
 * Builds the song editor window, fills it from a song and keeps its strophe list, order list and
 * preview in step. The constructor makes the controls and an empty preview; newRare or one of the
 * openRare calls then supplies `rare`, which bindPreview and aktuaStr use unchecked. Strophes are
 * addressed by their index in rare->strophen, kept as text in a hidden first column of lbStr and
 * lbRf, so a row's position says nothing about which strophe it is. Edits in most fields call
 * Saved(false), and so does filling them by code, so loading ends by setting the mark again.
 */
#include "songeditor/gui/winRareEdit.h"

#include "songeditor/gui/winRareEdit_Parts.h"
#include "widgets/Controls.h"
#include "widgets/FlatDragList.h"

// The strophe list: a row dragged out carries the strophe drag type; dragged within the list
// it renumbers the strophes instead of moving the row itself; a text dropped from elsewhere
// becomes a new strophe.
class winRareEdit::StropheList final : public myListbox {
public:
    StropheList(winRareEdit& editor, QWidget* parent) : myListbox(parent), editor_(editor) {}

protected:
    // The base class is not called, so no row is ever removed from the list when a drag ends.
    // lbStr_DragRow gets the row's position and can refuse the drag by returning false.
    void startDrag(Qt::DropActions) override {
        QTreeWidgetItem* item = currentItem();
        if (!item || !editor_.lbStr_DragRow(indexOfTopLevelItem(item)))
            return;
        auto* data = new QMimeData;
        // What travels is the number in hidden column 0, the strophe's index in the song, not its
        // row. A strophe with index 2 that is listed first is dragged as 2 although its row is 0.
        StropheDrag::write(*data, SongEditorRules::leadingNumber(item->text(0)));
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // The drag owns the mime data. Copy is the default action, so a target that states no
        // preference leaves the source alone.
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }
    bool accepts(const QDropEvent& event) const {
        const QMimeData* data = event.mimeData();
        if (!data)
            return false;
        // A drag from this list needs the strophe type, because only then is it a reorder; from
        // anywhere else, even another editor's list, plain text is enough.
        if (event.source() == this)
            return StropheDrag::has(*data);
        return data->hasText();
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (accepts(*event))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (accepts(*event))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override {
        if (!accepts(*event)) {
            event->ignore();
            return;
        }
        if (event->source() == this) {
            // Below the last row indexAt finds nothing and gives -1, which is taken as the last
            // row: with four rows the target becomes 3.
            int row = indexAt(event->position().toPoint()).row();
            if (row < 0)
                row = topLevelItemCount() - 1;
            editor_.lbStr_DragReorderRows(row);
            // The rows stay where they are; the sort numbers have placed them.
            event->setDropAction(Qt::CopyAction);
            event->accept();
            return;
        }
        editor_.lbStr_DropObject(*event->mimeData());
        event->acceptProposedAction();
    }

private:
    winRareEdit& editor_;
};

winRareEdit::winRareEdit(QWidget* parent)
    : QMainWindow(parent), bounds_(this, prefs::foiledit_pos_left, prefs::foiledit_pos_top,
                                   prefs::foiledit_pos_width, prefs::foiledit_pos_height) {
    // close() therefore also destroys the window, though only once control is back in the event
    // loop; pointers kept elsewhere must be guarded.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winRareEdit"));
    // Qt shows "[*]" as an asterisk while the window is marked modified and as nothing otherwise.
    // Without it in the title, the mark set by Saved would have no place to appear.
    setWindowTitle(QStringLiteral("Untitled[*]"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    ChorMenuBar::install(this);
    buildControls();
    placeWindow();
    buildPreview();
    // The start value means that no strophe is being edited; showPreview hands this number to the
    // canvas.
    strEdStrophe = -1;
    bindMenus();
}

winRareEdit::~winRareEdit() {
    if (!registeredName_.isEmpty()) {
        QPointer<QObject>* entry = Constant::fensterRareEdit().find(registeredName_);
        // The entry goes only if it is dead or points to this window. An entry that by now belongs
        // to another living editor of the same file name must stay, or that editor could no longer
        // be found.
        if (entry && (entry->isNull() || entry->data() == this))
            Constant::fensterRareEdit().remove(registeredName_);
    }
}

void winRareEdit::buildControls() {
    // The controls below are placed by fixed coordinates in this 600 by 496 area, so neither it
    // nor the window may be resized; the size constraint makes the window follow the area.
    auto* content = new QWidget(this);
    content->setFixedSize(600, 496);
    setCentralWidget(content);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    content->setFont(Controls::pixelFont(QFont(), 12));

    ZRToolbar1 = new ZRToolbar(content);
    ZRToolbar1->setGeometry(0, 0, 600, 57);
    ZRToolbar1->hide();
    connect(ZRToolbar1, &ZRToolbar::Open, this, &winRareEdit::ZRToolbar1_Open);
    connect(ZRToolbar1, &ZRToolbar::Action, this,
            [this](int, ZRToolBarItem* item) { ZRToolbar1_Action(item); });
    // Both signals are connected first, so nothing sent while the bar opens is missed.
    ZRToolbar1->openBar();

    plFolie = new QTabWidget(content);
    plFolie->setGeometry(-10, 61, 620, 443);
    // The panel reaches past both edges of the window; centred, no tab is cut off there.
    plFolie->setStyleSheet(QStringLiteral("QTabWidget::tab-bar { alignment: center; }"));
    // The tab pages stay empty. The controls are children of `content`, lying over the panel, and
    // are shown or hidden by showPageControls.
    for (const char* tab : {"Lied", "Einstellungen", "Strophen"})
        plFolie->addTab(new QWidget, QString::fromUtf8(tab));
    plFolie->setCurrentIndex(RareEditParts::Lied);

    helpfield = new QLineEdit(content);
    helpfield->setGeometry(534, 52, 80, 22);
    helpfield->hide();
    helpfield->setEnabled(false);

    // Each control shows with its page of the panel.
    const auto onPage = [this](auto* control, int page) {
        // The control is returned so that the call can wrap its creation and the result can still
        // be stored in a member.
        setPage(control, page);
        return control;
    };
    const Controls::Options rightLabel{.align = Qt::AlignRight | Qt::AlignVCenter};
    const Controls::Options note{.wrap = true, .font = Controls::pixelFont(QFont(), 10)};
    // `prepared` lets a subclass such as StropheList be set up like the other lists; without it a
    // plain myListbox is made.
    auto list = [&](int page, QRect r, int columns, myListbox* prepared = nullptr) {
        auto* l = Controls::rowList(prepared ? prepared : new myListbox(content), r, columns);
        l->installEventFilter(this);
        return onPage(l, page);
    };
    auto field = [&](int page, QRect r, bool singleLine) {
        auto* f = new myPasteEditf(content);
        f->setGeometry(r);
        f->setTabChangesFocus(true);
        // A multi-line editor is made to look like a line edit: no wrapping, no scroll bars and a
        // thin margin, so that one line fits into a height of 22.
        if (singleLine) {
            f->setLineWrapMode(QPlainTextEdit::NoWrap);
            f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            f->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            f->document()->setDocumentMargin(2);
        }
        f->installEventFilter(this);
        // This also fires when code sets the text, so a loader must call Saved(true) after its
        // last setPlainText.
        connect(f, &QPlainTextEdit::textChanged, this, [this] { Saved(false); });
        setPage(f, page);
        return f;
    };

    // Lied
    onPage(Controls::label(content, QStringLiteral("Titel:"), {24, 102, 100, 20}),
           RareEditParts::Lied);
    lbTitel = list(RareEditParts::Lied, {20, 122, 287, 63}, 1);
    FlatDragList::make(lbTitel);
    // In Qt's item views mouse and drop events arrive at the viewport and key events at the list,
    // so the filter is installed on both.
    lbTitel->viewport()->installEventFilter(this);
    connect(lbTitel, &QTreeWidget::itemSelectionChanged, this, &winRareEdit::lbTitel_Change);
    connect(lbTitel, &QTreeWidget::itemDoubleClicked, this, &winRareEdit::lbTitel_DoubleClick);
    bbTitelRem =
        onPage(Controls::iconButton(content, {313, 151, 22, 17}, QStringLiteral("Titel entfernen"),
                                    p_remove, p_add_remove_mask, false),
               RareEditParts::Lied);
    bbTitelAdd =
        onPage(Controls::iconButton(content, {313, 168, 22, 17}, QStringLiteral("Titel hinzufügen"),
                                    p_add, p_add_remove_mask, true),
               RareEditParts::Lied);
    connect(bbTitelRem, &cButtonCanvas::action, this, &winRareEdit::bbTitelRem_action);
    connect(bbTitelAdd, &cButtonCanvas::action, this, &winRareEdit::bbTitelAdd_action);
    onPage(Controls::label(content, QStringLiteral("Bücher:"), {24, 190, 100, 20}),
           RareEditParts::Lied);
    lbBuch = list(RareEditParts::Lied, {20, 213, 287, 63}, 2);
    // The first column gets three quarters of the width inside the frame. With a frame of 1 that
    // is (287 - 2) * 3 / 4 = 213 pixels, rounded down.
    lbBuch->setColumnWidth(0, (287 - 2 * lbBuch->frameWidth()) * 3 / 4);
    FlatDragList::make(lbBuch);
    lbBuch->viewport()->installEventFilter(this);
    connect(lbBuch, &QTreeWidget::itemSelectionChanged, this, &winRareEdit::lbBuch_Change);
    connect(lbBuch, &QTreeWidget::itemDoubleClicked, this, &winRareEdit::lbBuch_DoubleClick);
    bbBuchRemove = onPage(Controls::iconButton(content, {313, 242, 22, 17},
                                               QStringLiteral("Bucheintrag entfernen"), p_remove,
                                               p_add_remove_mask, false),
                          RareEditParts::Lied);
    bbBuchAdd = onPage(Controls::iconButton(content, {313, 259, 22, 17},
                                            QStringLiteral("Bucheintrag hinzufügen"), p_add,
                                            p_add_remove_mask, true),
                       RareEditParts::Lied);
    connect(bbBuchRemove, &cButtonCanvas::action, this, &winRareEdit::bbBuchRemove_action);
    connect(bbBuchAdd, &cButtonCanvas::action, this, &winRareEdit::bbBuchAdd_action);
    onPage(Controls::label(content, QStringLiteral("Version:"), {24, 287, 85, 20}, rightLabel),
           RareEditParts::Lied);
    efVersion = field(RareEditParts::Lied, {121, 287, 186, 22}, true);
    efVersion->setFont(QFont());
    onPage(Controls::label(content, QStringLiteral("Sprache:"), {24, 316, 85, 20}, rightLabel),
           RareEditParts::Lied);
    pmSprache = new lxPopUpMenu(content);
    pmSprache->setGeometry(121, 316, 186, 20);
    pmSprache->installEventFilter(this);
    // While rebuildingSprache_ is set the change comes from the program and must not count as the
    // user's choice.
    connect(pmSprache, &lxPopUpMenu::Change, this, [this] {
        if (!rebuildingSprache_)
            pmSprache_Change();
    });
    setPage(pmSprache, RareEditParts::Lied);
    auto* separator1 = new QFrame(content);
    separator1->setFrameShape(QFrame::VLine);
    separator1->setFrameShadow(QFrame::Sunken);
    separator1->setGeometry(354, 103, 3, 233);
    setPage(separator1, RareEditParts::Lied);
    onPage(Controls::label(content, QStringLiteral("Kategorien:"), {375, 102, 100, 20}),
           RareEditParts::Lied);
    lbKategorien = list(RareEditParts::Lied, {375, 122, 205, 182}, 1);
    // itemChanged reports changes made by code as well as ticks by the user, so filling this list
    // can also mark the song as changed.
    connect(lbKategorien, &QTreeWidget::itemChanged, this, [this] { Saved(false); });
    auto* kategorieButton = new QPushButton(QStringLiteral("Bearbeiten"), content);
    kategorieButton->setGeometry(496, 316, 84, 20);
    connect(kategorieButton, &QPushButton::clicked, this, &winRareEdit::pbKategorie_Action);
    pbKategorie = kategorieButton;
    setPage(kategorieButton, RareEditParts::Lied);
    onPage(Controls::label(content, QStringLiteral("Copyright:"), {20, 355, 100, 20}),
           RareEditParts::Lied);
    bbCPSignInsert = onPage(Controls::iconButton(content, {554, 355, 26, 20},
                                                 QStringLiteral("Copyright-Zeichen einfügen"),
                                                 p_copyright, p_bttnmasklsingle, true),
                            RareEditParts::Lied);
    // Without focus of its own the button leaves the cursor where it was in the text field when it
    // is clicked.
    bbCPSignInsert->setFocusPolicy(Qt::NoFocus);
    connect(bbCPSignInsert, &cButtonCanvas::action, this, &winRareEdit::bbCPSignInsert_action);
    efCopyright = field(RareEditParts::Lied, {20, 381, 560, 95}, false);
    efCopyright->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Einstellungen
    onPage(Controls::label(content, QStringLiteral("Verknüpfte Lieder:"), {20, 102, 118, 20},
                           rightLabel),
           RareEditParts::Einstellungen);
    lbVerkn = list(RareEditParts::Einstellungen, {150, 104, 387, 81}, 3);
    // Only the link text is visible. Column 1 keeps the linked name as the song stores it, which
    // can differ from the text shown.
    lbVerkn->setColumnHidden(1, true);
    lbVerkn->setColumnHidden(2, true);
    lbVerkn->setAcceptDrops(true);
    lbVerkn->viewport()->setAcceptDrops(true);
    lbVerkn->viewport()->installEventFilter(this);
    connect(lbVerkn, &QTreeWidget::itemSelectionChanged, this, &winRareEdit::lbVerkn_Change);
    bbVerknRem = onPage(Controls::iconButton(content, {543, 151, 22, 17},
                                             QStringLiteral("Verknüpfung entfernen"), p_remove,
                                             p_add_remove_mask, false),
                        RareEditParts::Einstellungen);
    connect(bbVerknRem, &cButtonCanvas::action, this, &winRareEdit::bbVerknRem_action);
    bbVerknAdd = onPage(Controls::iconButton(content, {543, 168, 22, 17},
                                             QStringLiteral("Mit anderem Lied verknüpfen"), p_add,
                                             p_add_remove_mask, true),
                        RareEditParts::Einstellungen);
    connect(bbVerknAdd, &cButtonCanvas::action, this, &winRareEdit::bbVerknAdd_action);
    onPage(Controls::label(content,
                           QStringLiteral("Während der Präsentation können Sie direkt zu den hier "
                                          "angegebenen Liedern wechseln "
                                          "(z.B. einer anderen Sprachversion des Liedes)"),
                           {150, 190, 430, 36}, note),
           RareEditParts::Einstellungen);
    onPage(Controls::label(content, QStringLiteral("Notiz:"), {38, 240, 100, 20}, rightLabel),
           RareEditParts::Einstellungen);
    efNotiz = field(RareEditParts::Einstellungen, {150, 238, 387, 22}, true);
    onPage(Controls::label(
               content,
               QStringLiteral(
                   "Diese Notiz wird beim Einfügen in eine Präsentation übernommen und wird im "
                   "Zwei-Monitor-Betrieb angezeigt."),
               {150, 261, 387, 33}, note),
           RareEditParts::Einstellungen);
    onPage(Controls::label(content, QStringLiteral("Tonart:"), {38, 308, 100, 20}, rightLabel),
           RareEditParts::Einstellungen);
    efTonart = field(RareEditParts::Einstellungen, {150, 306, 387, 22}, true);
    onPage(
        Controls::label(content, QStringLiteral("CCLI-Liednummer:"), {7, 348, 131, 20}, rightLabel),
        RareEditParts::Einstellungen);
    efCCLI = field(RareEditParts::Einstellungen, {150, 346, 387, 22}, true);

    // Strophen
    onPage(Controls::label(content, QStringLiteral("Strophen:"), {18, 103, 100, 20}),
           RareEditParts::Strophen);
    lbStr = list(RareEditParts::Strophen, {18, 125, 305, 110}, 3, new StropheList(*this, content));
    lbStr->setHeaderHidden(false);
    lbStr->setHeaderLabels({QStringLiteral("id"), QStringLiteral("Nr."), QStringLiteral("Text")});
    // The hidden column holds the strophe's index. Dragging reads it, so it must be rewritten by
    // aktuaStr whenever strophes are added, removed or moved within the song.
    lbStr->setColumnHidden(0, true);
    lbStr->setColumnWidth(1, 40);
    lbStr->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // This list names its drag mode because it also takes text from outside; the other lists use
    // the default of make().
    FlatDragList::make(lbStr, QAbstractItemView::DragDrop);
    connect(lbStr, &QTreeWidget::itemSelectionChanged, this, &winRareEdit::lbStr_Change);
    bbStrRem = onPage(Controls::iconButton(content, {332, 201, 22, 17},
                                           QStringLiteral("Strophe entfernen"), p_remove,
                                           p_add_remove_mask, false),
                      RareEditParts::Strophen);
    connect(bbStrRem, &cButtonCanvas::action, this, &winRareEdit::bbStrRem_action);
    bbStrAdd = onPage(Controls::iconButton(content, {332, 218, 22, 17},
                                           QStringLiteral("Strophe hinzufügen"), p_add,
                                           p_add_remove_mask, true),
                      RareEditParts::Strophen);
    connect(bbStrAdd, &cButtonCanvas::action, this, [this] { appendStrophe(); });
    bbRfAdd = onPage(Controls::iconButton(content, {375, 161, 26, 20},
                                          QStringLiteral("Strophe zur Reihenfolge hinzufügen"),
                                          p_pfeilsingle, p_bttnmaskltop, false),
                     RareEditParts::Strophen);
    cvRfMultiAdd = onPage(
        Controls::iconButton(
            content, {375, 181, 26, 20},
            QStringLiteral("Automatisch eine Reihenfolge der Strophen erstellen (Refrain mit Nr. "
                           "\"Ref\" / \"R\" / \"C\") "),
            p_pfeilmulti, p_bttnmasklbottom, false),
        RareEditParts::Strophen);
    // A second slot on the same signal: Qt runs them in the order of connection, so lbStr_Change
    // has finished when the button is set.
    connect(lbStr, &QTreeWidget::itemSelectionChanged, this,
            [this] { bbRfAdd->setEnabled(!lbStr->selectedItems().isEmpty()); });
    onPage(Controls::label(content, QStringLiteral("Reihenfolge:"), {427, 103, 100, 20}),
           RareEditParts::Strophen);
    lbRf = list(RareEditParts::Strophen, {427, 125, 73, 110}, 2);
    // Column 0 holds the strophe index and column 1 its key, which aktuaRF writes; a row added
    // with an index alone looks blank until then.
    lbRf->setColumnHidden(0, true);
    FlatDragList::make(lbRf);
    lbRf->viewport()->installEventFilter(this);
    connect(lbRf, &QTreeWidget::itemSelectionChanged, this, &winRareEdit::lbRf_Change);
    connect(bbRfAdd, &cButtonCanvas::action, this, &winRareEdit::bbRfAdd_action);
    connect(cvRfMultiAdd, &cButtonCanvas::action, this, [this] { cvRfMultiAdd_action(); });
    bbRfRem = onPage(Controls::iconButton(content, {506, 218, 22, 17},
                                          QStringLiteral("Strophe aus der Reihenfolge entfernen"),
                                          p_remove, p_add_remove_mask, false),
                     RareEditParts::Strophen);
    connect(bbRfRem, &cButtonCanvas::action, this, &winRareEdit::bbRfRem_action);
    onPage(Controls::label(content, QStringLiteral("Bearbeiten:"), {18, 237, 100, 20}),
           RareEditParts::Strophen);
    auto* separator2 = new QFrame(content);
    separator2->setFrameShape(QFrame::HLine);
    separator2->setFrameShadow(QFrame::Sunken);
    separator2->setGeometry(99, 249, 485, 4);
    setPage(separator2, RareEditParts::Strophen);
    onPage(Controls::label(content, QStringLiteral("Nr.:"), {18, 262, 48, 22}, rightLabel),
           RareEditParts::Strophen);
    efKey = new QLineEdit(content);
    efKey->setGeometry(69, 262, 67, 22);
    // Number and text stay locked as long as no strophe has been chosen for editing.
    efKey->setEnabled(false);
    efKey->installEventFilter(this);
    connect(efKey, &QLineEdit::textChanged, this, [this] { Saved(false); });
    setPage(efKey, RareEditParts::Strophen);
    onPage(Controls::label(content, QStringLiteral("Text:"), {18, 287, 48, 22}),
           RareEditParts::Strophen);
    efStrophe = new myPasteEditf(content);
    efStrophe->setGeometry(18, 309, 268, 170);
    efStrophe->setEnabled(false);
    efStrophe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    efStrophe->installEventFilter(this);
    // Not made with `field`, because a change here has to go through its own handler instead of
    // only marking the song as changed.
    connect(efStrophe, &QPlainTextEdit::textChanged, this, &winRareEdit::efStrophe_TextChange);
    setPage(efStrophe, RareEditParts::Strophen);
    cvShow = new cSIEditCanvas(content);
    cvShow->editable = false;
    cvShow->setGeometry(296, 259, 288, 221);
    setPage(cvShow, RareEditParts::Strophen);

    // Connected only now, when every control exists. The controls are switched before
    // plFolie_Change runs, so the handler finds the new page already in view.
    connect(plFolie, &QTabWidget::currentChanged, this, [this] {
        showPageControls();
        plFolie_Change();
    });
    // The first page was selected before the connection above, so no signal will arrange it;
    // without this call the controls of all three pages would lie on top of each other.
    showPageControls();

    // All three timers are single-shot: their slots run once, after the caller has returned to the
    // event loop, and starting one that is still waiting begins its delay anew.
    newRareTim = new QTimer(this);
    newRareTim->setInterval(50);
    newRareTim->setSingleShot(true);
    connect(newRareTim, &QTimer::timeout, this, &winRareEdit::newRareTim_Action);
    tiStart = new QTimer(this);
    tiStart->setInterval(10);
    tiStart->setSingleShot(true);
    connect(tiStart, &QTimer::timeout, this, &winRareEdit::tiStart_Action);
    preTimer = new QTimer(this);
    preTimer->setInterval(15);
    preTimer->setSingleShot(true);
    connect(preTimer, &QTimer::timeout, this, &winRareEdit::preTimer_Action);
}

// A control registered here keeps its visibility until showPageControls runs again, so one added
// later needs that call.
void winRareEdit::setPage(QWidget* control, int page) {
    pageControls_.append({control, page});
}

void winRareEdit::showPageControls() {
    const int shown = plFolie->currentIndex();
    for (const auto& [control, page] : pageControls_) {
        control->setVisible(page == shown);
        // The controls are siblings of the tab panel, not its children, and would be covered by
        // it. Raising them in the order of registration keeps their stacking among themselves.
        control->raise();
    }
}

void winRareEdit::buildPreview() {
    sPreviewVorlage = std::make_shared<cSVorlage>();
    sPreviewVorlage->openCLStandardVorlage(1, prefs::Vorlage_Show_DefaultFont);
    // The cast passes over objects that are not text; only text objects have this switch.
    for (const auto& object : sPreviewVorlage->objects)
        if (auto text = std::dynamic_pointer_cast<cSOneStyleText>(object))
            text->VorschauAktiv = false;
    sPreviewSI = std::make_shared<cShowItem>();
    auto songRare = std::make_shared<cSLiedFolie>();
    songRare->userf = true;
    // The song part has to stay the first object of the item, since previewRare looks for it at
    // index 0.
    sPreviewSI->objects.append(songRare);
}

// Callers use the result without a check, so buildPreview must have run and index 0 must still
// hold a cSLiedFolie; otherwise this gives null.
std::shared_ptr<cSLiedFolie> winRareEdit::previewRare() const {
    return std::dynamic_pointer_cast<cSLiedFolie>(sPreviewSI->objects.value(0));
}

void winRareEdit::bindPreview() {
    // The paste import finishes into an editor whose song the preview shows already.
    if (!previewRare()->folien.contains(rare))
        previewRare()->folien.append(rare);
    cvShow->vorlage = sPreviewVorlage;
    cvShow->setData(sPreviewSI);
}

void winRareEdit::setTitle(const QString& title) {
    setWindowTitle(title + QStringLiteral("[*]"));
}

// --- Entry operations

void winRareEdit::newRare(QWidget* main) {
    RareEditParts::guarded("newRare", [&] {
        mwin = main;
        rare = std::make_shared<cFolie>();
        // The id is given at once; openRare treats a song without one as unsaved.
        rare->setid();
        bindPreview();
        setTitle(QStringLiteral("Neues Lied"));
        if (importer)
            importer->setNeueFolieEnabled(false);
        // The slot cannot run before this method has returned, so the categories and the language
        // below are in place by then.
        newRareTim->start();
        lbKategorienAktua(true);
        spracheaktua(QStringLiteral("Deutsch"));
    });
}

void winRareEdit::openRare(QWidget* main, const QString& name) {
    // Kept outside the block so that the result can be acted on after it: the window is closed
    // only when the guarded part is over.
    bool failed = false;
    RareEditParts::guarded("openRare(2)", [&] {
        rare = std::make_shared<cFolie>();
        // open() returns true when it has failed, the reverse of what one might expect.
        failed = rare->open(name, false);
        if (!failed)
            openRare(main);
    });
    if (failed) {
        // The reader has reported why; the editor goes without a song.
        rare.reset();
        // By now `rare` is empty, so whatever runs on closing must cope with an editor without a
        // song. The caller must not use the window after this.
        close();
    }
}

void winRareEdit::openRare(QWidget* main) {
    RareEditParts::guarded("openRare(1)", [&] {
        mwin = main;
        // Called without a song, this only stores the main window: nothing is filled, registered
        // or started.
        if (!rare)
            return;
        bindPreview();
        if (!rare->file.isEmpty())
            setTitle(QFileInfo(rare->file).fileName());
        // One row for each title, in the song's order; the first is the one the save dialog
        // proposes as a file name.
        for (const QString& t : rare->titel)
            new QTreeWidgetItem(lbTitel, {t});
        spracheaktua(rare->sprache);
        efNotiz->setPlainText(rare->notiz);
        efTonart->setPlainText(rare->Tonart);
        efCCLI->setPlainText(rare->ccli_ID);
        efVersion->setPlainText(rare->versionsinfo);
        // Only the first order of the song is shown. Its rows get just the strophe index here;
        // aktuaRF adds the visible key further down.
        if (!rare->rf.isEmpty() && rare->rf.first())
            for (const QString& item : rare->rf.first()->item)
                new QTreeWidgetItem(lbRf, {item});
        // Must come before aktuaRF, because it may give strophes new keys and the order list
        // copies them.
        aktuaStr();
        for (const QString& v : rare->verknFolien) {
            const QString info = getRareInfoFromName(v);
            // A link whose song cannot be found is kept, with its stored name as the text, so
            // opening and saving the song does not lose it. The message comes once for each such
            // link.
            if (info.isEmpty()) {
                Constant::myMsgBox(QStringLiteral("Die verknüpfte Datei wurde nicht gefunden!"));
                appendLinkRow(v, v, QString());
            } else {
                appendLinkRow(SongEditorRules::linkTextOnOpen(info), v, QString());
            }
        }
        efCopyright->setPlainText(Constant::convertXMLOpenEndOfLine(rare->Copyright));
        // The loop after this pairs rows and entries by number, so it relies on the rows being in
        // the order of rare->buchhinweis and has to run before any of them is moved.
        fillBuchhinweisListbox(*rare, *lbBuch);
        // A row carries the unknown XML of its entry wherever it is moved.
        for (int row = 0; row < rare->buchhinweis.size() && row < lbBuch->topLevelItemCount();
             ++row)
            lbBuch->topLevelItem(row)->setData(0, Qt::UserRole, rare->buchhinweis[row].xmladd);
        lbKategorienAktua(true);
        aktuaRF();
        // Placed after all the filling, which has called Saved(false) many times through the
        // change signals. Anything that fills a control later than this would leave an untouched
        // song marked as changed.
        Saved(true);
        // A song read without an id differs from its file as soon as it gets one, so it starts out
        // as changed.
        if (rare->id.isEmpty())
            Saved(false);
        // The registry is keyed by file name without folder, and the first living window keeps its
        // entry. A second editor on "Psalm 100.rare" leaves registeredName_ empty, so its
        // destructor does not touch the entry; an entry whose window is gone is taken over.
        if (!rare->file.isEmpty()) {
            const QString fileName = QFileInfo(rare->file).fileName();
            QPointer<QObject>* entry = Constant::fensterRareEdit().find(fileName);
            if (!entry || entry->isNull()) {
                Constant::fensterRareEdit().insert(fileName, QPointer<QObject>(this));
                registeredName_ = fileName;
            }
        }
        if (rare->fileVersionOld) {
            UserDialogs::current().note(RareEditParts::oldVersionNote, this);
            // Again after Saved(true), so that a song read from an old file version counts as
            // changed until it is saved.
            Saved(false);
        }
        tiStart->start();
    });
}

// --- Saved mark

void winRareEdit::Saved(bool b) {
    issaved = b;
    // The window's flag is the opposite of issaved; both are set here so that they cannot drift
    // apart.
    Constant::setWindowModified(this, !b);
}

// --- Shared operations

void winRareEdit::showPreview() {
    RareEditParts::guarded("ShowPreview", [&] {
        // While a strophe is being loaded into the edit fields their change signals come from
        // code, and drawing then would show a half-filled state.
        if (loadingStrEd)
            return;
        if (strEd)
            sPreviewSI->updatedStyle();
        // The strophe's index can serve as the step because aktuaStr gives the preview an order in
        // which every strophe occurs once, in index order: strophe 2 is step 2.
        cvShow->schritt = strEdStrophe;
        cvShow->repaint();
    });
}

QString winRareEdit::getDropObj(const QMimeData& item) {
    // Declared outside the guarded block, so an empty name is returned if the block does not get
    // as far as setting it.
    QString name;
    RareEditParts::guarded("getDropObj", [&] {
        // The reader keeps trailing digits: a song named "Psalm 100" stays "Psalm 100".
        helpfield->setText(SongDrag::read(item));
        name = helpfield->text();
    });
    return name;
}

bool winRareEdit::handleGlobalKeys(int keyCode) {
    const int next =
        SongEditorRules::tabAfterKey(plFolie->currentIndex(), plFolie->count(), keyCode);
    // A negative result means the key does not switch tabs; false tells the caller to handle it in
    // the usual way.
    if (next < 0)
        return false;
    // This sends currentChanged, which swaps the controls and calls plFolie_Change, so neither
    // needs a call here.
    plFolie->setCurrentIndex(next);
    return true;
}

void winRareEdit::restoreBuechernachVerknRareSel() {
    // The book selection lives in the application's shared state; this puts back the value the
    // editor has kept in wVerknRareBuecher.
    App().auswahlbuecher = wVerknRareBuecher;
}

void winRareEdit::aktuaStr() {
    RareEditParts::guarded("AktuaStr", [&] {
        auto songRare = previewRare();
        // Preview order and visible list are emptied and refilled together, since both hold
        // strophe indexes that are wrong once the strophes have changed. Clearing the list deletes
        // its rows, so row pointers taken earlier are dead afterwards.
        songRare->rf->item.clear();
        lbStr->clear();
        QStringList keys;
        for (const cStrophePtr& s : rare->strophen)
            keys.append(s->key);
        // All keys are passed at once, so each can be judged with the others in view. The result
        // must have as many entries as there are strophes, because keys[i] is read for each of
        // them.
        keys = SongEditorRules::keysForRebuild(keys);
        for (int i = 0; i < rare->strophen.size(); ++i) {
            const cStrophePtr& s = rare->strophen[i];
            // The key is written into the song itself, not just the list. A visible order list
            // therefore needs aktuaRF afterwards to show it.
            s->key = keys[i];
            songRare->rf->item.append(QString::number(i));
            new RareEditParts::StropheRow(
                lbStr, {QString::number(i), s->key, RareEditParts::rowText(s->text)}, s->sortnr);
        }
        cvRfMultiAdd->setEnabled(!rare->strophen.isEmpty());
        // Rows are created in index order and then placed by sorting. From here on the position of
        // a row and its index in column 0 can differ.
        lbStr->sortItems(0, Qt::AscendingOrder);
    });
}

// Refreshes the visible key of each order row from the index in its hidden column; it neither adds
// nor removes rows.
void winRareEdit::aktuaRF() {
    for (int row = 0; row < lbRf->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lbRf->topLevelItem(row);
        const int n = SongEditorRules::leadingNumber(item->text(0));
        // A row without a readable index ends the whole run after a message; the rows below it
        // keep the text they had.
        if (n < 0) {
            Constant::myMsgBox(QStringLiteral("Fehler in winRareEdit:AktuaRF"));
            return;
        }
        // An index past the end is shown as "?!?" and the row stays. With three strophes the valid
        // indexes are 0 to 2, so "1" shows the second strophe's key and "3" the marker.
        item->setText(1,
                      n >= rare->strophen.size() ? QStringLiteral("?!?") : rare->strophen[n]->key);
    }
}
