/*
 * Builds the operator's control window and keeps its lists, preview, note and option pages in step
 * with the presentation cs, which start() sets. aktua() fills the item list; a selection there
 * runs smallaktua(), which fills the step list and picks the option page, without moving the
 * presentation. Boxes, double clicks, buttons and toolbar act on cs and return early when it is
 * null. Key presses pass through eventFilter(), which offers them to the presentation by way of
 * funnel() and handleKeyDown() before the focused control sees them. closeEvent() asks the
 * presentation first, then stops the timers and lets cs go.
 */
#include "presentation/gui/winShowSteuerung.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "prefs/prefs.h"
#include "presentation/ControlLists.h"
#include "presentation/MovieControls.h"
#include "presentation/PresentationRules.h"
#include "presentation/cPresentation.h"
#include "shell/ProjectPictures.h"
#include "shell/ZRPictureExt.h"
#include "shell/gui/ChorMenuBar.h"
#include "show/ShowEditing.h"
#include "show/gui/SongOptionsPane.h"
#include "slides/MoviePlayerID.h"
#include "widgets/Controls.h"
#include "widgets/FlatDragList.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/toolbar/ZRToolBarButton.h"
#include "widgets/toolbar/ZRToolBarSeparator.h"
#include "widgets/toolbar/ZRToolbar.h"

// A list of the control window: check-box cells whose clicks are reported instead of
// toggling, drops reported as the dragged item's new index.
class ControlList final : public QTreeWidget {
public:
    // Set by the window after construction and called by CheckCellDelegate with the row whose box
    // was clicked. The box itself does not change; it shows a new state only when the list is
    // filled again.
    std::function<void(int row)> cellAction;
    std::function<void(int newPosition)> dropped;
    // Whether Space on a row acts like a click on its box; otherwise Space does nothing (the
    // step list keeps Space to itself and never moves the output by one).
    bool spaceClicksBox = true;

    // Defined further down, after CheckCellDelegate: the constructor creates that delegate, and
    // the delegate's code needs this class complete.
    explicit ControlList(QWidget* parent);

    // The index the selected row is to have when dropped at that point of the viewport: the
    // upper half of a row is the gap above it, the lower half the gap below, any place below
    // the rows the gap after the last.
    int dropPosition(const QPoint& at) const {
        // The gap counts rows with the dragged one still in place, so a gap below it is one too
        // high for the final index. Dragging row 1 to gap 4 gives 3; dragging row 3 to gap 1 stays
        // 1; gap 2 for row 1 gives 1, no move.
        const int source = currentIndex().isValid() ? currentIndex().row() : -1;
        const int gap = FlatDragList::dropGap(this, at);
        return source >= 0 && gap > source ? gap - 1 : gap;
    }

protected:
    // A click below the rows keeps the selection: with none, the step list would show only its
    // end row while the output shows a strophe.
    void mousePressEvent(QMouseEvent* e) override {
        if (!indexAt(e->position().toPoint()).isValid() && !selectedItems().isEmpty()) {
            e->accept();
            return;
        }
        QTreeWidget::mousePressEvent(e);
    }
    // A Qt item view deletes the dragged row when its drag ends as a move. The ignored action
    // prevents that, so the rows stay as they are until the callback has reordered the show.
    void dropEvent(QDropEvent* e) override {
        // The list never moves rows itself; the window reorders the show and rebuilds it.
        e->setDropAction(Qt::IgnoreAction);
        e->accept();
        if (dropped)
            dropped(dropPosition(e->position().toPoint()));
    }
};

namespace {

// Check boxes that report a click (or Space) as the list's cell action and never toggle.
class CheckCellDelegate final : public QStyledItemDelegate {
public:
    CheckCellDelegate(ControlList* list) : QStyledItemDelegate(list), list_(list) {}

    bool editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        // fillRows() gives the checkable flag only to rows that have a box; the others keep Qt's
        // normal handling.
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return QStyledItemDelegate::editorEvent(e, model, option, index);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(e);
            // The option handed in lacks the index's own data. Only after initStyleOption() does
            // the style know that the cell has a check indicator, and only then is the rectangle
            // computed below the one on screen.
            QStyleOptionViewItem opt(option);
            initStyleOption(&opt, index);
            const QWidget* w = option.widget;
            QStyle* style = w ? w->style() : QApplication::style();
            const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
            // False lets the view go on with the event, so a click beside the box selects the row
            // in the usual way.
            if (m->button() != Qt::LeftButton || !box.contains(m->position().toPoint()))
                return false;
            // Press and double click inside the box are consumed but not reported; the action
            // waits for the release, so that a single click causes one action.
            if (e->type() == QEvent::MouseButtonRelease && list_->cellAction)
                list_->cellAction(index.row());
            return true;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
            if (list_->spaceClicksBox && list_->cellAction)
                list_->cellAction(index.row());
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The list is also the delegate's QObject parent, so the delegate is deleted with it and the
    // plain pointer needs no check.
    ControlList* list_;
};

// Paints for its owner; never takes the focus.
class PaintCanvas final : public QWidget {
public:
    // The paint function is called without a check at each paint event, so it must not be empty;
    // mouseDown may be.
    PaintCanvas(QWidget* parent, std::function<void(QPainter&)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        setFocusPolicy(Qt::NoFocus);
    }

