#include "songeditor/gui/winRareEdit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/InfoTopics.h"
#include "exchange/ImportWizardHooks.h"
#include "exchange/gui/winImportSingle.h"
#include "library/LibraryLoading.h"
#include "library/SongDrag.h"
#include "library/cRareNode.h"
#include "library/gui/winBucheintrag.h"
#include "library/gui/winKategorie.h"
#include "library/gui/winSpracheAndere.h"
#include "mainwindow/gui/MainWindow.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ExceptionReport.h"
#include "shell/MenuModel.h"
#include "shell/ProjectPictures.h"
#include "shell/UserDialogs.h"
#include "shell/ZRPictureExt.h"
#include "shell/gui/ChorMenuBar.h"
#include "shell/gui/ConstantWindowsGui.h"
#include "shell/gui/winInfo.h"
#include "show/ShowWindows.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "show/gui/cSIEditCanvas.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSOneStyleText.h"
#include "song/cFolie.h"
#include "song/cStrophe.h"
#include "song/gui/BuchhinweisListbox.h"
#include "songeditor/RareInfo.h"
#include "songeditor/SongEditorRules.h"
#include "songeditor/gui/rareExportWin.h"
#include "songeditor/gui/winRareTitle.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/lxPopUpMenu.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

enum Page { Lied = 0, Einstellungen = 1, Strophen = 2 };

const QString oldVersionNote = QStringLiteral(
    "Dieses Lied wurde mit einer alten Version von Chorallumiant erstellt. Nach dem Sichern wird "
    "sie mit der alten Version nicht mehr zu öffnen sein.");

QFont pixelFont(int size) {
    QFont f;
    f.setPixelSize(size);
    return f;
}

// The key code the editor's handlers work with: 12 for Page Down, 11 for Page Up, else the
// first character of the typed text.
int keyCodeOf(const QKeyEvent& e) {
    if (e.key() == Qt::Key_PageDown)
        return 12;
    if (e.key() == Qt::Key_PageUp)
        return 11;
    if (e.key() == Qt::Key_Backspace)
        return 8;
    if (e.key() == Qt::Key_Delete)
        return 127;
    return e.text().isEmpty() ? 0 : e.text().at(0).unicode();
}

template <typename F> void guarded(const char* operation, F&& body) {
    guardHandler(QStringLiteral("winRareEdit"), operation, std::forward<F>(body));
}

// A row of the strophe list sorts by the sort number of its strophe, kept in its data.
class StropheRow final : public QTreeWidgetItem {
public:
    StropheRow(QTreeWidget* list, const QStringList& texts, int sortnr)
        : QTreeWidgetItem(list, texts) {
        setData(0, Qt::UserRole, sortnr);
    }
    bool operator<(const QTreeWidgetItem& other) const override {
        return data(0, Qt::UserRole).toInt() < other.data(0, Qt::UserRole).toInt();
    }
};

// Row text of a strophe: one line high, its lines side by side.
QString rowText(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return QString(text).replace(lineBreak, QStringLiteral(" "));
}

QString normalisedLineEnds(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return QString(text).replace(lineBreak, Constant::platformEndOfLine);
}

int topmostSelectedRow(const QTreeWidget* list) {
    int top = -1;
    for (const QTreeWidgetItem* item : list->selectedItems()) {
        const int row = list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
        if (top < 0 || row < top)
            top = row;
    }
    return top;
}

QStringList column(const QTreeWidget* list, int col) {
    QStringList out;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        out.append(list->topLevelItem(row)->text(col));
    return out;
}

QStringList column0(const QTreeWidget* list) {
    return column(list, 0);
}

} // namespace

