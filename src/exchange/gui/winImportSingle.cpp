#include "exchange/gui/winImportSingle.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "exchange/ImportSingleHandover.h"
#include "library/BucheintragRules.h"
#include "library/gui/winBucheintrag.h"
#include "shell/Constant.h"
#include "shell/ExceptionReport.h"
#include "shell/MenuModel.h"
#include "shell/ProjectPictures.h"
#include "shell/UserDialogs.h"
#include "shell/gui/ChorMenuBar.h"
#include "song/cFolie.h"
#include "widgets/Controls.h"
#include "widgets/FlatDragList.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"

namespace {

// Runs a handler's body; a failure is shown as "Fehler in winImportSingle:" + `where`.
template <typename F> void caught(const char* where, F&& body) {
    guardHandler(QStringLiteral("winImportSingle"), where, std::forward<F>(body));
}

// The title and book lists: rows are reordered by dragging them inside the list, and text
// dropped from elsewhere (the source field, another program) goes to `textDropped`; files and
// other kinds of data are refused. Keys and double clicks reach the window before the list's
// own handling.
class CaptureList final : public myListbox {
public:
    using myListbox::myListbox;
    std::function<void(const QString&)> textDropped;
    std::function<void(int)> keyDown;
    std::function<void()> doubleClicked;

protected:
    static bool offersText(const QMimeData* data) {
        if (!data || !data->hasText())
            return false;
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                return false;
        return true;
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->source() == this)
            myListbox::dragEnterEvent(event);
        else if (offersText(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (event->source() == this)
            myListbox::dragMoveEvent(event);
        else if (offersText(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override {
        if (event->source() == this) {
            myListbox::dropEvent(event);
            return;
        }
        if (!offersText(event->mimeData())) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        if (textDropped)
            textDropped(event->mimeData()->text());
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (keyDown) {
            const int code = event->key() == Qt::Key_Backspace ? 8
                             : event->key() == Qt::Key_Delete  ? 127
                                                               : event->key();
            keyDown(code);
        }
        myListbox::keyPressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        myListbox::mouseDoubleClickEvent(event);
        if (doubleClicked)
            doubleClicked();
    }
};

// A row that can be dragged but takes no rows into itself, so a drag only reorders.
QTreeWidgetItem* captureRow(QTreeWidget* list, const QStringList& cells) {
    auto* item = new QTreeWidgetItem(cells);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    list->addTopLevelItem(item);
    return item;
}

} // namespace

ImportTitleDialog::~ImportTitleDialog() = default;

ImportTitleDialog& ImportTitleDialog::fallback() {
    class None final : public ImportTitleDialog {
    public:
        void open(QWidget*, const Request& request, std::function<void(const QString&)>) override {
            qWarning("no title dialog for \"%s\"", qUtf8Printable(request.title));
        }
    };
    static None none;
    return none;
}

const QString winImportSingle::infoText = QStringLiteral(
    "Bearbeiten Sie die Strophen so, dass sie in der Liste oben die gewünschte Reihenfolge "
    "vorfinden. Gleiche Farben bedeuten, dass es sich um die selbe Strophe handelt, die mehrmals "
    "vorkommen kann.");

winImportSingle::winImportSingle(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      engine(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lied Importieren"));
    // The window's own area is 780 x 497; the menu bar stands above it.
    auto* content = new QWidget(this);
    content->setFixedSize(780, 497);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);
    buildControls(content);
    engine = ImportSingleText(efSource->document());
    ChorMenuBar::install(this);
    _AddMenuHandler(MenuNames::BearbeitenAllesAuswaehlen, [this] {
        _BearbeitenAllesAuswaehlen_Action();
        return true;
    });
    show();
}

winImportSingle::~winImportSingle() = default;

void winImportSingle::buildControls(QWidget* content) {
    efSource = new myPasteEditf(content);
    efSource->setGeometry(10, 10, 370, 477);
    efSource->setTabChangesFocus(true);
    efSource->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    efSource->setPasteHandler([this] {
        getClipText();
        return true;
    });
    connect(efSource, &QPlainTextEdit::textChanged, this, [this] { efSource_TextChange(); });
    connect(efSource, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { efSource_SelChange(); });
    connect(efSource, &QPlainTextEdit::selectionChanged, this, [this] { efSource_SelChange(); });

    plContent = new QStackedWidget(content);
    plContent->setGeometry(390, 10, 380, 477);
    auto* general = new QWidget;
    auto* strophes = new QWidget;
    plContent->addWidget(general);
    plContent->addWidget(strophes);
    connect(plContent, &QStackedWidget::currentChanged, this, [this] { plContent_Change(); });

    const Controls::Options rightLabel{.align = Qt::AlignRight | Qt::AlignTop};
    const Controls::Options leftText{.align = Qt::AlignLeft | Qt::AlignTop, .wrap = true};
    const Controls::Options push{.autoDefault = false};

    Controls::label(general, QStringLiteral("Titel:"), {0, 0, 64, 20}, rightLabel);
    bbTitleGet = Controls::iconButton(general, {36, 24, 26, 20}, QStringLiteral("Titel übernehmen"),
                                      p_pfeilsingle, p_bttnmasklsingle, false);
    auto* titles = new CaptureList(general);
    lbTitel = Controls::rowList(titles, {70, 0, 270, 90}, 1);
    bbTitelRem = Controls::iconButton(general, {348, 0, 22, 17}, QStringLiteral("Titel entfernen"),
                                      p_remove, p_add_remove_mask, false);
    bbTitelAdd =
        Controls::iconButton(general, {348, 22, 22, 17}, QStringLiteral("Titel hinzufügen"), p_add,
                             p_add_remove_mask, true);

    Controls::label(general, QStringLiteral("Buch:"), {0, 105, 64, 20}, rightLabel);
    bbBuchGet = Controls::iconButton(general, {36, 129, 26, 20},
                                     QStringLiteral("Quelleneintrag übernehmen"), p_pfeilsingle,
                                     p_bttnmasklsingle, false);
    auto* books = new CaptureList(general);
    lbBuch = Controls::rowList(books, {70, 105, 270, 90}, 2);
    lbBuch->setColumnWidth(0, 200);
    lbBuch->setColumnWidth(1, 60);
    bbBuchRemove =
        Controls::iconButton(general, {348, 105, 22, 17}, QStringLiteral("Buch entfernen"),
                             p_remove, p_add_remove_mask, false);
    bbBuchAdd = Controls::iconButton(general, {348, 127, 22, 17}, QString(), p_add,
                                     p_add_remove_mask, true);

    Controls::label(general, QStringLiteral("Copyright:"), {0, 210, 64, 20}, rightLabel);
    bbCopyrightGet =
        Controls::iconButton(general, {36, 234, 26, 20}, QStringLiteral("Copyright übernehmen"),
                             p_pfeilsingle, p_bttnmasklsingle, false);
    efCopyright = new myPasteEditf(general);
    efCopyright->setGeometry(70, 210, 270, 90);
    efCopyright->setTabChangesFocus(true);
    efCopyright->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Controls::label(
        general,
        QStringLiteral("Übernehmen Sie zunächst die allgemeinen Daten des Liedes, bevor Sie im "
                       "nächsten Schritt die Strophen übernehmen..."),
        {70, 312, 270, 80}, leftText);
    PushButton1 = Controls::pushButton(general, QStringLiteral("Weiter"), {280, 445, 90, 26}, push);

    Controls::label(strophes, QStringLiteral("Strophen:"), {0, 0, 200, 20},
                    {.align = Qt::AlignLeft | Qt::AlignTop});
    lbStrophen = Controls::rowList(new myListbox(strophes), {0, 22, 370, 270}, 3);
    lbStrophen->setColumnHidden(0, true);
    lbStrophen->setColumnWidth(1, 30);
    stStropheInfo = Controls::label(strophes, QString(), {0, 300, 370, 130}, leftText);
    pbIgnore = Controls::pushButton(strophes, QStringLiteral("Absatz berücksichtigen"),
                                    {0, 445, 180, 26}, push);
    PushButton2 =
        Controls::pushButton(strophes, QStringLiteral("Zurück"), {188, 445, 90, 26}, push);
    PushButton3 =
        Controls::pushButton(strophes, QStringLiteral("Fertig"), {280, 445, 90, 26}, push);
    lbStrophen_Change();

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(pbIgnore, &QPushButton::clicked, this, [this] { pbIgnore_action(); });
    connect(bbCopyrightGet, &cButtonCanvas::action, this, [this] { bbCopyrightGet_action(); });

    for (CaptureList* l : {titles, books}) {
        QFont f = l->font();
        f.setPointSize(12);
        l->setFont(f);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        FlatDragList::make(l);
    }
    titles->textDropped = [this](const QString& text) { lbTitel_DropObject(text); };
    titles->keyDown = [this](int key) { lbTitel_KeyDown(key); };
    titles->doubleClicked = [this] { lbTitel_DoubleClick(); };
    books->textDropped = [this](const QString& text) { lbBuch_DropObject(text); };
    books->keyDown = [this](int key) { lbBuch_KeyDown(key); };
    books->doubleClicked = [this] { lbBuch_DoubleClick(); };
    connect(lbTitel, &QTreeWidget::itemSelectionChanged, this, [this] { lbTitel_Change(); });
    connect(lbBuch, &QTreeWidget::itemSelectionChanged, this, [this] { lbBuch_Change(); });
    connect(bbTitleGet, &cButtonCanvas::action, this, [this] { bbTitleGet_action(); });
    connect(bbTitelAdd, &cButtonCanvas::action, this, [this] { bbTitelAdd_action(); });
    connect(bbTitelRem, &cButtonCanvas::action, this, [this] { bbTitelRem_action(); });
    connect(bbBuchGet, &cButtonCanvas::action, this, [this] { bbBuchGet_action(); });
    connect(bbBuchAdd, &cButtonCanvas::action, this, [this] { bbBuchAdd_action(); });
    connect(bbBuchRemove, &cButtonCanvas::action, this, [this] { bbBuchRemove_action(); });
    connect(lbStrophen, &QTreeWidget::itemSelectionChanged, this, [this] { lbStrophen_Change(); });
}

template <typename Step> void winImportSingle::onSource(Step step) {
    const bool nested = restyling_;
    restyling_ = true;
    const QTextCursor cursor = efSource->textCursor();
    ImportSingleText::Selection selection{qint32(cursor.selectionStart()),
                                          qint32(cursor.selectionEnd() - cursor.selectionStart())};
    step(selection);
    const int end = efSource->document()->characterCount() - 1;
    QTextCursor restored(efSource->document());
    restored.setPosition(std::min(int(selection.start), end));
    restored.setPosition(std::min(int(selection.start + selection.length), end),
                         QTextCursor::KeepAnchor);
    efSource->setTextCursor(restored);
    lastText_ = efSource->toPlainText();
    restyling_ = nested;
}

void winImportSingle::insertText(const QString& text) {
    // Replaces the selection; the change notice runs the analysis as for typing.
    efSource->textCursor().insertText(text);
}

void winImportSingle::getClipText() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasText()) {
        const QString text = data->text();
        if (text.size() > maxClipboardText)
            Constant::myMsgBox(QStringLiteral(
                "Der Text in der Zwischenablage ist zu lang und wurde nicht eingefügt."));
        else
            insertText(ImportSingleText::normaliseLineEnds(text).trimmed());
    }
    getPPTText(QString());
}

void winImportSingle::getPPTText(const QString& text) {
    if (!text.isEmpty())
        insertText(ImportSingleText::normaliseLineEnds(text).trimmed());
    QString copyright = efCopyright->toPlainText();
    const QString before = copyright;
    onSource([&](ImportSingleText::Selection& s) { engine.getText(copyright, s); });
    if (copyright != before)
        efCopyright->setPlainText(copyright);
}

void winImportSingle::efSource_TextChange() {
    if (restyling_ || efSource->toPlainText() == lastText_)
        return; // a change of formats only, or the engine's own write-back
    onSource([&](ImportSingleText::Selection& s) {
        engine.getAbsatz(s);
        if (plContent->currentIndex() == ImportSingleText::generalPage) {
            if (!efSource->document()->isEmpty()) {
                bbTitleGet->setEnabled(true);
                bbBuchGet->setEnabled(true);
                bbCopyrightGet->setEnabled(true);
            }
        } else {
            engine.followEditedStrophe(s.start);
            engine.getStrophen();
        }
        engine.doStyle();
    });
    if (plContent->currentIndex() == ImportSingleText::strophesPage)
        showStropheRows();
}

void winImportSingle::efSource_SelChange() {
    setIgnoreButton();
}

void winImportSingle::setIgnoreButton() {
    const auto state =
        engine.setIgnoreButton(pbIgnore->text(), efSource->textCursor().selectionStart());
    if (pbIgnore->text() != state.caption)
        pbIgnore->setText(state.caption);
    pbIgnore->setEnabled(state.enabled);
}

void winImportSingle::plContent_Change() {
    engine.page = plContent->currentIndex();
    onSource([&](ImportSingleText::Selection&) { engine.doStyle(); });
}

void winImportSingle::PushButton1_Action() {
    plContent->setCurrentIndex(ImportSingleText::strophesPage);
    onSource([&](ImportSingleText::Selection&) { engine.getStrophen(); });
    showStropheRows();
    setIgnoreButton();
}

void winImportSingle::PushButton2_Action() {
    plContent->setCurrentIndex(ImportSingleText::generalPage);
    onSource([&](ImportSingleText::Selection& s) { engine.getAbsatz(s); });
}

void winImportSingle::showStropheRows() {
    lbStrophen->clear();
    for (const ImportSingleText::StropheRow& row : engine.rows) {
        auto* item = new QTreeWidgetItem(lbStrophen, {row.nummer, row.key, row.text});
        item->setForeground(1, row.keyColor);
    }
    lbStrophen_Change();
}

void winImportSingle::lbStrophen_Change() {
    const QList<QTreeWidgetItem*> selected = lbStrophen->selectedItems();
    QFont font = stStropheInfo->font();
    if (selected.size() == 1) {
        stStropheInfo->setText(selected.first()->text(2));
        font.setItalic(false);
    } else {
        stStropheInfo->setText(infoText);
        font.setItalic(true);
    }
    stStropheInfo->setFont(font);
}

void winImportSingle::pbIgnore_action() {
    ImportSingleText::IgnoreButton state;
    onSource([&](ImportSingleText::Selection& s) {
        state = engine.pbIgnore_action(pbIgnore->text(), s.start);
    });
    if (pbIgnore->text() != state.caption)
        pbIgnore->setText(state.caption);
    pbIgnore->setEnabled(state.enabled);
    showStropheRows();
}

QString winImportSingle::takeFromSource(qint32 mark) {
    const QTextCursor cursor = efSource->textCursor();
    if (cursor.hasSelection())
        return cursor.selection().toPlainText();
    const qint32 p = engine.getAbsFromPosition(qint32(cursor.selectionStart()));
    if (p >= 0 && p < engine.abstype.size() && engine.abstype[p] == 1)
        engine.abstype[p] = mark;
    return engine.getAbsatztext(p);
}

void winImportSingle::restyle() {
    onSource([&](ImportSingleText::Selection&) { engine.doStyle(); });
}

void winImportSingle::bbCopyrightGet_action() {
    const QString take = takeFromSource(3);
    if (!take.isEmpty())
        efCopyright->textCursor().insertText(take);
    restyle();
}

// Titles.

void winImportSingle::openTitleDialog(const QString& prompt, const QString& title,
                                      const QString& proposal, bool neu, int row) {
    ImportTitleDialog::current().open(
        this, {prompt, title, proposal},
        [self = QPointer<winImportSingle>(this), neu, row](const QString& text) {
            if (self)
                self->titleAccepted(text, neu, row);
        });
}

void winImportSingle::titleAccepted(const QString& typed, bool neu, int row) {
    const QString text = ImportSingleText::titleText(typed);
    if (neu)
        captureRow(lbTitel, {text});
    else if (QTreeWidgetItem* item = lbTitel->topLevelItem(row))
        item->setText(0, text);
}

void winImportSingle::bbTitleGet_action() {
    const QString take = takeFromSource(3);
    if (!take.isEmpty())
        openTitleDialog(QStringLiteral("Titel hinzufügen:"), QStringLiteral("Titel hinzufügen"),
                        take, true, 0);
    restyle();
}

void winImportSingle::bbTitelAdd_action() {
    caught("bbTitelAdd:Action", [&] {
        openTitleDialog(QStringLiteral("Titel hinzufügen:"), QStringLiteral("Titel hinzufügen"),
                        QStringLiteral("Neuer Titel"), true, 0);
    });
}

void winImportSingle::lbTitel_DropObject(const QString& text) {
    openTitleDialog(QStringLiteral("Titel hinzufügen:"), QStringLiteral("Titel hinzufügen"), text,
                    true, 0);
}

void winImportSingle::lbTitel_DoubleClick() {
    caught("lbTitel:DoubleClick", [&] {
        const QList<QTreeWidgetItem*> selected = lbTitel->selectedItems();
        if (lbTitel->topLevelItemCount() < 1 || selected.size() != 1)
            return;
        openTitleDialog(QStringLiteral("Titel bearbeiten:"), QStringLiteral("Titel bearbeiten"),
                        selected.first()->text(0), false,
                        lbTitel->indexOfTopLevelItem(selected.first()));
    });
}

bool winImportSingle::askRemoval(const QString& question, bool fromKey, bool withinWindow) {
    return ::askRemoval(question, fromKey ? 2 : 1, withinWindow ? this : nullptr);
}

void winImportSingle::bbTitelRem_action() {
    caught("bbTitelRem.action", [&] {
        if (lbTitel->topLevelItemCount() < 2) {
            QApplication::beep();
            return;
        }
        if (!askRemoval(QStringLiteral("Wollen Sie den Titel wirklich löschen?"), false, false))
            return;
        const QList<QTreeWidgetItem*> selected = lbTitel->selectedItems();
        if (!selected.isEmpty())
            delete selected.first();
    });
}

bool winImportSingle::lbTitel_KeyDown(int key) {
    caught("lbtitel:KeyDown", [&] {
        if (lbTitel->topLevelItemCount() < 2 || (key != 8 && key != 127))
            return;
        if (!askRemoval(QStringLiteral("Wollen Sie den Titel wirklich löschen?"), true, false))
            return;
        const QList<QTreeWidgetItem*> selected = lbTitel->selectedItems();
        if (!selected.isEmpty())
            delete selected.first();
    });
    return false;
}

void winImportSingle::lbTitel_Change() {
    caught("lbTitel:Change", [&] {
        const qsizetype selected = lbTitel->selectedItems().size();
        if (selected == 1) {
            if (lbTitel->topLevelItemCount() >= 2)
                bbTitelRem->setEnabled(true);
        } else {
            bbTitelRem->setEnabled(false);
        }
    });
}

// Song-book entries.

int winImportSingle::lbBuchRowCount() const {
    return lbBuch->topLevelItemCount();
}

QString winImportSingle::lbBuchCell(int row, int column) const {
    const QTreeWidgetItem* item = lbBuch->topLevelItem(row);
    return item && (column == 0 || column == 1) ? item->text(column) : QString();
}

void winImportSingle::lbBuchSetRow(int row, const QString& book, const QString& number) {
    if (QTreeWidgetItem* item = lbBuch->topLevelItem(row)) {
        item->setText(0, book);
        item->setText(1, number);
    }
}

void winImportSingle::lbBuchAppendRow(const QString& book, const QString& number) {
    captureRow(lbBuch, {book, number});
}

void winImportSingle::openBookDialog(const QString* proposal) {
    auto* dialog = new winBucheintrag(this);
    if (const int row = BucheintragRules::rowToFillInsteadOfAdding(*this); row >= 0)
        dialog->bearbeiten(this, row);
    else
        dialog->neu(this);
    dialog->open();
    if (!proposal)
        return;
    // The fields hold one line each: a book name running over lines arrives joined by blanks.
    QString oneLine = *proposal;
    for (const QChar lineBreak : {QChar(u'\r'), QChar(u'\n'), QChar(0x2028), QChar(0x2029)})
        oneLine.replace(lineBreak, QLatin1Char(' '));
    const auto [book, number] = BucheintragRules::split(oneLine);
    dialog->efBuch->setText(book);
    dialog->efNr->setText(number);
}

void winImportSingle::bbBuchGet_action() {
    caught("bbBuchGet:Action", [&] {
        const QString take = takeFromSource(2);
        if (!take.isEmpty())
            openBookDialog(&take);
        restyle();
    });
}

void winImportSingle::bbBuchAdd_action() {
    caught("bbBuchAdd:Action", [&] { openBookDialog(nullptr); });
}

void winImportSingle::lbBuch_DropObject(const QString& text) {
    caught("lbbuch:DropObj", [&] { openBookDialog(&text); });
}

void winImportSingle::lbBuch_DoubleClick() {
    caught("lbbuch:DoubleClick", [&] {
        const QList<QTreeWidgetItem*> selected = lbBuch->selectedItems();
        if (lbBuch->topLevelItemCount() < 1 || selected.size() != 1)
            return;
        auto* dialog = new winBucheintrag(this);
        dialog->bearbeiten(this, lbBuch->indexOfTopLevelItem(selected.first()));
        dialog->open();
    });
}

void winImportSingle::bbBuchRemove_action() {
    if (lbBuch->topLevelItemCount() < 1) {
        QApplication::beep();
        return;
    }
    if (askRemoval(QStringLiteral("Wollen Sie den Bucheintrag wirklich löschen?"), false, false))
        removeBookEntry();
}

bool winImportSingle::lbBuch_KeyDown(int key) {
    caught("lbBuch:KeyDown", [&] {
        if ((key != 8 && key != 127) || lbBuch->topLevelItemCount() < 1)
            return;
        if (askRemoval(QStringLiteral("Wollen Sie den Bucheintrag wirklich löschen?"), true, true))
            removeBookEntry();
    });
    return false;
}

void winImportSingle::removeBookEntry() {
    // The last entry becomes the placeholder, so the list never empties once it held a row.
    if (lbBuch->topLevelItemCount() == 1) {
        lbBuchSetRow(0, cFolie::keinBuch, QString());
        return;
    }
    const QList<QTreeWidgetItem*> selected = lbBuch->selectedItems();
    if (!selected.isEmpty())
        delete selected.first();
}

void winImportSingle::lbBuch_Change() {
    caught("lbbuch:Change", [&] {
        const QList<QTreeWidgetItem*> selected = lbBuch->selectedItems();
        bbBuchRemove->setEnabled(selected.size() == 1 && lbBuch->topLevelItemCount() >= 1 &&
                                 selected.first()->text(0) != cFolie::keinBuch);
    });
}

void winImportSingle::_BearbeitenAllesAuswaehlen_Action() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == efSource || focus == efCopyright)
        static_cast<myPasteEditf*>(focus)->selectAll();
}

void winImportSingle::EnableMenuItems(QSet<QString>& enabled) const {
    enabled.insert(MenuNames::BearbeitenAllesAuswaehlen);
}

void winImportSingle::PushButton3_Action() {
    ImportSingleEditors& editors = ImportSingleEditors::current();
    QObject* target = winedit.data();
    std::unique_ptr<ImportSingleEditor> editor = target ? editors.editorFor(target) : nullptr;
    const bool newEditor = !editor;
    if (newEditor) {
        target = editors.startEditor();
        editor = target ? editors.editorFor(target) : nullptr;
        if (!editor)
            return;
    }
    ImportSingleHandover::Content content;
    for (int row = 0; row < lbTitel->topLevelItemCount(); ++row)
        content.titles.append(lbTitel->topLevelItem(row)->text(0));
    for (int row = 0; row < lbBuch->topLevelItemCount(); ++row)
        content.books.append(
            {lbBuch->topLevelItem(row)->text(0), lbBuch->topLevelItem(row)->text(1)});
    content.copyright = efCopyright->toPlainText();
    ImportSingleHandover::handOver(engine, content, *editor, newEditor);
    if (auto* window = qobject_cast<QWidget*>(target)) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    close();
}