    std::function<void()> mouseDown;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paint_(p);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (mouseDown)
            mouseDown();
        QWidget::mousePressEvent(e);
    }

private:
    std::function<void(QPainter&)> paint_;
};

// The positions in KeyHelp::lines() are made for the font passed in, so the same font must be the
// base for drawing. Qt takes the y of this drawText() as the baseline, not as the top edge.
void paintKeyHelp(QPainter& g, const QFont& font) {
    for (const KeyHelp::Text& t : KeyHelp::lines(font)) {
        QFont f = font;
        f.setBold(t.bold);
        f.setItalic(t.italic);
        g.setFont(f);
        g.drawText(t.x, t.y, t.text);
    }
}

// Appends only: a caller must clear the list first, as aktua() and smallaktua() do. The column
// count tells the two lists apart, three columns for the items and two for the steps.
void fillRows(QTreeWidget* list, const QList<ControlLists::Row>& rows) {
    for (const ControlLists::Row& r : rows) {
        auto* item = new QTreeWidgetItem(list);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
        if (r.hasBox) {
            flags |= Qt::ItemIsUserCheckable;
            item->setCheckState(0, r.ticked ? Qt::Checked : Qt::Unchecked);
        }
        item->setFlags(flags);
        if (list->columnCount() == 3) {
            item->setText(1, r.nr);
            item->setText(2, r.name);
        } else {
            // A step's row holds its first two lines, cut with an ellipsis to the column, so
            // the list shows several steps; the whole text is in the tooltip and the preview.
            bool cut = false;
            QStringList lines = ControlLists::leadingLines(r.name, 2, &cut);
            // Measured with the list's font, so the font has to be set before the list is filled;
            // the ControlList constructor does that. With a 1 pixel frame and a 16 pixel scroll
            // bar, the 367 wide step list leaves 367 - 2 - 30 - 16 - 12 = 307 for the text.
            const QFontMetrics metrics(list->font());
            // From the list's own width: its viewport has no size before the first showing.
            const int width = list->width() - 2 * list->frameWidth() - list->columnWidth(0) -
                              list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 12;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // The ellipsis for dropped lines is added before the line is fitted to the column,
                // so it is counted in the width. A step of three short lines A, B, C shows A and B
                // with an ellipsis.
                QString line = lines[i];
                if (cut && i == lines.size() - 1)
                    line += QChar(0x2026);
                lines[i] = metrics.elidedText(line, Qt::ElideRight, std::max(width, 20));
            }
            item->setText(1, lines.join(QLatin1Char('\n')));
            // The second test catches lines that were shortened by the column width alone, with no
            // line dropped.
            if (cut || lines.join(QLatin1Char('\n')) != r.name)
                item->setToolTip(1, r.name);
        }
    }
}

} // namespace

void NoteField::setText(const QString& text) {
    // The pair has to be replaced before the single carriage return; in the other order each CR LF
    // would become two line breaks. Equal text is not set again, so a repeated refresh neither
    // resets the field nor fires textChanged.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lines != toPlainText())
        setPlainText(lines);
}

ControlList::ControlList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setItemDelegate() does not take ownership; the delegate lives and dies with the list because
    // the list is its parent.
    setItemDelegate(new CheckCellDelegate(this));
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(true);
    QFont f = font();
    f.setPointSize(12);
    setFont(f);
}