// The strophe list: a row dragged out carries the strophe drag type; dragged within the list
// it renumbers the strophes instead of moving the row itself; a text dropped from elsewhere
// becomes a new strophe.
class winRareEdit::StropheList final : public myListbox {
public:
    StropheList(winRareEdit& editor, QWidget* parent) : myListbox(parent), editor_(editor) {}

protected:
    void startDrag(Qt::DropActions) override {
        QTreeWidgetItem* item = currentItem();
        if (!item || !editor_.lbStr_DragRow(indexOfTopLevelItem(item)))
            return;
        auto* data = new QMimeData;
        StropheDrag::write(*data, SongEditorRules::leadingNumber(item->text(0)));
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }
    bool accepts(const QDropEvent& event) const {
        const QMimeData* data = event.mimeData();
        if (!data)
            return false;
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
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winRareEdit"));
    setWindowTitle(QStringLiteral("Untitled[*]"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    ChorMenuBar::install(this);
    buildControls();
    placeWindow();
    buildPreview();
    strEdStrophe = -1;
    bindMenus();
}

winRareEdit::~winRareEdit() {
    if (!registeredName_.isEmpty()) {
        QPointer<QObject>* entry = Constant::fensterRareEdit().find(registeredName_);
        if (entry && (entry->isNull() || entry->data() == this))
            Constant::fensterRareEdit().remove(registeredName_);
    }
}

void winRareEdit::buildControls() {
    auto* content = new QWidget(this);
    content->setFixedSize(600, 496);
    setCentralWidget(content);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    content->setFont(pixelFont(12));

    ZRToolbar1 = new ZRToolbar(content);
    ZRToolbar1->setGeometry(0, 0, 600, 57);
    ZRToolbar1->hide();
    connect(ZRToolbar1, &ZRToolbar::Open, this, &winRareEdit::ZRToolbar1_Open);
    connect(ZRToolbar1, &ZRToolbar::Action, this,
            [this](int, ZRToolBarItem* item) { ZRToolbar1_Action(item); });
    ZRToolbar1->openBar();

    plFolie = new QTabWidget(content);
    plFolie->setGeometry(-10, 61, 620, 443);
    // The panel reaches past both edges of the window; centred, no tab is cut off there.
    plFolie->setStyleSheet(QStringLiteral("QTabWidget::tab-bar { alignment: center; }"));
    for (const char* tab : {"Lied", "Einstellungen", "Strophen"})
        plFolie->addTab(new QWidget, QString::fromUtf8(tab));
    plFolie->setCurrentIndex(Lied);

    helpfield = new QLineEdit(content);
    helpfield->setGeometry(534, 52, 80, 22);
    helpfield->hide();
    helpfield->setEnabled(false);

    auto label = [&](const char* text, int page, QRect r, bool rightAligned = false,
                     int size = 12) {
        auto* l = new QLabel(QString::fromUtf8(text), content);
        l->setGeometry(r);
        if (size != 12)
            l->setFont(pixelFont(size));
        if (size == 10)
            l->setWordWrap(true);
        if (rightAligned)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setPage(l, page);
        return l;
    };
    auto list = [&](int page, QRect r, int columns, myListbox* prepared = nullptr) {
        auto* l = prepared ? prepared : new myListbox(content);
        l->setGeometry(r);
        l->setColumnCount(columns);
        l->setHeaderHidden(true);
        l->setRootIsDecorated(false);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->installEventFilter(this);
        setPage(l, page);
        return l;
    };
    auto button = [&](int page, QRect r, const char* help, QImage& (*pic)(), QImage& (*mask)(),
                      bool enabled) {
        auto* b = new cButtonCanvas(content);
        b->setGeometry(r);
        b->setToolTip(QString::fromUtf8(help));
        b->setEnabled(enabled);
        connect(b, &cButtonCanvas::initIcon, b, [b, pic, mask] { b->createIcons(pic(), mask()); });
        setPage(b, page);
        return b;
    };
    auto field = [&](int page, QRect r, bool singleLine) {
        auto* f = new myPasteEditf(content);
        f->setGeometry(r);
        f->setTabChangesFocus(true);
        if (singleLine) {
            f->setLineWrapMode(QPlainTextEdit::NoWrap);
            f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            f->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            f->document()->setDocumentMargin(2);
        }
        f->installEventFilter(this);
        connect(f, &QPlainTextEdit::textChanged, this, [this] { Saved(false); });
        setPage(f, page);
        return f;
    };

    // Lied
    label("Titel:", Lied, {24, 102, 100, 20});
    lbTitel = list(Lied, {20, 122, 287, 63}, 1);
    lbTitel->setDragDropMode(QAbstractItemView::InternalMove);
    lbTitel->viewport()->setAcceptDrops(true);
    lbTitel->viewport()->installEventFilter(this);
    connect(lbTitel, &QTreeWidget::itemSelectionChanged, this, &winRareEdit::lbTitel_Change);
    connect(lbTitel, &QTreeWidget::itemDoubleClicked, this, &winRareEdit::lbTitel_DoubleClick);
    bbTitelRem =
        button(Lied, {313, 151, 22, 17}, "Titel entfernen", p_remove, p_add_remove_mask, false);
    bbTitelAdd =
        button(Lied, {313, 168, 22, 17}, "Titel hinzufügen", p_add, p_add_remove_mask, true);
    connect(bbTitelRem, &cButtonCanvas::action, this, &winRareEdit::bbTitelRem_action);
    connect(bbTitelAdd, &cButtonCanvas::action, this, &winRareEdit::bbTitelAdd_action);
    label("Bücher:", Lied, {24, 190, 100, 20});
    lbBuch = list(Lied, {20, 213, 287, 63}, 2);
    lbBuch->setColumnWidth(0, (287 - 2 * lbBuch->frameWidth()) * 3 / 4);
    lbBuch->setDragDropMode(QAbstractItemView::InternalMove);
    lbBuch->viewport()->setAcceptDrops(true);
    lbBuch->viewport()->installEventFilter(this);
    connect(lbBuch, &QTreeWidget::itemSelectionChanged, this, &winRareEdit::lbBuch_Change);
    connect(lbBuch, &QTreeWidget::itemDoubleClicked, this, &winRareEdit::lbBuch_DoubleClick);
    bbBuchRemove = button(Lied, {313, 242, 22, 17}, "Bucheintrag entfernen", p_remove,
                          p_add_remove_mask, false);
    bbBuchAdd =
        button(Lied, {313, 259, 22, 17}, "Bucheintrag hinzufügen", p_add, p_add_remove_mask, true);
    connect(bbBuchRemove, &cButtonCanvas::action, this, &winRareEdit::bbBuchRemove_action);
    connect(bbBuchAdd, &cButtonCanvas::action, this, &winRareEdit::bbBuchAdd_action);
    label("Version:", Lied, {24, 287, 85, 20}, true);
    efVersion = field(Lied, {121, 287, 186, 22}, true);
    efVersion->setFont(QFont());
    label("Sprache:", Lied, {24, 316, 85, 20}, true);
    pmSprache = new lxPopUpMenu(content);
    pmSprache->setGeometry(121, 316, 186, 20);
    pmSprache->installEventFilter(this);
    connect(pmSprache, &lxPopUpMenu::Change, this, [this] {
        if (!rebuildingSprache_)
            pmSprache_Change();
    });
    setPage(pmSprache, Lied);
    auto* separator1 = new QFrame(content);
    separator1->setFrameShape(QFrame::VLine);
    separator1->setFrameShadow(QFrame::Sunken);
    separator1->setGeometry(354, 103, 3, 233);
    setPage(separator1, Lied);
    label("Kategorien:", Lied, {375, 102, 100, 20});
    lbKategorien = list(Lied, {375, 122, 205, 182}, 1);
    connect(lbKategorien, &QTreeWidget::itemChanged, this, [this] { Saved(false); });
    auto* kategorieButton = new QPushButton(QStringLiteral("Bearbeiten"), content);
    kategorieButton->setGeometry(496, 316, 84, 20);
    connect(kategorieButton, &QPushButton::clicked, this, &winRareEdit::pbKategorie_Action);
    pbKategorie = kategorieButton;
    setPage(kategorieButton, Lied);
    label("Copyright:", Lied, {20, 355, 100, 20});
    bbCPSignInsert = button(Lied, {554, 355, 26, 20}, "Copyright-Zeichen einfügen", p_copyright,
                            p_bttnmasklsingle, true);
    bbCPSignInsert->setFocusPolicy(Qt::NoFocus);
    connect(bbCPSignInsert, &cButtonCanvas::action, this, &winRareEdit::bbCPSignInsert_action);
    efCopyright = field(Lied, {20, 381, 560, 95}, false);
    efCopyright->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Einstellungen
    label("Verknüpfte Lieder:", Einstellungen, {20, 102, 118, 20}, true);
    lbVerkn = list(Einstellungen, {150, 104, 387, 81}, 3);
    lbVerkn->setColumnHidden(1, true);
    lbVerkn->setColumnHidden(2, true);
    lbVerkn->setAcceptDrops(true);
    lbVerkn->viewport()->setAcceptDrops(true);
    lbVerkn->viewport()->installEventFilter(this);
    connect(lbVerkn, &QTreeWidget::itemSelectionChanged, this, &winRareEdit::lbVerkn_Change);
    bbVerknRem = button(Einstellungen, {543, 151, 22, 17}, "Verknüpfung entfernen", p_remove,
                        p_add_remove_mask, false);
    connect(bbVerknRem, &cButtonCanvas::action, this, &winRareEdit::bbVerknRem_action);
    bbVerknAdd = button(Einstellungen, {543, 168, 22, 17}, "Mit anderem Lied verknüpfen", p_add,
                        p_add_remove_mask, true);
    connect(bbVerknAdd, &cButtonCanvas::action, this, &winRareEdit::bbVerknAdd_action);
    label("Während der Präsentation können Sie direkt zu den hier angegebenen Liedern wechseln "
          "(z.B. einer anderen Sprachversion des Liedes)",
          Einstellungen, {150, 190, 430, 36}, false, 10);
    label("Notiz:", Einstellungen, {38, 240, 100, 20}, true);
    efNotiz = field(Einstellungen, {150, 238, 387, 22}, true);
    label("Diese Notiz wird beim Einfügen in eine Präsentation übernommen und wird im "
          "Zwei-Monitor-Betrieb angezeigt.",
          Einstellungen, {150, 261, 387, 33}, false, 10);
    label("Tonart:", Einstellungen, {38, 308, 100, 20}, true);
    efTonart = field(Einstellungen, {150, 306, 387, 22}, true);
    label("CCLI-Liednummer:", Einstellungen, {7, 348, 131, 20}, true);
    efCCLI = field(Einstellungen, {150, 346, 387, 22}, true);

    // Strophen
    label("Strophen:", Strophen, {18, 103, 100, 20});
    lbStr = list(Strophen, {18, 125, 305, 110}, 3, new StropheList(*this, content));
    lbStr->setHeaderHidden(false);
    lbStr->setHeaderLabels({QStringLiteral("id"), QStringLiteral("Nr."), QStringLiteral("Text")});
    lbStr->setColumnHidden(0, true);
    lbStr->setColumnWidth(1, 40);
    lbStr->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbStr->setDragEnabled(true);
    lbStr->setAcceptDrops(true);
    lbStr->viewport()->setAcceptDrops(true);
    lbStr->setDragDropMode(QAbstractItemView::DragDrop);
    connect(lbStr, &QTreeWidget::itemSelectionChanged, this, &winRareEdit::lbStr_Change);
    bbStrRem = button(Strophen, {332, 201, 22, 17}, "Strophe entfernen", p_remove,
                      p_add_remove_mask, false);
    connect(bbStrRem, &cButtonCanvas::action, this, &winRareEdit::bbStrRem_action);
    bbStrAdd =
        button(Strophen, {332, 218, 22, 17}, "Strophe hinzufügen", p_add, p_add_remove_mask, true);
    connect(bbStrAdd, &cButtonCanvas::action, this, [this] { appendStrophe(); });
    bbRfAdd = button(Strophen, {375, 161, 26, 20}, "Strophe zur Reihenfolge hinzufügen",
                     p_pfeilsingle, p_bttnmaskltop, false);
    cvRfMultiAdd = button(Strophen, {375, 181, 26, 20},
                          "Automatisch eine Reihenfolge der Strophen erstellen (Refrain mit Nr. "
                          "\"Ref\" / \"R\" / \"C\") ",
                          p_pfeilmulti, p_bttnmasklbottom, false);
    connect(lbStr, &QTreeWidget::itemSelectionChanged, this,
            [this] { bbRfAdd->setEnabled(!lbStr->selectedItems().isEmpty()); });
    label("Reihenfolge:", Strophen, {427, 103, 100, 20});
    lbRf = list(Strophen, {427, 125, 73, 110}, 2);
    lbRf->setColumnHidden(0, true);
    lbRf->setDragDropMode(QAbstractItemView::InternalMove);
    lbRf->viewport()->setAcceptDrops(true);
    lbRf->viewport()->installEventFilter(this);
    connect(lbRf, &QTreeWidget::itemSelectionChanged, this, &winRareEdit::lbRf_Change);
    connect(bbRfAdd, &cButtonCanvas::action, this, &winRareEdit::bbRfAdd_action);
    connect(cvRfMultiAdd, &cButtonCanvas::action, this, [this] { cvRfMultiAdd_action(); });
    bbRfRem = button(Strophen, {506, 218, 22, 17}, "Strophe aus der Reihenfolge entfernen",
                     p_remove, p_add_remove_mask, false);
    connect(bbRfRem, &cButtonCanvas::action, this, &winRareEdit::bbRfRem_action);
    label("Bearbeiten:", Strophen, {18, 237, 100, 20});
    auto* separator2 = new QFrame(content);
    separator2->setFrameShape(QFrame::HLine);
    separator2->setFrameShadow(QFrame::Sunken);
    separator2->setGeometry(99, 249, 485, 4);
    setPage(separator2, Strophen);
    label("Nr.:", Strophen, {18, 262, 48, 22}, true);
    efKey = new QLineEdit(content);
    efKey->setGeometry(69, 262, 67, 22);
    efKey->setEnabled(false);
    efKey->installEventFilter(this);
    connect(efKey, &QLineEdit::textChanged, this, [this] { Saved(false); });
    setPage(efKey, Strophen);
    label("Text:", Strophen, {18, 287, 48, 22});
    efStrophe = new myPasteEditf(content);
    efStrophe->setGeometry(18, 309, 268, 170);
    efStrophe->setEnabled(false);
    efStrophe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    efStrophe->installEventFilter(this);
    connect(efStrophe, &QPlainTextEdit::textChanged, this, &winRareEdit::efStrophe_TextChange);
    setPage(efStrophe, Strophen);
    cvShow = new cSIEditCanvas(content);
    cvShow->editable = false;
    cvShow->setGeometry(296, 259, 288, 221);
    setPage(cvShow, Strophen);

    connect(plFolie, &QTabWidget::currentChanged, this, [this] {
        showPageControls();
        plFolie_Change();
    });
    showPageControls();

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

void winRareEdit::setPage(QWidget* control, int page) {
    pageControls_.append({control, page});
}

void winRareEdit::showPageControls() {
    const int shown = plFolie->currentIndex();
    for (const auto& [control, page] : pageControls_) {
        control->setVisible(page == shown);
        control->raise();
    }
}

void winRareEdit::buildPreview() {
    sPreviewVorlage = std::make_shared<cSVorlage>();
    sPreviewVorlage->openCLStandardVorlage(1, prefs::Vorlage_Show_DefaultFont);
    for (const auto& object : sPreviewVorlage->objects)
        if (auto text = std::dynamic_pointer_cast<cSOneStyleText>(object))
            text->VorschauAktiv = false;
    sPreviewSI = std::make_shared<cShowItem>();
    auto songRare = std::make_shared<cSLiedFolie>();
    songRare->userf = true;
    sPreviewSI->objects.append(songRare);
}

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
    guarded("newRare", [&] {
        mwin = main;
        rare = std::make_shared<cFolie>();
        rare->setid();
        bindPreview();
        setTitle(QStringLiteral("Neues Lied"));
        if (importer)
            importer->setNeueFolieEnabled(false);
        newRareTim->start();
        lbKategorienAktua(true);
        spracheaktua(QStringLiteral("Deutsch"));
    });
}

void winRareEdit::openRare(QWidget* main, const QString& name) {
    bool failed = false;
    guarded("openRare(2)", [&] {
        rare = std::make_shared<cFolie>();
        failed = rare->open(name, false);
        if (!failed)
            openRare(main);
    });
    if (failed) {
        // The reader has reported why; the editor goes without a song.
        rare.reset();
        close();
    }
}

void winRareEdit::openRare(QWidget* main) {
    guarded("openRare(1)", [&] {
        mwin = main;
        if (!rare)
            return;
        bindPreview();
        if (!rare->file.isEmpty())
            setTitle(QFileInfo(rare->file).fileName());
        for (const QString& t : rare->titel)
            new QTreeWidgetItem(lbTitel, {t});
        spracheaktua(rare->sprache);
        efNotiz->setPlainText(rare->notiz);
        efTonart->setPlainText(rare->Tonart);
        efCCLI->setPlainText(rare->ccli_ID);
        efVersion->setPlainText(rare->versionsinfo);
        if (!rare->rf.isEmpty() && rare->rf.first())
            for (const QString& item : rare->rf.first()->item)
                new QTreeWidgetItem(lbRf, {item});
        aktuaStr();
        for (const QString& v : rare->verknFolien) {
            const QString info = getRareInfoFromName(v);
            if (info.isEmpty()) {
                Constant::myMsgBox(QStringLiteral("Die verknüpfte Datei wurde nicht gefunden!"));
                appendLinkRow(v, v, QString());
            } else {
                appendLinkRow(SongEditorRules::linkTextOnOpen(info), v, QString());
            }
        }
        efCopyright->setPlainText(Constant::convertXMLOpenEndOfLine(rare->Copyright));
        fillBuchhinweisListbox(*rare, *lbBuch);
        // A row carries the unknown XML of its entry wherever it is moved.
        for (int row = 0; row < rare->buchhinweis.size() && row < lbBuch->topLevelItemCount();
             ++row)
            lbBuch->topLevelItem(row)->setData(0, Qt::UserRole, rare->buchhinweis[row].xmladd);
        lbKategorienAktua(true);
        aktuaRF();
        Saved(true);
        if (rare->id.isEmpty())
            Saved(false);
        if (!rare->file.isEmpty()) {
            const QString fileName = QFileInfo(rare->file).fileName();
            QPointer<QObject>* entry = Constant::fensterRareEdit().find(fileName);
            if (!entry || entry->isNull()) {
                Constant::fensterRareEdit().insert(fileName, QPointer<QObject>(this));
                registeredName_ = fileName;
            }
        }
        if (rare->fileVersionOld) {
            UserDialogs::current().note(oldVersionNote, this);
            Saved(false);
        }
        tiStart->start();
    });
}

// --- Saved mark

void winRareEdit::Saved(bool b) {
    issaved = b;
    Constant::setWindowModified(this, !b);
}

// --- Shared operations

void winRareEdit::showPreview() {
    guarded("ShowPreview", [&] {
        if (loadingStrEd)
            return;
        if (strEd)
            sPreviewSI->updatedStyle();
        cvShow->schritt = strEdStrophe;
        cvShow->repaint();
    });
}

QString winRareEdit::getDropObj(const QMimeData& item) {
    QString name;
    guarded("getDropObj", [&] {
        // The reader keeps trailing digits: a song named "Psalm 100" stays "Psalm 100".
        helpfield->setText(SongDrag::read(item));
        name = helpfield->text();
    });
    return name;
}

bool winRareEdit::handleGlobalKeys(int keyCode) {
    const int next =
        SongEditorRules::tabAfterKey(plFolie->currentIndex(), plFolie->count(), keyCode);
    if (next < 0)
        return false;
    plFolie->setCurrentIndex(next);
    return true;
}

void winRareEdit::restoreBuechernachVerknRareSel() {
    App().auswahlbuecher = wVerknRareBuecher;
}

void winRareEdit::aktuaStr() {
    guarded("AktuaStr", [&] {
        auto songRare = previewRare();
        songRare->rf->item.clear();
        lbStr->clear();
        QStringList keys;
        for (const cStrophePtr& s : rare->strophen)
            keys.append(s->key);
        keys = SongEditorRules::keysForRebuild(keys);
        for (int i = 0; i < rare->strophen.size(); ++i) {
            const cStrophePtr& s = rare->strophen[i];
            s->key = keys[i];
            songRare->rf->item.append(QString::number(i));
            new StropheRow(lbStr, {QString::number(i), s->key, rowText(s->text)}, s->sortnr);
        }
        cvRfMultiAdd->setEnabled(!rare->strophen.isEmpty());
        lbStr->sortItems(0, Qt::AscendingOrder);
    });
}

void winRareEdit::aktuaRF() {
    for (int row = 0; row < lbRf->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lbRf->topLevelItem(row);
        const int n = SongEditorRules::leadingNumber(item->text(0));
        if (n < 0) {
            Constant::myMsgBox(QStringLiteral("Fehler in winRareEdit:AktuaRF"));
            return;
        }
        item->setText(1,
                      n >= rare->strophen.size() ? QStringLiteral("?!?") : rare->strophen[n]->key);
    }
}

// --- Language popup and category list

void winRareEdit::spracheaktua(const QString& name) {
    SongEditorRules::LanguageRows rows = SongEditorRules::languageRows(App().sprachen.keys(), name);
    // A language the library does not know (a newer version's number, "7") gets a row of its
    // own: selecting another row in its place would change the song's language on saving.
    if (!name.isEmpty() && rows.rows.value(rows.selected).compare(name, Qt::CaseInsensitive)) {
        rows.selected = int(rows.rows.size()) - 1;
        rows.rows.insert(rows.selected, name);
    }
    // Emptying and refilling the popup moves its index through -1 and 0; none of that is a
    // choice of the user, so it must not open the language dialog.
    rebuildingSprache_ = true;
    pmSprache->clear();
    pmSprache->addItems(rows.rows);
    pmSprache->setCurrentIndex(rows.selected);
    rebuildingSprache_ = false;
    // Selecting the row from code counts as a change.
    pmSprache_Change();
}

QString winRareEdit::rareSprache() const {
    return rare ? rare->sprache : QString();
}

void winRareEdit::lbKategorienAktua(bool force) {
    if (!force && !App().kategorieaktua)
        return;
    QList<SongEditorRules::CategoryRow> current;
    for (int row = 0; row < lbKategorien->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbKategorien->topLevelItem(row);
        current.append({item->text(0), item->checkState(0) == Qt::Checked});
    }
    const auto rows =
        SongEditorRules::categoryRows(App().kategorien.keys(), rare.get(), current, force);
    const QSignalBlocker block(lbKategorien);
    lbKategorien->clear();
    for (const auto& row : rows) {
        auto* item = new QTreeWidgetItem(lbKategorien, {row.name});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void winRareEdit::pmSprache_Change() {
    if (pmSprache->count() > 0 && pmSprache->currentIndex() == pmSprache->count() - 1) {
        winSpracheAndere* dialog = winSpracheAndere::instance(this);
        dialog->fwin = this;
        return;
    }
    Saved(false);
}

void winRareEdit::pbKategorie_Action() {
    winKategorie* w = winKategorie::instance();
    w->show();
    w->raise();
    w->activateWindow();
}

void winRareEdit::bbCPSignInsert_action() {
    efCopyright->insertPlainText(QStringLiteral("©"));
}

// --- Book list (for the book-entry dialog)

int winRareEdit::lbBuchRowCount() const {
    return lbBuch->topLevelItemCount();
}

QString winRareEdit::lbBuchCell(int row, int column) const {
    const QTreeWidgetItem* item = lbBuch->topLevelItem(row);
    return item && column >= 0 && column < 2 ? item->text(column) : QString();
}

void winRareEdit::lbBuchSetRow(int row, const QString& book, const QString& number) {
    if (QTreeWidgetItem* item = lbBuch->topLevelItem(row)) {
        item->setText(0, book);
        item->setText(1, number);
    }
}

void winRareEdit::lbBuchAppendRow(const QString& book, const QString& number) {
    new QTreeWidgetItem(lbBuch, {book, number});
}

void winRareEdit::startTiStart() {
    tiStart->start();
}

// --- Linked songs

void winRareEdit::appendLinkRow(const QString& text, const QString& fileName, const QString& mark) {
    new QTreeWidgetItem(lbVerkn, {text, fileName, mark});
}

void winRareEdit::lbVerkn_DropObject(const QMimeData& item) {
    guarded("lbVerkn:DropObj", [&] {
        if (!SongDrag::has(item))
            return;
        const QString fileName = getDropObj(item);
        const QString info = getRareInfoFromName(fileName);
        if (info.isEmpty()) {
            Constant::myMsgBox(QStringLiteral("Die verknüpfte Datei wurde nicht gefunden."));
            appendLinkRow(fileName, fileName, QStringLiteral("1"));
        } else {
            appendLinkRow(SongEditorRules::linkTextOnDrop(info), fileName, QStringLiteral("1"));
        }
        Saved(false);
    });
}

void winRareEdit::lbVerkn_Change() {
    guarded("lbVerkn:Change",
            [&] { bbVerknRem->setEnabled(lbVerkn->selectedItems().size() == 1); });
}

void winRareEdit::bbVerknAdd_action() {
    guarded("bbVerknAdd:Action", [&] {
        wVerknRareBuecher = App().auswahlbuecher;
        QStringList books;
        for (int row = 0; row < lbBuch->topLevelItemCount(); ++row)
            books.append(lbBuch->topLevelItem(row)->text(0));
        App().auswahlbuecher = SongEditorRules::chooserBooks(books);
        SongChooser::current().openForLink(*this);
    });
}

void winRareEdit::addChosenLink(const QString& displayText, const QString& fileName) {
    appendLinkRow(displayText, fileName, QStringLiteral("1"));
    Saved(false);
    restoreBuechernachVerknRareSel();
}

void winRareEdit::bbVerknRem_action() {
    guarded("bbVerknRem:Action", [&] {
        const QList<QTreeWidgetItem*> selected = lbVerkn->selectedItems();
        if (selected.size() != 1)
            return;
        delete selected.first();
        Saved(false);
    });
}

bool winRareEdit::lbVerkn_KeyDown(int keyCode) {
    guarded("lbVerkn:KeyDown", [&] {
        if (handleGlobalKeys(keyCode))
            return;
        if (lbVerkn->selectedItems().size() == 1 && (keyCode == 8 || keyCode == 127)) {
            delete lbVerkn->selectedItems().first();
            Saved(false);
        }
    });
    return false;
}

// --- Tab change

void winRareEdit::plFolie_Change() {
    if (plFolie->currentIndex() != Strophen)
        return;
    if (lbStr->topLevelItemCount() > 0) {
        lbStr->clearSelection();
        lbStr->setCurrentItem(lbStr->topLevelItem(0));
        efStrophe->setFocus();
    } else {
        appendStrophe();
    }
}

// --- Events

bool winRareEdit::eventFilter(QObject* watched, QEvent* event) {
    if (lbVerkn && watched == lbVerkn->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData() && SongDrag::has(*drag->mimeData())) {
                drag->acceptProposedAction();
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData())
                lbVerkn_DropObject(*drop->mimeData());
            drop->acceptProposedAction();
            return true;
        }
        return false;
    }
    if (lbTitel && watched == lbTitel->viewport())
        return listDropFilter(lbTitel, event);
    if (lbBuch && watched == lbBuch->viewport())
        return listDropFilter(lbBuch, event);
    if (lbRf && watched == lbRf->viewport()) {
        const auto type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        // A row moved within the list is the list's own business; it only marks the song.
        if (drop->source() == lbRf) {
            if (type == QEvent::Drop)
                Saved(false);
            return false;
        }
        if (!drop->mimeData() || !StropheDrag::has(*drop->mimeData()))
            return false;
        if (type == QEvent::Drop)
            lbRf_DropObject(*drop->mimeData());
        drop->acceptProposedAction();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = keyCodeOf(*key);
    if (forwardingKey_)
        return false;
    if (watched == lbVerkn) {
        lbVerkn_KeyDown(code);
        passOn(watched, event);
        return true;
    }
    if (watched == lbTitel || watched == lbBuch) {
        if (watched == lbTitel)
            lbTitel_KeyDown(code);
        else
            lbBuch_KeyDown(code);
        passOn(watched, event);
        return true;
    }
    if (watched == lbRf) {
        lbRf_KeyDown(code);
        passOn(watched, event);
        return true;
    }
    if (watched == lbStr) {
        lbStr_KeyDown(code);
        passOn(watched, event);
        return true;
    }
    if (handleGlobalKeys(code)) {
        // The lists hear the page keys as well; the fields take them as the editor's alone.
        if (qobject_cast<QTreeWidget*>(watched) || watched == pmSprache)
            passOn(watched, event);
        return true;
    }
    // Alt+Return in the strophe fields starts the next strophe instead of a new line.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers().testFlag(Qt::AltModifier) && (watched == efKey || watched == efStrophe)) {
        appendStrophe();
        return true;
    }
    // A one-line field takes no line break.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (watched == efVersion || watched == efNotiz || watched == efTonart || watched == efCCLI))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void winRareEdit::passOn(QObject* control, QEvent* event) {
    // Delivered past this filter; what the control leaves unused goes on to the window, which
    // must not act on it a second time.
    const QScopedValueRollback forwarding(forwardingKey_, true);
    QCoreApplication::sendEvent(control, event);
    event->accept();
}

void winRareEdit::keyPressEvent(QKeyEvent* event) {
    if (!forwardingKey_ && handleGlobalKeys(keyCodeOf(*event)))
        return;
    QMainWindow::keyPressEvent(event);
}

void winRareEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && rare)
        lbKategorienAktua(false);
    QMainWindow::changeEvent(event);
}

void winRareEdit::closeEvent(QCloseEvent* event) {
    bool mayClose = true;
    try {
        if (strEd)
            saveStrEd();
        // An editor whose song could not be read has nothing to save.
        if (rare && !saved()) {
            const int answer = defaultDialog(
                QStringLiteral("OK"), QStringLiteral("Abbrechen"), QStringLiteral("Nicht sichern"),
                QStringLiteral("Wollen Sie die Änderungen an dem Lied \"") +
                    windowTitle().remove(QStringLiteral("[*]")) + QStringLiteral("\" sichern?"),
                QString(), 1, false, 0, 1, this, QStringLiteral("s"), QStringLiteral("."),
                QStringLiteral("d"));
            if (answer == 0)
                mayClose = !schliessenUndSichern(true);
            else if (answer == 1)
                mayClose = false;
        }
    } catch (...) {
        // Closing now could lose the changes; the window stays for another try.
        Constant::myMsgBox(QStringLiteral("Fehler in winRareEdit:CancelClose"));
        mayClose = false;
    }
    if (!mayClose) {
        event->ignore();
        return;
    }
    if (rare && !rare->file.isEmpty()) {
        const QString fileName = QFileInfo(rare->file).fileName();
        QPointer<QObject>* entry = Constant::fensterRareEdit().find(fileName);
        if (entry && entry->data() == this)
            Constant::fensterRareEdit().remove(fileName);
    }
    if (importer)
        importer->editWinClosed(this);
    SongChooser::current().closeForLink(*this);
    event->accept();
}

void winRareEdit::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    bounds_.storeShown(false);
}