winShowSteuerung::winShowSteuerung()
    : bounds_(this, prefs::win_showsteuerung_pos_left, prefs::win_showsteuerung_pos_top,
              prefs::win_showsteuerung_pos_width, prefs::win_showsteuerung_pos_height) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winShowSteuerung"));
    setWindowTitle(QStringLiteral("Präsentationssteuerung"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(800, 640);
    // The window shows no menu bar; the menu's shortcuts work here as in every window.
    ChorMenuBar::installShortcuts(this);
    setFocusPolicy(Qt::StrongFocus);
    // Keys are offered where they arrive, whichever control has the focus (see eventFilter).
    qApp->installEventFilter(this);

    Placard1 = new QFrame(this);
    Placard1->setObjectName(QStringLiteral("Placard1"));
    Placard1->setFrameShape(QFrame::StyledPanel);
    Placard1->setGeometry(0, 404, 367, 132);

    auto* items = new ControlList(this);
    lbSi = items;
    lbSi->setObjectName(QStringLiteral("lbSi"));
    lbSi->setGeometry(0, 57, 367, 197);
    lbSi->setColumnCount(3);
    lbSi->setHeaderLabels({QStringLiteral(" "), QStringLiteral("Nr."), QStringLiteral("Name")});
    lbSi->setColumnWidth(0, 30);
    lbSi->setColumnWidth(1, 30);
    FlatDragList::make(lbSi);
    lbSi->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both callbacks go to methods that act on cs, so before start() they do nothing. The lists
    // are children of this window, so the captured pointer stays valid as long as they can call.
    items->cellAction = [this](int row) { lbSiCellAction(row); };
    items->dropped = [this](int position) { lbSiDragReorderRows(position); };
    connect(lbSi, &QTreeWidget::itemSelectionChanged, this, [this] { smallaktua(); });
    connect(lbSi, &QTreeWidget::itemDoubleClicked, this, [this] { lbSiDoubleClick(); });
    connect(lbSi, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // exec() returns null when the menu is dismissed. The entry's tag travels as action data,
        // and the menu is deleted here because its parent, the window, would otherwise keep one
        // more for each right click.
        QMenu* menu = lbSiContextMenu(this);
        if (QAction* chosen = menu->exec(lbSi->viewport()->mapToGlobal(at)))
            lbSiContextualMenuAction(chosen->data().toInt());
        delete menu;
    });

    auto* steps = new ControlList(this);
    lbStrophen = steps;
    lbStrophen->setObjectName(QStringLiteral("lbStrophen"));
    lbStrophen->setGeometry(0, 259, 367, 135);
    lbStrophen->setColumnCount(2);
    lbStrophen->setHeaderLabels({QStringLiteral(" "), QStringLiteral("Folie")});
    lbStrophen->setColumnWidth(0, 30);
    steps->cellAction = [this](int row) { lbStrophenCellAction(row); };
    // Belongs together with keepsKey(), which withholds Space on this list from the presentation.
    // The key then reaches the delegate, which swallows it on a row with a box.
    steps->spaceClicksBox = false;
    connect(lbStrophen, &QTreeWidget::itemDoubleClicked, this, [this] { lbStrophenDoubleClick(); });

    cvShow = new PaintCanvas(this, [this](QPainter& p) { paintPreview(p); });
    cvShow->setObjectName(QStringLiteral("cvShow"));
    cvShow->setGeometry(379, 88, 409, 306);

    stHinweis = new NoteField(this);
    stHinweis->setObjectName(QStringLiteral("stHinweis"));
    stHinweis->setGeometry(379, 476, 409, 60);
    stHinweis->setReadOnly(true);
    stHinweis->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stHinweis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stHinweis->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The note is only shown: the field never holds the focus.
    stHinweis->setFocusPolicy(Qt::NoFocus);
    // The colour follows from the text alone: yellow for a real note, white for an empty field or
    // the placeholder noNote(). Setting the text through setNote() is therefore enough.
    connect(stHinweis, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = stHinweis->text();
        const bool note = !text.isEmpty() && text != ControlLists::noNote();
        QPalette palette = stHinweis->palette();
        palette.setColor(QPalette::Base, note ? QColor(255, 202, 0) : QColor(Qt::white));
        palette.setColor(QPalette::Text, Qt::black);
        stHinweis->setPalette(palette);
    });

    tiAktuaPreview = new QTimer(this);
    tiAktuaPreview->setSingleShot(true);
    tiAktuaPreview->setInterval(50);
    connect(tiAktuaPreview, &QTimer::timeout, this, [this] { showPreview(); });

    struct Nav {
        cButtonCanvas** button;
        const char* name;
        int left;
        QImage& (*picture)();
        const char* help;
        void (cPresentation::*move)(bool);
        bool backward;
    };
    // Two presentation methods serve four buttons; the last value is the argument that picks the
    // direction. bbRareLast, for example, calls MoveRare(true).
    const Nav nav[] = {
        {&bbRareNext, "bbRareNext", 588, p_pfl_vor, "Vorwärts", &cPresentation::MoveRare, false},
        {&bbRareLast, "bbRareLast", 516, p_pfl_back, "Rückwärts", &cPresentation::MoveRare, true},
        {&bbSiLast, "bbSiLast", 379, p_pfl_lastsi, "Eine Folie zurückgehen", &cPresentation::MoveSI,
         true},
        {&bbSiNext, "bbSiNext", 728, p_pfl_nextsi, "Eine Folie vorwärts gehen.",
         &cPresentation::MoveSI, false},
    };
    for (const Nav& n : nav) {
        auto* b = new cButtonCanvas(this);
        *n.button = b;
        b->setObjectName(QString::fromLatin1(n.name));
        b->setGeometry(n.left, 404, 60, 60);
        b->setToolTip(QString::fromUtf8(n.help));
        b->useHover = true;
        // The output window usually has the keyboard: the buttons still look usable.
        b->dimsWhenInactive = false;
        b->actOnMouseDown = false;
        b->sticky = false;
        // The handlers copy the table's values. Capturing n or the table by reference would leave
        // them dangling, since both are gone when the constructor returns.
        connect(b, &cButtonCanvas::initIcon, b,
                [b, picture = n.picture] { b->createIcons(picture(), p_pfl_mask()); });
        connect(b, &cButtonCanvas::action, this,
                [this, move = n.move, backward = n.backward] { navigate(move, backward); });
    }

    // smallaktua() selects a page by its ControlLists number, so the order of the addWidget()
    // calls is fixed: logo, song options, movie.
    plOptionen = new QStackedWidget(Placard1);
    plOptionen->setObjectName(QStringLiteral("plOptionen"));
    plOptionen->setGeometry(0, 0, 367, 132);
    auto* logoPage = new QWidget(plOptionen);
    auto* logo =
        new PaintCanvas(logoPage, [](QPainter& p) { p.drawImage(QPoint(0, 0), p_clLogo()); });
    Canvas1 = logo;
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(118, 3, 129, 128);
    // A click on the logo hands the keys back to the window.
    logo->mouseDown = [this] { clearFocusOfWindow(); };
    plOptionen->addWidget(logoPage);
    auto* songPage = new QWidget(plOptionen);
    songPage->setObjectName(QStringLiteral("songPage"));
    ccLiedOpt = SongOptionsPanes::current().create(songPage);
    ccLiedOpt->setObjectName(QStringLiteral("ccLiedOpt"));
    ccLiedOpt->setGeometry(0, 1, 367, 123);
    // The pane's opening: no song books here, and its keys go to the presentation.
    ccLiedOpt->hideBuecher();
    ccLiedOpt->isInPresentationMode = true;
    // A key typed in the pane reaches the pane after eventFilter offered it: not a second time.
    ccLiedOpt->KeyPressed = [this](const QString& key) { return !offering_ && handleKeyDown(key); };
    plOptionen->addWidget(songPage);
    auto* moviePage = new QWidget(plOptionen);
    moviePage->setObjectName(QStringLiteral("moviePage"));
    plOptionen->addWidget(moviePage);
    struct MovieButton {
        QToolButton** button;
        const char* name;
        const char* caption;
        int left;
        MovieControls::Button action;
    };
    const MovieButton movieButtons[] = {
        {&bbMovieStart, "bbMovieStart", "Start", 39, MovieControls::Button::Start},
        {&bbMovieBack, "bbMovieBack", "Zurück", 88, MovieControls::Button::Back},
        {&bbMoviePlay, "bbMoviePlay", "Play", 137, MovieControls::Button::Play},
        {&bbMoviePause, "bbMoviePause", "Pause", 186, MovieControls::Button::Pause},
        {&bbMovieVor, "bbMovieVor", "Vor", 235, MovieControls::Button::Forward},
        {&bbMovieEnd, "bbMovieEnd", "Ende", 284, MovieControls::Button::End},
    };
    for (const MovieButton& m : movieButtons) {
        auto* b = new QToolButton(moviePage);
        *m.button = b;
        b->setObjectName(QString::fromLatin1(m.name));
        b->setText(QString::fromUtf8(m.caption));
        b->setGeometry(m.left, 53, 50, 36);
        b->setFocusPolicy(Qt::NoFocus);
        // The player is looked up at each click and not kept, so the button acts on whatever
        // presentation cs holds at that moment.
        connect(b, &QToolButton::clicked, this, [this, action = m.action] {
            MovieControls::press(MovieControls::player(cs.get()), action);
        });
    }
    slMovieVolume = new QSlider(Qt::Vertical, moviePage);
    slMovieVolume->setObjectName(QStringLiteral("slMovieVolume"));
    slMovieVolume->setGeometry(11, 10, 16, 79);
    slMovieVolume->setRange(0, 255);
    slMovieVolume->setValue(0);
    slMovieVolume->setSingleStep(1);
    slMovieVolume->setPageStep(20);
    slMovieVolume->setTracking(true);
    // Also runs when plOptionen_Change() sets the slider from the player's volume: if the slider
    // value differs, the converted volume is written back to the player.
    connect(slMovieVolume, &QSlider::valueChanged, this, [this](int value) {
        if (MoviePlayerID* player = MovieControls::player(cs.get()))
            player->setVolume(MovieControls::volumeForSlider(value));
    });
    StaticText1 = new QLabel(QStringLiteral("Position:"), moviePage);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(52, 14, 100, 20);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stMoviePos = new QLabel(QStringLiteral("Untitled"), moviePage);
    stMoviePos->setObjectName(QStringLiteral("stMoviePos"));
    stMoviePos->setGeometry(157, 14, 187, 20);
    stMoviePos->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    plOptionen->setCurrentIndex(ControlLists::LogoPage);
    // Connected only now, after the pages are added and the first one is set, so building the
    // stack cannot call plOptionen_Change(), which uses tiMoviePos without a null check.
    connect(plOptionen, &QStackedWidget::currentChanged, this, [this] { plOptionen_Change(); });

    // Left stopped here. plOptionen_Change() starts it when the movie page comes up with a player
    // present, and stops it on each change of page.
    tiMoviePos = new QTimer(this);
    tiMoviePos->setObjectName(QStringLiteral("tiMoviePos"));
    tiMoviePos->setInterval(500);
    connect(tiMoviePos, &QTimer::timeout, this,
            [this] { stMoviePos->setText(MovieControls::positionText(cs.get())); });

    pmPreviewType = new QComboBox(this);
    pmPreviewType->setObjectName(QStringLiteral("pmPreviewType"));
    pmPreviewType->setGeometry(379, 63, 409, 15);
    QFont popupFont = pmPreviewType->font();
    popupFont.setPixelSize(11);
    pmPreviewType->setFont(popupFont);
    pmPreviewType->addItems({QStringLiteral("Live-Bild"), QStringLiteral("Vorschaubild")});
    // The preference gives the start; the window never writes it back.
    pmPreviewType->setCurrentIndex(
        ControlPreview::typeFromPreference(prefs::Show_Steuerung_Vorschautyp));
    connect(pmPreviewType, &QComboBox::currentIndexChanged, this,
            [this] { pmPreviewType_Change(); });

    // Canvas2 is read when the canvas paints, long after the assignment, so the lambda may use the
    // pointer that is still being set on this line.
    Canvas2 = new PaintCanvas(this, [this](QPainter& p) { paintKeyHelp(p, Canvas2->font()); });
    Canvas2->setObjectName(QStringLiteral("Canvas2"));
    Canvas2->setGeometry(0, 538, 800, 99);

    Toolbar = new ZRToolbar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setGeometry(0, 0, 800, 57);
    Toolbar->HasBorder = true;
    Toolbar->MoveControls = true;
    Toolbar->SmoothResize = true;
    Toolbar->UseAquaSkin = true;
    Toolbar->CanBeHidden = true;
    Toolbar->HasBackColor = false;
    Toolbar->TextSize = 11;
    Toolbar->hide();
    // Toolbar_Open() is what adds the buttons, so its connection has to stand before openBar() is
    // called.
    connect(Toolbar, &ZRToolbar::Open, this, &winShowSteuerung::Toolbar_Open);
    connect(Toolbar, &ZRToolbar::Action, this,
            [this](int, ZRToolBarItem* item) { Toolbar_Action(item); });
    Toolbar->openBar();
}

winShowSteuerung::~winShowSteuerung() {
    // Matters when the window is destroyed without having been closed; after closeEvent() cs is
    // null and the notification is already removed. Otherwise the show would keep a pointer to a
    // dead window.
    if (cs && cs->sd)
        cs->sd->aktuaNotificationRemove(this);
}

// ---- PresentationControl ----

void winShowSteuerung::showWindow() {
    show();
}

void winShowSteuerung::hideWindow() {
    hide();
}

void winShowSteuerung::closeWindow() {
    close();
}

QRect winShowSteuerung::frameBounds() const {
    return frameGeometry();
}

void winShowSteuerung::start(const cPresentationPtr& pres) {
    // Leaves the former show's notifications before cs changes, because the old show can be
    // reached only through the old cs. The song pane gets the same presentation, so the two do not
    // drift apart.
    if (cs && cs->sd)
        cs->sd->aktuaNotificationRemove(this);
    cs = pres;
    ccLiedOpt->pres = pres;
    initialized = true;
    if (cs && cs->sd)
        cs->sd->AktuaNotificationAdd(this);
}

void winShowSteuerung::aktua() {
    lbSi->clear();
    // A row to select sets off itemSelectionChanged and with it smallaktua(), so the step list
    // follows without a call here. When there is no note for the rows, the text already in the
    // field stays.
    const ControlLists::ItemRows rows = ControlLists::itemRows(cs.get());
    fillRows(lbSi, rows.rows);
    if (rows.selected >= 0)
        selectItemRow(rows.selected);
    if (rows.note)
        setNote(*rows.note);
    if (stHinweis->text().isEmpty())
        setNote(ControlLists::noNote());
}