void winRareEdit::placeWindow() {
    if (prefs::fensterpositionenMerken)
        bounds_.restore(false);
}

// --- Strophe editor

QString winRareEdit::getIDfromKey(const QString& key) const {
    for (int i = 0; i < rare->strophen.size(); ++i)
        if (QString::compare(rare->strophen[i]->key, key, Qt::CaseInsensitive) == 0)
            return QString::number(i);
    return {};
}

void winRareEdit::saveStrEd() {
    guarded("saveStrEd", [&] {
        if (strEdStrophe < 0 || !strEd)
            return;
        const QString typed = efStrophe->toPlainText();
        strEd->text = normalisedLineEnds(typed);
        const QString key = efKey->text();
        if (Constant::checkRareStrophenKey(rare.get(), strEdStrophe, key))
            Constant::myMsgBox(QStringLiteral("Das Feld \"Key\" kann nicht übernommen werden, da "
                                              "schon bei einer anderen Strophe dieser Wert "
                                              "vorhanden ist."));
        else if (!key.isEmpty())
            strEd->key = key;
        aktuaRF();
        const QString index = QString::number(strEdStrophe);
        for (int row = 0; row < lbStr->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = lbStr->topLevelItem(row);
            if (item->text(0) == index) {
                item->setText(2, rowText(typed));
                item->setText(1, strEd->key);
            }
        }
    });
}