void winShowSteuerung::smallaktua() {
    const ControlLists::StepRows rows = ControlLists::stepRows(cs.get(), selectedItemRow());
    lbStrophen->clear();
    // The song pane is given its item before its page is brought to the front, so it does not
    // appear with the previous song.
    if (rows.page == ControlLists::SongPage && rows.songItem)
        ccLiedOpt->SelectItem(rows.songItem, selectedItemRow());
    plOptionen->setCurrentIndex(rows.page);
    fillRows(lbStrophen, rows.rows);
    // Nothing listens to the selection of the step list, so marking the current step does not move
    // the presentation; that takes a click on a box or a double click.
    if (rows.selected >= 0)
        lbStrophen->setCurrentItem(lbStrophen->topLevelItem(rows.selected));
}

void winShowSteuerung::restartPreviewTimer() {
    // Each call starts the 50 ms wait anew, so a burst of changes costs one repaint. Calls at 0,
    // 20 and 40 ms lead to a single repaint at about 90 ms.
    tiAktuaPreview->stop();
    tiAktuaPreview->start();
}

int winShowSteuerung::selectedItemRow() const {
    const QList<QTreeWidgetItem*> selected = lbSi->selectedItems();
    return selected.isEmpty() ? -1 : lbSi->indexOfTopLevelItem(selected.first());
}