void winRareEdit::loadStrEd() {
    guarded("loadStrEd", [&] {
        const bool wasSaved = saved();
        loadingStrEd = true;
        const QList<QTreeWidgetItem*> selected = lbStr->selectedItems();
        if (selected.size() == 1) {
            const int index = SongEditorRules::leadingNumber(selected.first()->text(0));
            if (index >= 0 && index < rare->strophen.size()) {
                firstUpdateRunAfterLoad = true;
                strEdStrophe = index;
                strEd = rare->strophen[index];
                efStrophe->setPlainText(strEd->text);
                efKey->setText(strEd->key);
            }
        }
        loadingStrEd = false;
        if (selected.size() == 1)
            showPreview();
        Saved(wasSaved);
    });
}

void winRareEdit::enableStrEd() {
    guarded("AktuaEnableStrEd", [&] {
        const bool single = lbStr->selectedItems().size() < 2;
        efStrophe->setEnabled(single);
        efKey->setEnabled(single);
        bbStrRem->setEnabled(single);
        if (addedStr) {
            efStrophe->setFocus();
            addedStr = false;
        }
    });
}

void winRareEdit::disableStrEd() {
    guarded("AktuaDisableStrEdF", [&] {
        const bool wasSaved = saved();
        efStrophe->clear();
        efKey->clear();
        // Emptying the field started the preview timer as typing does; its run would mark
        // the song modified though nothing was edited.
        preTimer->stop();
        efStrophe->setEnabled(false);
        efKey->setEnabled(false);
        Saved(wasSaved);
    });
}