void winShowSteuerung::moveTo(const QPoint& topLeft) {
    RememberedBounds::moveClientTo(this, topLeft);
}

QSize winShowSteuerung::previewCanvasSize() const {
    return cvShow->size();
}

// ---- lists ----

void winShowSteuerung::selectItemRow(int row) {
    // An index outside the list, such as the -1 of selectedItemRow(), finds no item and clears the
    // selection, so callers can pass a saved row without checking it.
    if (QTreeWidgetItem* item = lbSi->topLevelItem(row))
        lbSi->setCurrentItem(item);
    else
        lbSi->clearSelection();
}

void winShowSteuerung::setNote(const QString& text) {
    stHinweis->setText(text);
}

void winShowSteuerung::objectUpdated(csAktuaNotifier*) {
    // aktua() may select another row, so the operator's choice is saved and put back. It is kept
    // as an index: if rows were inserted above, it points to a different item, and if it no longer
    // exists nothing stays selected.
    const int row = selectedItemRow();
    aktua();
    selectItemRow(row);
}

void winShowSteuerung::lbSiCellAction(int row) {
    if (!cs)
        return;
    // The local copy keeps the presentation alive to the end of the call even if the window closes
    // meanwhile and closeEvent() clears cs. The other handlers that call into the presentation do
    // the same.
    const cPresentationPtr keep = cs;
    // The current item's box stays ticked: it was never unticked.
    if (row != keep->siNr())
        keep->goToSi(row, -1, false);
}

void winShowSteuerung::lbSiDoubleClick() {
    if (!cs)
        return;
    const cPresentationPtr keep = cs;
    const int row = selectedItemRow();
    if (row >= 0 && row != keep->siNr())
        keep->goToSi(row, -1, false);
}

int winShowSteuerung::lbSiDropPosition(const QPoint& at) const {
    // Valid because the constructor creates lbSi as a ControlList, although the member is used as
    // a plain tree widget elsewhere.
    return static_cast<ControlList*>(lbSi)->dropPosition(at);
}

bool winShowSteuerung::lbSiDragReorderRows(int newPosition) {
    if (!cs)
        return true;
    const cPresentationPtr keep = cs;
    // A negative target means that nothing was moved, and the lists stay untouched. After a move
    // this window is refilled first; then the preparation window, if there is one, is marked
    // unsaved and refreshed.
    const int target =
        ControlLists::moveItem(*keep, selectedItemRow(), newPosition, lbSi->topLevelItemCount());
    if (target < 0)
        return true;
    selectItemRow(target);
    aktua();
    if (ShowPreparationWindow* w = keep->wvorb) {
        w->setSaved(false);
        w->aktuaListe(-1);
    }
    return true;
}

void winShowSteuerung::lbStrophenCellAction(int row) {
    if (!cs)
        return;
    const cPresentationPtr keep = cs;
    // getNextRareItem() goes on from the position set here, so the position is placed one before
    // the clicked row: a click on row 3 sets 2, and one on row 0 sets -1. The item's timer is
    // stopped before the step is made.
    keep->setRareNr(row - 1);
    if (const cShowItemPtr item = keep->currentItem())
        if (keep->grph)
            item->timerStop(*keep->grph);
    keep->getNextRareItem(true, 1);
}