void winRareEdit::closeStrEd() {
    if (strEd)
        saveStrEd();
    strEd.reset();
    strEdStrophe = -1;
}

void winRareEdit::lbStr_Change() {
    guarded("lbStr:Change", [&] {
        const int top = topmostSelectedRow(lbStr);
        if (top < 0) {
            if (strEdStrophe != -1) {
                closeStrEd();
                disableStrEd();
                bbStrRem->setEnabled(false);
            }
            return;
        }
        if (SongEditorRules::leadingNumber(lbStr->topLevelItem(top)->text(0)) != strEdStrophe) {
            if (strEd)
                saveStrEd();
            loadStrEd();
        }
        enableStrEd();
    });
}

bool winRareEdit::lbStr_DragRow(int) {
    bool allow = false;
    guarded("lbStr:DragRow", [&] {
        closeStrEd();
        const int selected = int(lbStr->selectedItems().size());
        const bool removable = lbStr->topLevelItemCount() > 1 && selected == 1;
        bbStrRem->setEnabled(removable);
        bbRfAdd->setEnabled(removable);
        if (selected == 1) {
            loadStrEd();
            enableStrEd();
        } else {
            disableStrEd();
        }
        allow = true;
    });
    return allow;
}

void winRareEdit::lbStr_DragReorderRows(int newPosition) {
    const int src = topmostSelectedRow(lbStr);
    const QList<int> numbers =
        SongEditorRules::sortNumbersAfterMove(lbStr->topLevelItemCount(), src, newPosition);
    if (numbers.isEmpty())
        return;
    for (int row = 0; row < numbers.size(); ++row) {
        QTreeWidgetItem* item = lbStr->topLevelItem(row);
        const int index = SongEditorRules::leadingNumber(item->text(0));
        if (index >= 0 && index < rare->strophen.size())
            rare->strophen[index]->sortnr = numbers[row];
        item->setData(0, Qt::UserRole, numbers[row]);
    }
    lbStr->sortItems(0, Qt::AscendingOrder);
    Saved(false);
}

void winRareEdit::lbStr_DropObject(const QMimeData& item) {
    if (item.hasText())
        appendStrophe(item.text(), QString());
}

void winRareEdit::removeFromOrder(int index) {
    const QStringList order = SongEditorRules::orderAfterRemoval(column0(lbRf), index);
    lbRf->clear();
    for (const QString& row : order)
        new QTreeWidgetItem(lbRf, {row});
}

void winRareEdit::removeSelectedStrophe(int icon) {
    const QList<QTreeWidgetItem*> selected = lbStr->selectedItems();
    const int k = SongEditorRules::leadingNumber(selected.first()->text(0));
    const int answer =
        defaultDialog(QStringLiteral("Abbrechen"), QStringLiteral("Löschen"), QString(),
                      QStringLiteral("Wollen Sie die Strophe wirklich löschen?"),
                      QStringLiteral("Dieses kann nicht wiederrufen werden!"), icon, false, 0, 0);
    if (answer != 1)
        return;
    removeFromOrder(k);
    lbStr->clearSelection();
    if (k >= 0 && k < rare->strophen.size())
        rare->strophen.removeAt(k);
    aktuaStr();
    aktuaRF();
    showPreview();
    Saved(false);
}

void winRareEdit::bbStrRem_action() {
    guarded("bbStrRem:Action", [&] {
        const QList<QTreeWidgetItem*> selected = lbStr->selectedItems();
        const int k =
            selected.size() == 1 ? SongEditorRules::leadingNumber(selected.first()->text(0)) : -1;
        if (lbStr->topLevelItemCount() <= 1 || selected.size() != 1 || k < 0 ||
            k >= rare->strophen.size()) {
            QApplication::beep();
            return;
        }
        removeSelectedStrophe(1);
    });
}

void winRareEdit::lbStr_KeyDown(int keyCode) {
    guarded("lbstr:keyDown", [&] {
        if (handleGlobalKeys(keyCode))
            return;
        if ((keyCode == 8 || keyCode == 127) && lbStr->topLevelItemCount() > 1 &&
            lbStr->selectedItems().size() == 1)
            removeSelectedStrophe(2);
    });
}

void winRareEdit::efStrophe_TextChange() {
    guarded("efStrophe:Textchange", [&] {
        if (strEd)
            strEd->text = efStrophe->toPlainText();
        preTimer->stop();
        preTimer->start();
        Saved(false);
    });
}

void winRareEdit::preTimer_Action() {
    if (firstUpdateRunAfterLoad) {
        firstUpdateRunAfterLoad = false;
        return;
    }
    showPreview();
    Saved(false);
}

void winRareEdit::appendStrophe(const QString& text, const QString& key) {
    appendStrophen({{text, key}});
}

void winRareEdit::appendStrophen(const QList<std::pair<QString, QString>>& strophes) {
    if (strophes.isEmpty())
        return;
    guarded("bbStrAdd:Action", [&] {
        lbStr->clearSelection();
        QStringList keys;
        for (const cStrophePtr& s : rare->strophen)
            keys.append(s->key);
        SongEditorRules::NewStropheKeys newKeys(keys);
        qint32 sortnr = 1;
        if (QTreeWidgetItem* last = lbStr->topLevelItem(lbStr->topLevelItemCount() - 1)) {
            const int index = SongEditorRules::leadingNumber(last->text(0));
            if (index >= 0 && index < rare->strophen.size())
                sortnr = rare->strophen[index]->sortnr + 1;
        }
        for (const auto& [text, key] : strophes) {
            auto strophe = std::make_shared<cStrophe>();
            strophe->key = newKeys.next(key);
            strophe->sortnr = sortnr++;
            strophe->text = text;
            rare->strophen.append(strophe);
        }
        const QString index = QString::number(rare->strophen.size() - 1);
        aktuaStr();
        addedStr = true;
        for (int row = lbStr->topLevelItemCount() - 1; row >= 0; --row)
            if (lbStr->topLevelItem(row)->text(0) == index) {
                lbStr->setCurrentItem(lbStr->topLevelItem(row));
                break;
            }
        Saved(false);
    });
    // On an error, too.
    Saved(false);
}

void winRareEdit::appendStrophe() {
    appendStrophe(QString(), QString());
}

// --- Filling the editor from an import

void winRareEdit::importRare(QWidget* main, std::shared_ptr<cFolie> song, bool dropNoBookRow) {
    guarded("importRare", [&] {
        setTitle(importtitle);
        rare = std::move(song);
        rare->setid();
        openRare(main);
        for (const cStrophePtr& s : rare->strophen) {
            s->font = QStringLiteral("Verdana");
            s->align = 0;
            s->size = 14;
            s->bold = false;
            s->italic = false;
            s->underl = false;
        }
        if (importer)
            importer->setNeueFolieEnabled(false);
        if (dropNoBookRow && lbBuch->topLevelItemCount() == 1 &&
            lbBuch->topLevelItem(0)->text(0) == cFolie::keinBuch)
            delete lbBuch->topLevelItem(0);
        newRareTim->start();
        Saved(false);
        lbKategorienAktua(true);
    });
}

void winRareEdit::importSingleStart(QWidget* main) {
    guarded("importSingleStart", [&] {
        mwin = main;
        rare = std::make_shared<cFolie>();
        rare->setid();
        setTitle(QStringLiteral("Neue Folie"));
        lbKategorienAktua(true);
        spracheaktua(QStringLiteral("Deutsch"));
    });
}

void winRareEdit::importSingleFine() {
    newRareTim->start();
    bindPreview();
    aktuaRF();
    Saved(false);
}

// --- Saving

void winRareEdit::uebernehmen() {
    rare->titel = column0(lbTitel);
    rare->sprache = pmSprache->currentText();
    rare->rf.first()->item = column0(lbRf);
    rare->notiz = efNotiz->toPlainText();
    rare->Tonart = efTonart->toPlainText();
    rare->ccli_ID = efCCLI->toPlainText();
    rare->versionsinfo = efVersion->toPlainText();
    rare->verknFolien.clear();
    for (int row = 0; row < lbVerkn->topLevelItemCount(); ++row)
        rare->verknFolien.append(lbVerkn->topLevelItem(row)->text(1));
    rare->Copyright = Constant::convertSaveEndOfLine(efCopyright->toPlainText());
    rare->buchhinweis.clear();
    for (int row = 0; row < lbBuch->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbBuch->topLevelItem(row);
        rare->buchhinweis.append(BuchhinweisRow{QString(item->text(0)).remove(cFolie::keinBuch),
                                                item->text(1),
                                                item->data(0, Qt::UserRole).toString()});
    }
    rare->kategorien.clear();
    for (int row = 0; row < lbKategorien->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbKategorien->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            rare->kategorien.append(item->text(0));
    }
}

bool winRareEdit::orderWarningsPassed() {
    const QStringList order = column0(lbRf);
    QString question, explanation;
    if (order.isEmpty() && lbStr->topLevelItemCount() > 0) {
        question = QStringLiteral(
            "Sie haben zwar Strophen eingegeben, aber keine Anzeigereihenfolge eingegeben. Wenn "
            "Sie das Lied so anzeigen, wird keine Strophe angezeigt werden.");
        explanation = QStringLiteral("Um die Strophen in eine Reihenfolge zu bringen, wählen Sie "
                                     "\"Abbrechen\" und ziehen Sie sie mit der Maus auf die Liste "
                                     "\"Reihenfolge\"");
    } else {
        for (const QString& strophe : column0(lbStr))
            if (!order.contains(strophe)) {
                question = QStringLiteral(
                    "Sie haben nicht alle Strophen zur Anzeigereihenfolge hinzugefügt. Wenn Sie "
                    "das Lied so anzeigen, werden diese Strophen nicht angezeigt.");
                explanation = QStringLiteral(
                    "Um die Strophen zu der Reihenfolge hinzuzufügen, wählen Sie \"Abbrechen\" und "
                    "ziehen Sie sie mit der Maus auf die Liste \"Reihenfolge\"");
                break;
            }
    }
    if (question.isEmpty())
        return true;
    return defaultDialog(QStringLiteral("OK"), QStringLiteral("Abbrechen"), QString(), question,
                         explanation, 1, false, 1, 1, this, QString(), QString(), QString()) == 0;
}

bool winRareEdit::save() {
    try {
        uebernehmen();
        if (!orderWarningsPassed())
            return true;
        const bool hadFile = !rare->file.isEmpty();
        // A song still without a file was not saved: its name dialog was left without a name.
        if (rare->save() || rare->file.isEmpty())
            return true;
        Saved(true);
        if (!hadFile) {
            const QString fileName = QFileInfo(rare->file).fileName();
            QPointer<QObject>* entry = Constant::fensterRareEdit().find(fileName);
            if (!entry || entry->isNull()) {
                Constant::fensterRareEdit().insert(fileName, QPointer<QObject>(this));
                registeredName_ = fileName;
            }
        }
        offerBackLinks();
        Library::readFoils();
        return false;
    } catch (...) {
        Constant::myMsgBox(QStringLiteral("Fehler in winRareEdit:save"));
        Saved(false);
        return true;
    }
}

void winRareEdit::offerBackLinks() {
    const QString ownName = QFileInfo(rare->file).fileName();
    for (int row = 0; row < lbVerkn->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbVerkn->topLevelItem(row);
        if (item->text(2) != QStringLiteral("1"))
            continue;
        const QString linked = item->text(1);
        const cRareNodePtr entry = App().gibFolie(linked);
        if (!entry)
            continue;
        // Another editor of the linked song holds what will be saved of it; the link goes there.
        QPointer<QObject>* open = Constant::fensterRareEdit().find(linked);
        auto* other = open ? qobject_cast<winRareEdit*>(open->data()) : nullptr;
        if (other == this)
            continue;
        QStringList links;
        if (other) {
            for (int r = 0; r < other->lbVerkn->topLevelItemCount(); ++r)
                links.append(other->lbVerkn->topLevelItem(r)->text(1));
        } else {
            const cFoliePtr song = entry->rare();
            if (!song)
                continue;
            links = song->verknFolien;
        }
        if (links.contains(ownName))
            continue;
        const QString name = item->text(0);
        const int answer =
            defaultDialog(QStringLiteral("OK"), QStringLiteral("Abbrechen"), QString(),
                          QStringLiteral("Sie haben eine Verknüpfung mit dem Lied \"") + name +
                              QStringLiteral("\" angelegt. Wollen Sie umgekehrt auch das Lied \"") +
                              name + QStringLiteral("\" mit diesem aktuellen Lied verknüpfen?"),
                          QString(), 2, false, 0, 1);
        if (answer != 0)
            continue;
        if (other) {
            QString text = SongEditorRules::linkTextOnDrop(getRareInfoFromName(ownName));
            if (text.isEmpty())
                text = rare->titel.join(QLatin1Char('/'));
            other->appendLinkRow(text, ownName, QString());
            other->Saved(false);
            continue;
        }
        const cFoliePtr song = entry->rare();
        song->verknFolien.append(ownName);
        if (song->save())
            Constant::myMsgBox(QStringLiteral("Die Verknüpfung konnte nicht gesetzt werden."));
    }
}

bool winRareEdit::sichern() {
    const bool notSaved = save();
    if (notSaved || rare->file.isEmpty())
        return notSaved;
    const QString fileName = QFileInfo(rare->file).fileName();
    if (const cRareNodePtr entry = App().gibFolie(fileName))
        entry->setRare(SongEditorRules::songCopy(*rare));
    else
        Library::readFoils();
    aktuaChangedRare();
    setTitle(fileName);
    return false;
}

bool winRareEdit::schliessenUndSichern(bool closing) {
    const bool notSaved = sichern();
    if (!closing && !notSaved)
        close();
    return notSaved;
}

void winRareEdit::aktuaChangedRare() {
    if (MainWindow* main = MainWindow::existing()) {
        main->songList().sthchanged = true;
        main->aktuaFoils();
    }
    // Every open show, and the presentation running from it, takes the saved song. The windows
    // are held guarded: one that a redraw's report closed is skipped.
    const QString fileName = QFileInfo(rare->file).fileName();
    QList<QPointer<QObject>> shows;
    for (ShowPreparationWindow* w : ShowWindows::current().frontToBack())
        shows << QPointer<QObject>(w->windowObject());
    for (const QPointer<QObject>& guard : shows)
        if (ShowPreparationWindow* w = ShowPreparationWindow::from(guard))
            w->changedSomeRare(fileName);
}

void winRareEdit::_AblageSichern_Action() {
    if (strEd)
        saveStrEd();
    sichern();
}

void winRareEdit::_BearbeitenAllesAuswaehlen_Action() {
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        line->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(focus))
        text->selectAll();
    else if (focus == lbStr)
        lbStr->selectAll();
}

void winRareEdit::EnableMenuItems(QSet<QString>& enabled) const {
    guarded("enableMenuItems", [&] {
        QWidget* focus = QApplication::focusWidget();
        enabled.insert(MenuNames::AblageExportieren);
        // The bar asks while the window is being built as well.
        if (!lbStr)
            return;
        if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
            focus == lbStr)
            enabled.insert(MenuNames::BearbeitenAllesAuswaehlen);
        if (focus == lbStr && lbStr->selectedItems().size() > 1)
            enabled.insert(MenuNames::BearbeitenZusammenfassen);
        enabled.insert(MenuNames::ExportierenTextexportieren);
        enabled.insert(MenuNames::ExportierenChorallumiant2);
        enabled.insert(MenuNames::ExportierenChorallumiantXMLDatei);
        enabled.insert(MenuNames::AblageSichern);
    });
}