void winShowSteuerung::lbStrophenDoubleClick() {
    if (!cs)
        return;
    const cPresentationPtr keep = cs;
    const int item = selectedItemRow();
    QList<QTreeWidgetItem*> selected = lbStrophen->selectedItems();
    const int step = selected.isEmpty() ? -1 : lbStrophen->indexOfTopLevelItem(selected.first());
    // For another item the jump takes item and step together, with step -1 when no step is
    // selected. Within the running item the position is set one before the step, as for a click on
    // the box, but the timer is left alone.
    if (item != keep->siNr()) {
        keep->goToSi(item, step, false);
        return;
    }
    keep->setRareNr(step - 1);
    keep->getNextRareItem(false, 1);
}

QMenu* winShowSteuerung::lbSiContextMenu(QWidget* parent) {
    // The caller has to delete the menu or leave it to the parent. Each entry carries its tag as
    // data, which lbSiContextualMenuAction() gets back, and a caption of a single dash becomes a
    // separator.
    auto* menu = new QMenu(parent);
    const auto entries =
        ControlLists::contextMenu(cs.get(), selectedItemRow(), int(lbSi->selectedItems().size()));
    for (const ControlLists::MenuEntry& entry : entries) {
        if (entry.caption == QLatin1String("-"))
            menu->addSeparator();
        else
            menu->addAction(entry.caption)->setData(entry.tag);
    }
    return menu;
}

void winShowSteuerung::lbSiContextualMenuAction(int tag) {
    if (!cs)
        return;
    const cPresentationPtr keep = cs;
    // Editing needs exactly one selected row and a show; the selection is checked again here,
    // independently of what the menu offered.
    if (tag == ControlLists::EditTag) {
        if (lbSi->selectedItems().size() == 1 && keep->sd)
            editShowItemClick();
    } else if (tag == ControlLists::GoToTag) {
        keep->goToSi(selectedItemRow(), -1, false);
    }
}

void winShowSteuerung::editShowItemClick() {
    ShowEditing::editShowItem(cs ? cs->sd.get() : nullptr, selectedItemRow());
}

// ---- preview ----

void winShowSteuerung::showPreview() {
    // update() only schedules a paint, so several calls before control returns to the event loop
    // merge into one run of paintPreview().
    cvShow->update();
}

void winShowSteuerung::paintPreview(QPainter& p) {
    const cPresentationPtr keep = cs;
    preview.paint(p, cvShow->size(), initialized, keep.get(), pmPreviewType->currentIndex());
}

void winShowSteuerung::pmPreviewType_Change() {
    // In the normal mode both types show the same picture; the next refresh uses the new one.
    if (ControlPreview::typeMatters(cs.get()))
        showPreview();
}

// ---- toolbar, navigation buttons, options panel ----

void winShowSteuerung::Toolbar_Open() {
    struct Entry {
        const char* caption; // null: a separator
        QImage& (*icon)();
        int tag;
    };
    // The tags are the contract with Toolbar_Action(). Those from 30 to 34 are turned into a draw
    // mode by arithmetic, so they cannot be renumbered freely; their order on the bar is free, as
    // 34 before 33 shows.
    const Entry entries[] = {
        {"Folien hinzu", p_tb_si_add, 10},
        {"Präsentation bearbeiten", p_tb_ShowEdit, 20},
        {nullptr, nullptr, -1},
        {"Schwarz", p_tb_show_black, 30},
        {"Weiß", p_tb_show_white, 31},
        {"Inhalt ausblenden", p_tb_show_inhalt, 32},
        {"Logofolie", p_tb_show_logo, 34},
        {"Schützen", p_tb_show_freeze, 33},
        {nullptr, nullptr, -1},
        {"Beenden", p_tb_show_beenden, 100},
    };
    for (const Entry& e : entries) {
        if (e.caption) {
            Controls::toolbarButton(Toolbar, QString::fromUtf8(e.caption), e.icon, e.tag);
            continue;
        }
        auto separator = std::make_shared<ZRToolBarSeparator>();
        separator->Tag = e.tag;
        Toolbar->AddItem(separator);
    }
    Toolbar->Customizable = true;
    Toolbar->DragReorder = false;
    Toolbar->SetWindowBarSkin();
    Toolbar->show();
}

void winShowSteuerung::Toolbar_Action(ZRToolBarItem* item) {
    if (!cs || !item)
        return;
    const cPresentationPtr keep = cs;
    const int tag = item->Tag.toInt();
    switch (tag) {
    case 10:
        // Sent as a key text, so it takes the same path as a key press and has the same condition:
        // handleKeyDown() drops it unless this window is the active one.
        handleKeyDown(QStringLiteral("~InsertRare"));
        break;
    case 20:
        if (ShowPreparationWindow* w = keep->wvorb)
            w->bringToFront();
        break;
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
        // Maps the tags 30 to 34 to the modes 1 to 5, so Schwarz gives 30 - 29 = 1 and Logofolie
        // 34 - 29 = 5.
        keep->drawModeActionHandler(tag - 29);
        break;
    case 100:
        // Goes through closeEvent(), so the toolbar button asks the same question as the window's
        // close button and can be refused in the same way.
        close();
        break;
    default:
        break;
    }
}