void winRareEdit::bindMenus() {
    auto bind = [this](const QString& name, auto action) {
        _AddMenuHandler(name, [this, action] {
            (this->*action)();
            return true;
        });
    };
    bind(MenuNames::AblageSichern, &winRareEdit::_AblageSichern_Action);
    bind(MenuNames::BearbeitenAllesAuswaehlen, &winRareEdit::_BearbeitenAllesAuswaehlen_Action);
    bind(MenuNames::BearbeitenZusammenfassen, &winRareEdit::_BearbeitenZusammenfassen_Action);
    // Every export shows what the window shows: the controls and the open strophe go into the
    // song first.
    auto takeOver = [this] {
        uebernehmen();
        if (strEd)
            saveStrEd();
    };
    _AddMenuHandler(MenuNames::ExportierenTextexportieren, [this, takeOver] {
        guarded("AblageExportierenTextexport", [&] {
            takeOver();
            rareExportWin::open(this);
        });
        return true;
    });
    _AddMenuHandler(MenuNames::ExportierenChorallumiant2, [this, takeOver] {
        takeOver();
        rare->saveold(this);
        return true;
    });
    _AddMenuHandler(MenuNames::ExportierenChorallumiantXMLDatei, [this, takeOver] {
        takeOver();
        rare->export_(this);
        return true;
    });
    _AddMenuHandler(MenuNames::AblageDrucken, [] { return true; });
}

// --- Toolbar

void winRareEdit::ZRToolbar1_Open() {
    auto save = std::make_shared<ZRToolBarButton>(
        QStringLiteral("Speichern"), ZRPictureExt::CompositePictureAndMaskImage(p_tb_save()));
    save->Tag = 1;
    ZRToolbar1->AddItem(save);
    auto import = std::make_shared<ZRToolBarButtonWithMenu>(
        QStringLiteral("Importieren"),
        ZRPictureExt::CompositePictureAndMaskImage(p_tb_import_clip()));
    tbImport = import.get();
    import->Tag = 20;
    import->AddRow(QStringLiteral("Aus der Zwischenablage"));
    import->AddRow(QStringLiteral("PowerPoint-Datei"));
    ZRToolbar1->AddItem(import);
    ZRToolbar1->setMode(0);
    ZRToolbar1->Customizable = true;
    ZRToolbar1->DragReorder = false;
    ZRToolbar1->SetWindowBarSkin();
    ZRToolbar1->show();
}

void winRareEdit::openPasteImport() {
    if (rare->strophen.isEmpty() || !rare->strophen.first() ||
        rare->strophen.first()->text.isEmpty()) {
        auto* w = new winImportSingle;
        w->winedit = this;
        return;
    }
    const int answer = defaultDialog(
        QStringLiteral("Ja"), QStringLiteral("Nein"), QString(),
        QStringLiteral("Das aktuelle Lied enthält schon Text. Wollen Sie statt dessen ein neues "
                       "Lied erstellen?"),
        QString(), 1, false, 0, 1, this, QString(), QString(), QString());
    auto* w = new winImportSingle;
    if (answer == 1)
        w->winedit = this;
    w->getClipText();
}

void winRareEdit::ZRToolbar1_Action(ZRToolBarItem* item) {
    const int tag = item ? item->Tag.toInt() : 0;
    try {
        if (tag == 1) {
            _AblageSichern_Action();
        } else if (tag == 20) {
            const QStringList fields = item->Caption().split(QLatin1Char(':'));
            if (fields.size() < 2)
                return;
            const QString row = fields[1].trimmed();
            if (row.compare(QStringLiteral("Aus der Zwischenablage"), Qt::CaseInsensitive) == 0) {
                saveStrEd();
                openPasteImport();
            } else if (row.compare(QStringLiteral("PowerPoint-Datei"), Qt::CaseInsensitive) == 0) {
                Constant::myMsgBox(QStringLiteral(
                    "Der Import von PowerPoint - Dateien wird leider nur unter Windows "
                    "unterstützt."));
            }
        }
    } catch (...) {
        Constant::myMsgBox(QStringLiteral("Fehler in winRareEdit:toolbar:Action - ") +
                           QString::number(tag));
    }
}

// --- Display order

void winRareEdit::appendOrderRow(int index) {
    new QTreeWidgetItem(lbRf, {QString::number(index)});
}

void winRareEdit::bbRfAdd_action() {
    bool added = false;
    for (int row = 0; row < lbStr->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbStr->topLevelItem(row);
        if (item->isSelected()) {
            appendOrderRow(SongEditorRules::leadingNumber(item->text(0)));
            added = true;
        }
    }
    if (!added)
        return;
    Saved(false);
    aktuaRF();
}

void winRareEdit::lbRf_DropObject(const QMimeData& item) {
    guarded("lbRf:DropObject", [&] {
        const StropheDrag::Strophe strophe = StropheDrag::read(item);
        if (strophe.index >= 0) {
            appendOrderRow(strophe.index);
            Saved(false);
        }
        aktuaRF();
    });
}

void winRareEdit::removeSelectedOrderRow() {
    delete lbRf->selectedItems().first();
    Saved(false);
}

void winRareEdit::lbRf_KeyDown(int keyCode) {
    guarded("lbrf:KeyDown", [&] {
        if (handleGlobalKeys(keyCode))
            return;
        if ((keyCode == 8 || keyCode == 127) && lbRf->selectedItems().size() == 1)
            removeSelectedOrderRow();
    });
}

void winRareEdit::bbRfRem_action() {
    guarded("bbRfRem:Action", [&] {
        if (lbRf->selectedItems().size() != 1) {
            QApplication::beep();
            return;
        }
        removeSelectedOrderRow();
    });
}

void winRareEdit::lbRf_Change() {
    guarded("lbRf:Change", [&] {
        const QList<QTreeWidgetItem*> selected = lbRf->selectedItems();
        bbRfRem->setEnabled(selected.size() == 1);
        if (selected.size() != 1)
            return;
        const QString index = selected.first()->text(0);
        for (int row = 0; row < lbStr->topLevelItemCount(); ++row)
            if (lbStr->topLevelItem(row)->text(0) == index) {
                lbStr->setCurrentItem(lbStr->topLevelItem(row));
                return;
            }
    });
}

void winRareEdit::cvRfMultiAdd_action() {
    // The modifier is read as the button acts: Alt keeps the rows there are. Window managers
    // take Alt+click for moving the window, so Shift+click does the same.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    cvRfMultiAdd_action(held.testAnyFlags(Qt::AltModifier | Qt::ShiftModifier));
}

void winRareEdit::cvRfMultiAdd_action(bool append) {
    if (lbStr->topLevelItemCount() == 0)
        return;
    if (strEd)
        saveStrEd();
    if (!append)
        lbRf->clear();
    for (const QString& key : SongEditorRules::automaticOrder(column(lbStr, 1)))
        new QTreeWidgetItem(lbRf, {getIDfromKey(key)});
    Saved(false);
    aktuaRF();
}

// --- Merging strophes

void winRareEdit::_BearbeitenZusammenfassen_Action() {
    if (QApplication::focusWidget() != lbStr || lbStr->selectedItems().size() < 2)
        return;
    int target = -1;
    QList<int> merged;
    for (int row = 0; row < lbStr->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbStr->topLevelItem(row);
        if (!item->isSelected())
            continue;
        const int index = SongEditorRules::leadingNumber(item->text(0));
        if (target < 0)
            target = index;
        else
            merged.append(index);
    }
    lbStr->clearSelection();
    const auto inSong = [this](int k) { return k >= 0 && k < rare->strophen.size(); };
    if (inSong(target)) {
        const QString blankLine = Constant::platformEndOfLine + Constant::platformEndOfLine;
        for (int k : merged)
            if (inSong(k))
                rare->strophen[target]->text += blankLine + rare->strophen[k]->text;
        std::sort(merged.begin(), merged.end());
        for (auto k = merged.crbegin(); k != merged.crend(); ++k)
            if (inSong(*k)) {
                rare->strophen.removeAt(*k);
                removeFromOrder(*k);
            }
    }
    Saved(false);
    aktuaStr();
    aktuaRF();
}

// --- Titles

bool winRareEdit::listDropFilter(myListbox* list, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    // A row moved within the list is the list's own business; it only marks the song.
    if (drop->source() == list) {
        if (type == QEvent::Drop)
            Saved(false);
        return false;
    }
    if (!drop->mimeData() || !drop->mimeData()->hasText()) {
        drop->ignore();
        return true;
    }
    if (type == QEvent::Drop) {
        if (list == lbTitel)
            lbTitel_DropObject(*drop->mimeData());
        else
            lbBuch_DropObject(*drop->mimeData());
    }
    drop->acceptProposedAction();
    return true;
}