void winShowSteuerung::navigate(void (cPresentation::*move)(bool), bool backward) {
    if (!cs)
        return;
    const cPresentationPtr keep = cs;
    ((*keep).*move)(backward);
    // Takes the focus from whichever control holds it, so the following keys arrive at the window
    // itself and not at a list or field used before.
    clearFocusOfWindow();
}

void winShowSteuerung::clearFocusOfWindow() {
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void winShowSteuerung::plOptionen_Change() {
    // Stopped first on each change of page, so the position is not polled while another page is
    // up. It starts again only for the movie page with a player, after the slider has taken over
    // the volume.
    tiMoviePos->stop();
    if (plOptionen->currentIndex() != ControlLists::MoviePage || !cs)
        return;
    if (MoviePlayerID* player = MovieControls::player(cs.get())) {
        slMovieVolume->setValue(MovieControls::sliderForVolume(player->volume()));
        tiMoviePos->start();
    }
}

// ---- keys and window events ----

bool winShowSteuerung::handleKeyDown(const QString& key) {
    // frontmostwindow is kept by event() from the window's activation. False means the key was not
    // taken, and eventFilter() then passes it to the control.
    if (!frontmostwindow || !cs)
        return false;
    const cPresentationPtr keep = cs;
    return keep->KeyDown(key);
}

bool winShowSteuerung::funnel(QKeyEvent* e) {
    const QString key = PresentationRules::keyText(e->key(), e->text());
    // A named object, so that it lives until handleKeyDown() in the return statement has finished;
    // a temporary would be gone before the presentation handles the key.
    const cPresentation::KeyEventModifiers held(e->key(), e->modifiers());
    return !key.isEmpty() && handleKeyDown(key);
}

bool winShowSteuerung::keepsKey(const QWidget* control, const QKeyEvent* e) const {
    // A field that takes typed text (the editor of a song name in the pane) needs every key.
    if (auto* field = qobject_cast<const QLineEdit*>(control))
        return !field->isReadOnly();
    if (auto* field = qobject_cast<const QPlainTextEdit*>(control))
        return !field->isReadOnly();
    return control == lbStrophen && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Select);
}

// Every key for the window or one of its controls is offered to the presentation once, at the
// control that has the focus, before that control's own handling (and before Qt's focus chain
// takes Tab): a list, a button or a popup that uses the key itself never keeps it from the
// presentation. A key the presentation leaves goes on to the control and, unused, to its
// parents, which do not offer it again.
bool winShowSteuerung::eventFilter(QObject* watched, QEvent* e) {
    // While offering_ is set, the event is the one sent again below and must pass untouched, or it
    // would be offered twice and sent without end. The filter sits on the application, so events
    // of other windows arrive here too and are let go after the window test.
    if (e->type() != QEvent::KeyPress || offering_ || !watched->isWidgetType())
        return false;
    auto* control = static_cast<QWidget*>(watched);
    if (control->window() != this)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (!keepsKey(control, k) && funnel(k)) {
        k->accept();
        return true;
    }
    // Delivers the key to the control from here, with offering_ set until the function returns.
    // The flag also keeps the song pane's KeyPressed from offering the key again as it arrives
    // there.
    const QScopedValueRollback<bool> once(offering_, true);
    QCoreApplication::sendEvent(control, k);
    // The key has already been delivered, so the first delivery has to end here. Returning false
    // would give the control the same key a second time.
    k->accept();
    return true;
}

bool winShowSteuerung::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        frontmostwindow = true;
        break;
    case QEvent::WindowDeactivate:
        frontmostwindow = false;
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void winShowSteuerung::closeEvent(QCloseEvent* e) {
    // The presentation keeps the agreement this window passed on.
    takeAgreement();
    if (cs && !cs->canClose) {
        // askClose() may change canClose or clear cs through a nested close, so the answer is read
        // from the held copy and cs is tested afresh afterwards. A refusal leaves timers,
        // notifications and cs as they were.
        const cPresentationPtr keep = cs;
        keep->askClose(1);
        if (!keep->canClose) {
            e->ignore();
            return;
        }
    }
    tiAktuaPreview->stop();
    tiMoviePos->stop();
    // The notification is removed before cs is cleared, since the show is reached through it. With
    // cs null, later handlers return early, and WA_DeleteOnClose deletes the window after the
    // accepted event.
    if (cs && cs->sd)
        cs->sd->aktuaNotificationRemove(this);
    cs = nullptr;
    e->accept();
}

void winShowSteuerung::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // The constructor fixes the window's size, so moves are the only change by the operator that
    // is left to record.
    bounds_.storeShown(false);
}