void winRareEdit::openTitleDialog(const QString& prompt, const QString& title,
                                  const QString& proposal, bool neu, int row, bool neueFolie) {
    winRareTitle* dialog = winRareTitle::forCaller(this, this);
    dialog->prepare(prompt, title, proposal);
    dialog->neu = neu;
    if (!neu)
        dialog->li = row;
    dialog->neueFolie = neueFolie;
    dialog->showFor();
}

void winRareEdit::bbTitelAdd_action() {
    guarded("bbTitelAdd:Action", [&] {
        openTitleDialog(QStringLiteral("Titel hinzufügen:"), QStringLiteral("Titel hinzufügen"),
                        QStringLiteral("Neuer Titel"), true, 0, false);
        Saved(false);
    });
}

void winRareEdit::lbTitel_DropObject(const QMimeData& item) {
    if (!item.hasText())
        return;
    openTitleDialog(QStringLiteral("Titel hinzufügen:"), QStringLiteral("Titel hinzufügen"),
                    item.text(), true, 0, false);
    Saved(false);
}

void winRareEdit::lbTitel_DoubleClick() {
    guarded("lbTitel:DoubleClick", [&] {
        const int row = lbTitel->indexOfTopLevelItem(lbTitel->currentItem());
        if (lbTitel->topLevelItemCount() == 0 || row < 0 || lbTitel->selectedItems().size() != 1)
            return;
        openTitleDialog(QStringLiteral("Titel bearbeiten:"), QStringLiteral("Titel bearbeiten"),
                        lbTitel->topLevelItem(row)->text(0), false, row, false);
    });
}

void winRareEdit::titleAccepted(const QString& text, bool neu, int row, bool neueFolie) {
    if (neu)
        new QTreeWidgetItem(lbTitel, {text});
    else if (QTreeWidgetItem* item = lbTitel->topLevelItem(row))
        item->setText(0, text);
    if (importer) {
        importer->setNextFileEnabled(true);
        if (!rare->buchhinweis.isEmpty())
            neueFolie = false;
    }
    Saved(false);
    if (neueFolie && lbBuch->topLevelItemCount() == 0)
        openBookDialog(true);
    else
        tiStart->start();
}

void winRareEdit::titleCancelled(bool neueFolie) {
    if (importer)
        importer->setNextFileEnabled(true);
    if (!neueFolie)
        return;
    if (strEd)
        saveStrEd();
    const bool holdsText =
        std::any_of(rare->strophen.cbegin(), rare->strophen.cend(),
                    [](const cStrophePtr& s) { return !s->text.trimmed().isEmpty(); });
    if (holdsText)
        return;
    Saved(true);
    close();
}

bool winRareEdit::askRemoval(const QString& question, int icon, bool withinWindow) {
    return ::askRemoval(question, icon, withinWindow ? this : nullptr);
}

void winRareEdit::bbTitelRem_action() {
    guarded("bbTitelRem.action", [&] {
        const int row = lbTitel->indexOfTopLevelItem(lbTitel->currentItem());
        if (lbTitel->topLevelItemCount() <= 1 || row < 0) {
            QApplication::beep();
            return;
        }
        if (!askRemoval(QStringLiteral("Wollen Sie den Titel wirklich löschen?"), 1, false))
            return;
        delete lbTitel->topLevelItem(row);
        Saved(false);
    });
}

void winRareEdit::lbTitel_KeyDown(int keyCode) {
    guarded("lbtitel:KeyDown", [&] {
        if (handleGlobalKeys(keyCode))
            return;
        // Without a selected row there is nothing the user could mean to remove.
        if (lbTitel->topLevelItemCount() <= 1 || (keyCode != 8 && keyCode != 127) ||
            lbTitel->selectedItems().isEmpty())
            return;
        const int row = lbTitel->indexOfTopLevelItem(lbTitel->selectedItems().first());
        if (!askRemoval(QStringLiteral("Wollen Sie den Titel wirklich löschen?"), 2, false))
            return;
        delete lbTitel->topLevelItem(row);
        Saved(false);
    });
}

void winRareEdit::lbTitel_Change() {
    guarded("lbTitel:Change", [&] {
        const auto selected = lbTitel->selectedItems().size();
        const int rows = lbTitel->topLevelItemCount();
        if (selected == 1 && rows > 1)
            bbTitelRem->setEnabled(true);
        else if (selected != 1)
            bbTitelRem->setEnabled(false);
    });
}

// --- Book entries

winBucheintrag* winRareEdit::openBookDialog(bool neueFolie) {
    auto* dialog = new winBucheintrag(this);
    if (lbBuch->topLevelItemCount() == 1 && lbBuch->topLevelItem(0)->text(0) == cFolie::keinBuch)
        dialog->bearbeiten(this, 0);
    else
        dialog->neu(this);
    dialog->neueFolie = neueFolie;
    dialog->open();
    return dialog;
}

void winRareEdit::bbBuchAdd_action() {
    guarded("bbBuchAdd:Action", [&] { openBookDialog(false); });
}

void winRareEdit::lbBuch_DropObject(const QMimeData& item) {
    guarded("lbbuch:DropObj", [&] {
        if (!item.hasText())
            return;
        const QStringList parts =
            Constant::BucheintragSplitFromString(item.text()).split(Constant::platformEndOfLine);
        winBucheintrag* dialog = openBookDialog(false);
        dialog->efBuch->setText(parts.value(0));
        dialog->efNr->setText(parts.value(1));
    });
}

void winRareEdit::lbBuch_DoubleClick() {
    guarded("lbbuch:DoubleClick", [&] {
        const int row = lbBuch->indexOfTopLevelItem(lbBuch->currentItem());
        if (lbBuch->topLevelItemCount() == 0 || row < 0 || lbBuch->selectedItems().size() != 1)
            return;
        auto* dialog = new winBucheintrag(this);
        dialog->bearbeiten(this, row);
        dialog->open();
    });
}

void winRareEdit::removeBookRow(int row) {
    if (lbBuch->topLevelItemCount() == 1) {
        QTreeWidgetItem* only = lbBuch->topLevelItem(0);
        only->setText(0, cFolie::keinBuch);
        only->setText(1, QString());
        only->setData(0, Qt::UserRole, QVariant());
    } else {
        delete lbBuch->topLevelItem(row);
    }
    // A row that became the placeholder stays selected, but there is nothing left to remove.
    lbBuch_Change();
    Saved(false);
}

void winRareEdit::bbBuchRemove_action() {
    const int row = lbBuch->indexOfTopLevelItem(lbBuch->currentItem());
    if (lbBuch->topLevelItemCount() == 0 || row < 0) {
        QApplication::beep();
        return;
    }
    if (askRemoval(QStringLiteral("Wollen Sie den Bucheintrag wirklich löschen?"), 1, false))
        removeBookRow(row);
}

void winRareEdit::lbBuch_KeyDown(int keyCode) {
    guarded("lbBuch:KeyDown", [&] {
        if (handleGlobalKeys(keyCode))
            return;
        // Without a selected row there is nothing the user could mean to remove.
        if (lbBuch->topLevelItemCount() == 0 || (keyCode != 8 && keyCode != 127) ||
            lbBuch->selectedItems().isEmpty())
            return;
        const int row = lbBuch->indexOfTopLevelItem(lbBuch->selectedItems().first());
        if (askRemoval(QStringLiteral("Wollen Sie den Bucheintrag wirklich löschen?"), 2, true))
            removeBookRow(row);
    });
}

void winRareEdit::lbBuch_Change() {
    guarded("lbbuch:Change", [&] {
        const QList<QTreeWidgetItem*> selected = lbBuch->selectedItems();
        bbBuchRemove->setEnabled(selected.size() == 1 &&
                                 selected.first()->text(0) != cFolie::keinBuch);
    });
}

// --- New-song sequence

void winRareEdit::newRareTim_Action() {
    guarded("newRareTim:Action", [&] {
        if (rare->titel.isEmpty() && lbTitel->topLevelItemCount() == 0) {
            QString proposal = QStringLiteral("Neuer Titel");
            if (!importtitle.isEmpty()) {
                importtitle = SongEditorRules::titleProposal(importtitle);
                proposal = importtitle;
            }
            openTitleDialog(QStringLiteral("Titel hinzufügen:"), QStringLiteral("Titel hinzufügen"),
                            proposal, true, 0, true);
            Saved(false);
        } else if (lbBuch->topLevelItemCount() == 0) {
            openBookDialog(true);
        } else {
            tiStart->start();
        }
    });
}

void winRareEdit::tiStart_Action() {
    if (prefs::InfosFolieneditShown)
        return;
    // Set first: an error while showing must not bring the text back with the next editor.
    prefs::InfosFolieneditShown = true;
    if (const InfoTopic* topic = InfoTopics::find(QStringLiteral("1"))) {
        // Owned by the editor, so the window manager keeps it in front of the editor.
        auto* info = new winInfo(this);
        info->showInfo(topic->text, topic->markup);
    }
}
