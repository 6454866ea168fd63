// The control window "Präsentationssteuerung" of a running presentation on Qt's offscreen
// platform with two screens: its lists following the presentation, jumps by check box and
// double click, reordering the show by dropping a row, the context menu and the keys; the
// toolbar's screen modes and the preview's marks, the preview refresh, the navigation buttons,
// the note colours, the preview type and the song-options page.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "presentation/NamedTextItems.h"
#include "presentation/PresentationFakes.h"
#include "presentation/gui/ccLiedOptionen.h"
#include "presentation/gui/winShowSteuerung.h"
#include "show/gui/SongOptionsPane.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "support/TestSupport.h"
#include "support/gui/RealDrag.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

// The fake output and the real control window.
class ControlWindows final : public PresentationWindows {
public:
    PresentationOutput* createOutputWindow() override {
        outputs.push_back(std::make_unique<FakeOutput>());
        return outputs.back().get();
    }
    PresentationControl* createControlWindow() override { return new winShowSteuerung; }
    void selectScreen(cPresentation&) override {}
    bool askEnd(cPresentation&) override { return endAnswer; }
    void showMinimized(const cPresentationPtr&) override {}
    void closeMinimized() override {}
    void showMainWindow() override {}
    void openSongInsert(cPresentation&, int row) override { insertRows << row; }
    void closeSongInsert(cPresentation&) override {}
    void openStropheOrder(cPresentation&) override {}
    void openLinkedSongs(cPresentation&) override {}

    // To be called once the presentation has created an output, since back() on an empty vector is
    // undefined.
    FakeOutput* output() { return outputs.back().get(); }
    // The fakes stay here after the presentation has closed them, so a test can still read what
    // was shown and whether closed was set. Holding them by unique_ptr keeps the pointers given
    // out valid when the vector grows.
    std::vector<std::unique_ptr<FakeOutput>> outputs;
    bool endAnswer = true;
    QList<int> insertRows;
};

// A song-options pane that records what its host asks of it.
class RecordingPane final : public SongOptionsPane {
public:
    using SongOptionsPane::SongOptionsPane;
    void SelectItem(const std::shared_ptr<cShowItem>& item, qint32 index) override {
        selected = item;
        selectedIndex = index;
    }
    void refresh() override {}
    void hideBuecher() override { booksHidden = true; }

    std::shared_ptr<cShowItem> selected;
    qint32 selectedIndex = -1;
    bool booksHidden = false;
};

class RecordingPanes final : public SongOptionsPanes {
public:
    SongOptionsPane* create(QWidget* parent) override {
        last = new RecordingPane(parent);
        return last;
    }
    // A plain view of the pane created last. The pane is handed its parent widget, which deletes
    // it as its child, so this pointer must not be used after the control window is gone.
    RecordingPane* last = nullptr;
};

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
    // An event filter sees the paint event before the widget does, so the canvas can be watched
    // without being subclassed or replaced.
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget; with true the canvas would be counted but
        // never painted.
        return false;
    }
};

// A red ring of 3 pixels around a white disc whose square's corner is there.
bool markAt(const QImage& image, QPoint corner) {
    // Both probes lie in column 27 of the mark's square: one pixel below the top edge hits the
    // ring, which is 3 pixels wide, and five pixels below hits the disc inside it.
    return image.pixelColor(corner + QPoint(27, 1)) == QColor(255, 0, 0) &&
           image.pixelColor(corner + QPoint(27, 5)) == QColor(Qt::white);
}

QStringList column(QTreeWidget* list, int col) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(col);
    return out;
}

// A row without a check box has no value for this role. toInt turns that into 0, which is
// Qt::Unchecked, so such rows count as not ticked.
QList<int> ticked(QTreeWidget* list) {
    QList<int> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, Qt::CheckStateRole).toInt() == Qt::Checked)
            out << i;
    return out;
}

// Gives -1 when nothing is selected; otherwise the first selected item decides.
int selectedRow(QTreeWidget* list) {
    const auto s = list->selectedItems();
    return s.isEmpty() ? -1 : list->indexOfTopLevelItem(s.first());
}

// The middle of the check box of a row's first cell.
QPoint boxOf(QTreeWidget* list, int row) {
    // The box is placed by the style, so the style is asked for it instead of using fixed
    // coordinates. It needs the row's rectangle and the feature flag, without which it reserves no
    // room for a box. The row must be scrolled into view for the result to be a point one can
    // click.
    QStyleOptionViewItem opt;
    opt.initFrom(list->viewport());
    opt.rect = list->visualRect(list->model()->index(row, 0));
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    return list->style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list)
        .center();
}

class ControlWindow : public ::testing::Test {
protected:
    // Five items of two foils each ("I0" … "I4"); item 2 carries a note.
    ControlWindow() {
        // The preferences are global. Tests of a refused end set this one to true, and resetting
        // it here keeps that from reaching the next test.
        prefs::dialogShowBeenden = false;
        for (int i = 0; i < 5; ++i)
            show->items_append(
                namedTextItem(QStringLiteral("I%1").arg(i), 2,
                              i == 2 ? QStringLiteral("Kollekte ansagen") : QString()));
        pres->wvorb = &showWindow;
    }
    // A test may already have ended the presentation, hence the check of wc. No event loop runs
    // after the test body, so the deferred deletions are delivered by hand; otherwise closed
    // windows would outlive the fixture members they were built on.
    ~ControlWindow() override {
        if (pres->wc)
            pres->askClose(0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The order matters: start brings the control window, startSequence the graphic in grph, and
    // then the jump is made. The -1 stands for no particular rare and lands on the item's first. A
    // failed ASSERT leaves this helper only, and the test body goes on.
    void startAt(int item) {
        pres->start(0, 1);
        ASSERT_NE(control(), nullptr);
        pres->startSequence();
        ASSERT_NE(pres->grph, nullptr);
        pres->goToSi(item, -1, false);
    }
    winShowSteuerung* control() const { return dynamic_cast<winShowSteuerung*>(pres->wc.get()); }
    // A click in the middle of the toolbar button with that caption.
    void clickTool(winShowSteuerung* w, const char* caption) {
        ZRToolbar* bar = w->Toolbar;
        const int index = bar->IndexOf(QString::fromUtf8(caption));
        ASSERT_GE(index, 0) << caption;
        // Halfway between this button's left edge and the next one's. For the last button,
        // "Beenden", ItemX is asked for the index one past the end.
        const int x = (bar->ItemX(index) + bar->ItemX(index + 1)) / 2;
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
    }
    QImage preview(winShowSteuerung* w) { return w->cvShow->grab().toImage(); }
    // Activation may arrive later than this call, so tests that send keys first wait until
    // frontmostwindow is set.
    void activate(QWidget* w) {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
    // The shared pointers keep the items alive while restoreItems empties the show, and comparing
    // pointers before and after still means the same objects.
    QList<cShowItemPtr> items() const {
        QList<cShowItemPtr> out;
        for (int i = 0; i <= show->items_ubound(); ++i)
            out << show->items(i);
        return out;
    }
    // The show holds `original` again, the presentation on item 2, and `w` shows it.
    void restoreItems(const QList<cShowItemPtr>& original, winShowSteuerung* w) {
        // items_ubound is the last index and not the count, so the show is empty when it has
        // reached -1.
        while (show->items_ubound() >= 0)
            show->items_remove(0);
        for (const cShowItemPtr& item : original)
            show->items_append(item);
        pres->updateSiNr(2);
        w->aktua();
    }
    // The items' first foil texts in show order.
    QStringList order() const {
        // The names run from "I0" to "I4", so the first two characters of an item's first foil
        // identify it.
        QStringList out;
        for (int i = 0; i <= show->items_ubound(); ++i)
            out << show->items(i)->objects.first()->gibName().left(2);
        return out;
    }

    // The declaration order is needed: pres comes last and is destroyed first, while the windows
    // and the inhibitor it uses are still there and still registered through their scopes.
    ControlWindows windows;
    PresentationWindows::Scope windowsScope{windows};
    FakeSleepInhibitor inhibitor;
    SleepInhibitor::Scope inhibitorScope{inhibitor};
    FakeShowWindow showWindow;
    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres = std::make_shared<cPresentation>(show);
};

} // namespace

TEST_F(ControlWindow, ListsAndNoteFollowTheCurrentItem) {
    startAt(2);
    winShowSteuerung* w = control();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Präsentationssteuerung"));
    EXPECT_EQ(w->size(), QSize(800, 640));
    EXPECT_TRUE(w->isVisible());
    // The list has one row more than the show has items: row 5 carries the number 6 and belongs to
    // the end, not to an item.
    EXPECT_EQ(column(w->lbSi, 1), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(w->lbSi->topLevelItem(5)->text(2), QStringLiteral(" // Ende //"));
    EXPECT_EQ(w->lbSi->topLevelItem(2)->text(2), show->items(2)->gibName());
    EXPECT_EQ(ticked(w->lbSi), QList<int>{2});
    EXPECT_EQ(selectedRow(w->lbSi), 2);
    EXPECT_EQ(w->stHinweis->text(), QStringLiteral("Kollekte ansagen"));
    EXPECT_EQ(w->stHinweis->palette().color(QPalette::Base), QColor(255, 202, 0));
    // The current item's two steps and the end row; the first on screen.
    EXPECT_EQ(w->lbStrophen->topLevelItemCount(), 3);
    EXPECT_EQ(ticked(w->lbStrophen), QList<int>{0});

    // Five items have the indexes 0 to 4, so 5 is the end position. It can be current like an
    // item: its row is ticked and selected, and the list of steps shrinks to the end row.
    pres->goToSi(5, -1, false);
    EXPECT_EQ(ticked(w->lbSi), QList<int>{5});
    EXPECT_EQ(selectedRow(w->lbSi), 5);
    EXPECT_EQ(w->stHinweis->text(), QStringLiteral("Keine Notiz"));
    EXPECT_EQ(w->stHinweis->palette().color(QPalette::Base), QColor(Qt::white));
    ASSERT_EQ(w->lbStrophen->topLevelItemCount(), 1);
    EXPECT_EQ(w->lbStrophen->topLevelItem(0)->text(1), QStringLiteral("// Ende //"));
    EXPECT_TRUE(w->lbStrophen->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);

    // A click below the rows keeps the item looked at, and its steps.
    pres->goToSi(2, -1, false);
    ASSERT_EQ(selectedRow(w->lbSi), 2);
    QTest::mouseClick(w->lbSi->viewport(), Qt::LeftButton, {},
                      QPoint(40, w->lbSi->viewport()->height() - 3));
    EXPECT_EQ(selectedRow(w->lbSi), 2);
    EXPECT_EQ(w->lbStrophen->topLevelItemCount(), 3);
    EXPECT_EQ(ticked(w->lbStrophen), QList<int>{0});

    // Headings never sort; another item's steps carry no boxes.
    QTest::mouseClick(w->lbSi->header()->viewport(), Qt::LeftButton, {},
                      QPoint(w->lbSi->header()->sectionPosition(2) + 10, 5));
    EXPECT_EQ(column(w->lbSi, 1).first(), QStringLiteral("1"));
    w->lbSi->setCurrentItem(w->lbSi->topLevelItem(1));
    EXPECT_EQ(w->lbStrophen->topLevelItemCount(), 3);
    EXPECT_TRUE(ticked(w->lbStrophen).isEmpty());
    EXPECT_FALSE(w->lbStrophen->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);
}

TEST_F(ControlWindow, DroppingARowReordersTheShowAndKeepsTheOutput) {
    struct Case {
        int source;
        int dropAt; // the index the dragged item is to have
        int current;
        QStringList order;
    };
    // The item on screen is I2 in each case, and current is the index it has afterwards. Moving I4
    // in front of it pushes it from 2 to 3, taking I0 away from before it gives 1, and dragging I2
    // itself gives its new place 4. The target 9 is cut to the last index, 4.
    const Case cases[] = {
        {4, 1, 3, {"I0", "I4", "I1", "I2", "I3"}}, {0, 3, 1, {"I1", "I2", "I3", "I0", "I4"}},
        {2, 4, 4, {"I0", "I1", "I3", "I4", "I2"}}, {3, 4, 2, {"I0", "I1", "I2", "I4", "I3"}},
        {1, 9, 1, {"I0", "I2", "I3", "I4", "I1"}}, // below the end row: last
        {5, 1, 2, {"I0", "I1", "I2", "I3", "I4"}}, // the end row stays where it is
    };
    startAt(2);
    winShowSteuerung* w = control();
    const QList<cShowItemPtr> original = items();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << "->" << c.dropAt);
        restoreItems(original, w);
        showWindow.isSaved = true;
        showWindow.listRefreshes.clear();
        // Read after restoreItems, so a picture published by the reset is not put down to the
        // drop.
        const int publishes = windows.output()->publishes;
        const cShowItemPtr onScreen = show->items(2);

        w->lbSi->setCurrentItem(w->lbSi->topLevelItem(c.source));
        // The result is true for the end row as well, where nothing moves, so it does not tell
        // whether the order has changed.
        EXPECT_TRUE(w->lbSiDragReorderRows(c.dropAt));

        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(pres->siNr(), c.current);
        EXPECT_EQ(show->items(pres->siNr()), onScreen);
        // A reorder moves the index along with the item on screen, so no new picture may go to the
        // output, whichever row was dragged.
        EXPECT_EQ(windows.output()->publishes, publishes);
        EXPECT_EQ(ticked(w->lbSi), QList<int>{c.current});
        EXPECT_EQ(w->lbSi->topLevelItem(c.current)->text(2), onScreen->gibName());
        const bool moved = c.order != QStringList({"I0", "I1", "I2", "I3", "I4"});
        EXPECT_EQ(showWindow.isSaved, !moved);
        // An empty list compared with another empty one hands memcmp a null pointer.
        EXPECT_EQ(showWindow.listRefreshes.value(0, 0), moved ? -1 : 0);
        EXPECT_EQ(showWindow.listRefreshes.size(), moved ? 1 : 0);
    }
}

TEST_F(ControlWindow, TheDropPointGivesTheDraggedItemsNewIndex) {
    startAt(2);
    winShowSteuerung* w = control();
    // The two helpers give points 2 pixels inside a row's upper and lower edge, so the half that
    // is meant does not depend on the row height.
    auto upper = [w](int row) {
        return w->lbSi->visualRect(w->lbSi->model()->index(row, 1)).topLeft() + QPoint(5, 2);
    };
    auto lower = [w](int row) {
        return w->lbSi->visualRect(w->lbSi->model()->index(row, 1)).bottomLeft() + QPoint(5, -2);
    };
    struct Case {
        int source;
        QPoint at;
        int position;
    };
    // A drop on the upper half means the gap before the row, on the lower half the gap behind it.
    // A source above that gap is taken out first, which lowers the index by one: source 0 below
    // row 3 is gap 4 and gives 3, while source 4 below row 1 is gap 2 and stays 2. Row 3 onto
    // itself keeps 3.
    const Case cases[] = {
        {0, lower(3), 3},
        {0, upper(3), 2},
        {4, upper(1), 1},
        {4, lower(1), 2},
        {1, lower(5), 5}, // below the end row: the window makes it the last item
        {1, QPoint(5, w->lbSi->viewport()->height() - 2), 5},
        {3, upper(3), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " at " << c.at.y());
        w->lbSi->setCurrentItem(w->lbSi->topLevelItem(c.source));
        EXPECT_EQ(w->lbSiDropPosition(c.at), c.position);
    }
}

TEST_F(ControlWindow, KeysReachThePresentationOnlyWhileTheWindowIsActive) {
    startAt(2);
    winShowSteuerung* w = control();
    activate(w);
    EXPECT_SOON(w->frontmostwindow);
    w->lbSi->setFocus();

    // The list has the focus and would itself move its selection with this key. The key has to
    // step the output instead: the rare goes from 0 to 1 and row 2 stays selected.
    QTest::keyClick(w->lbSi, Qt::Key_Down);
    EXPECT_EQ(pres->siNr(), 2);
    EXPECT_EQ(pres->rareNr(), 1);
    EXPECT_EQ(selectedRow(w->lbSi), 2);

    // Tab goes to the next item. It must not do its usual work of passing the focus on, so the
    // list is checked to have it still.
    QTest::keyClick(w->lbSi, Qt::Key_Tab);
    EXPECT_EQ(pres->siNr(), 3);
    EXPECT_EQ(selectedRow(w->lbSi), 3);
    EXPECT_TRUE(w->lbSi->hasFocus());
    // Shift-Tab goes back by the key event's own Shift, released or not by now.
    QTest::keyClick(w->lbSi, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(pres->siNr(), 2);
    QTest::keyClick(w->lbSi, Qt::Key_Tab);
    EXPECT_EQ(pres->siNr(), 3);

    // lbStrophen hands the key on as well: the output steps and the list follows it.
    w->lbStrophen->setFocus();
    QTest::keyClick(w->lbStrophen, Qt::Key_Down);
    EXPECT_EQ(pres->siNr(), 3);
    EXPECT_EQ(pres->rareNr(), 1);
    EXPECT_EQ(selectedRow(w->lbStrophen), 1);

    // A second window takes the activation away. From here on the same keys, sent to either list
    // or to the window, must leave item 3 and rare 1 as they are.
    QWidget other;
    activate(&other);
    EXPECT_SOON(!w->frontmostwindow);
    QTest::keyClick(w->lbSi, Qt::Key_Down);
    QTest::keyClick(w->lbStrophen, Qt::Key_Up);
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_EQ(pres->siNr(), 3);
    EXPECT_EQ(pres->rareNr(), 1);
    // A direct call is refused as well: it returns false, and drawMode 0 shows that the output did
    // not go black.
    EXPECT_FALSE(w->handleKeyDown(QStringLiteral("B")));
    EXPECT_EQ(pres->grph->drawMode, 0);
}

// Whichever control the operator gave the focus, by a click, a double click or the keyboard,
// the presentation's key commands reach the output. A double click in the strophe list of a
// song longer than the list can show (scrolled down) once left every key in the list.
TEST_F(ControlWindow, KeyCommandsWorkWhicheverControlHasTheFocus) {
    // This test needs the real options pane, because some cases put the focus on its controls. The
    // factory has to be registered before startAt creates the control window, which builds its
    // pane from it.
    SongOptionsPaneFactory panes;
    SongOptionsPanes::Scope panesScope(panes);
    QList<std::pair<QString, QString>> strophes;
    QList<int> order;
    for (int i = 0; i < 8; ++i) {
        strophes.append({QString::number(i + 1), QStringLiteral("Strophe %1").arg(i + 1)});
        order << i;
    }
    auto songItem = std::make_shared<cShowItem>();
    songItem->objects.append(std::make_shared<cSLiedFolie>(
        makeSong({QStringLiteral("Acht Strophen")}, strophes, order)));
    // Items 1 and 2 are replaced, so the show still has five. Both have neighbours for Tab and
    // Shift-Tab, and the three foils of item 2 leave a middle one from which both directions stay
    // inside the item.
    show->items_remove(1);
    show->items_insert(1, songItem);
    show->items_remove(2);
    show->items_insert(2, namedTextItem(QStringLiteral("K"), 3, QStringLiteral("Kollekte")));
    startAt(1);
    winShowSteuerung* w = control();
    activate(w);
    EXPECT_SOON(w->frontmostwindow);
    auto* pane = dynamic_cast<ccLiedOptionen*>(w->ccLiedOpt);
    ASSERT_NE(pane, nullptr);
    // Eight strophes and the end row.
    ASSERT_EQ(w->lbStrophen->topLevelItemCount(), 9);
    EXPECT_EQ(w->plOptionen->currentIndex(), 1);
    // The cases named "scrolled down" mean something only if the list is longer than its view,
    // which the visible scroll bar confirms.
    EXPECT_SOON(w->lbStrophen->verticalScrollBar()->isVisible());

    // Scrolls first and measures afterwards, because visualItemRect is in viewport coordinates and
    // changes with the scroll position.
    auto rowCentre = [](QTreeWidget* list, int row) {
        list->scrollToItem(list->topLevelItem(row));
        return list->visualItemRect(list->topLevelItem(row)).center();
    };
    auto click = [](QWidget* on, QPoint at) { QTest::mouseClick(on, Qt::LeftButton, {}, at); };
    auto doubleClick = [](QWidget* on, QPoint at) {
        QTest::mouseDClick(on, Qt::LeftButton, {}, at);
    };
    struct Focus {
        const char* gesture;
        int item; // the current item before the gesture: 1 the long song, 2 a short text
        std::function<void()> give;
    };
    // The gestures are stored as functions and run again for each key, since the key before may
    // have moved the output, the lists or the focus. The references they capture are locals of
    // this test, which outlive the table.
    const Focus focuses[] = {
        {"the window itself", 1,
         [&] {
             if (QWidget* focused = w->focusWidget())
                 focused->clearFocus();
         }},
        {"click in the item list", 1, [&] { click(w->lbSi->viewport(), rowCentre(w->lbSi, 0)); }},
        {"click in the strophe list", 1,
         [&] { click(w->lbStrophen->viewport(), rowCentre(w->lbStrophen, 1)); }},
        {"click in the strophe list, scrolled down", 1,
         [&] { click(w->lbStrophen->viewport(), rowCentre(w->lbStrophen, 6)); }},
        {"double click in the strophe list, scrolled down", 1,
         [&] { doubleClick(w->lbStrophen->viewport(), rowCentre(w->lbStrophen, 6)); }},
        {"double click in a short strophe list", 2,
         [&] { doubleClick(w->lbStrophen->viewport(), rowCentre(w->lbStrophen, 1)); }},
        {"click in the note", 1, [&] { click(w->stHinweis->viewport(), QPoint(20, 10)); }},
        {"click in the preview", 1, [&] { click(w->cvShow, QPoint(200, 150)); }},
        {"click on a navigation button", 1, [&] { click(w->bbRareLast, QPoint(30, 30)); }},
        {"the preview type", 1, [&] { w->pmPreviewType->setFocus(); }},
        {"the song options' list", 1, [&] { pane->lbLied->setFocus(); }},
        {"the song options' button", 1, [&] { pane->pbLiedRFEdit->setFocus(); }},
    };
    struct Command {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Command commands[] = {
        {Qt::Key_B, {}},     {Qt::Key_Right, {}}, {Qt::Key_Tab, {}},
        {Qt::Key_V, {}},     {Qt::Key_L, {}},     {Qt::Key_Down, {}},
        {Qt::Key_Up, {}},    {Qt::Key_Left, {}},  {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Period, {}}};
    for (const Focus& f : focuses) {
        for (const Command& c : commands) {
            SCOPED_TRACE(testing::Message()
                         << f.gesture << ", key " << QKeySequence(c.key).toString().toStdString());
            // A rare in the middle, so that both directions move within the item.
            pres->goToSi(f.item, f.item == 1 ? 2 : 1, false);
            // Calling the handler with the mode that is already on switches back to 0. Without
            // this a black or logo output left by one key would reach the next round, where
            // pressing the same key would switch it off.
            if (pres->grph->drawMode != 0)
                pres->drawModeActionHandler(pres->grph->drawMode);
            w->lbSi->setFocus();
            f.give();
            ASSERT_EQ(pres->grph->drawMode, 0);
            const cShowItemPtr item = pres->currentItem();
            ASSERT_TRUE(item);
            item->vorschauanzeige = 1;
            // Read after the gesture, since a double click or a navigation button moves the output
            // itself. A double click on row 6 makes 6 the starting rare, and Right is then
            // expected to give 7.
            const std::pair<int, int> before{pres->siNr(), pres->rareNr()};
            // The key goes to the native window, so Qt hands it to the widget that has the focus,
            // as with a real keyboard. Sending it to a chosen widget would bypass what this test
            // is about.
            QTest::keyClick(w->windowHandle(), c.key, c.modifiers);
            const std::pair<int, int> after{pres->siNr(), pres->rareNr()};
            switch (c.key) {
            case Qt::Key_B:
            case Qt::Key_Period:
                EXPECT_EQ(pres->grph->drawMode, 1);
                break;
            case Qt::Key_L:
                EXPECT_EQ(pres->grph->drawMode, 5);
                break;
            case Qt::Key_V:
                EXPECT_EQ(item->vorschauanzeige, 0);
                break;
            case Qt::Key_Tab:
                EXPECT_EQ(after.first, before.first + 1);
                break;
            case Qt::Key_Backtab:
                EXPECT_EQ(after.first, before.first - 1);
                break;
            case Qt::Key_Right:
            case Qt::Key_Down:
                EXPECT_EQ(after, std::make_pair(before.first, before.second + 1));
                break;
            default:
                EXPECT_EQ(after, std::make_pair(before.first, before.second - 1));
                break;
            }
        }
    }

    // The editor of the song's name in the options pane keeps what is typed into it.
    if (pres->grph->drawMode != 0)
        pres->drawModeActionHandler(pres->grph->drawMode);
    pres->goToSi(1, -1, false);
    pane->lbLied->editItem(pane->lbLied->topLevelItem(0), 1);
    QLineEdit* editor = nullptr;
    EXPECT_SOON((editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr);
    ASSERT_TRUE(editor);
    // Puts the cursor at the end without selecting, so that typed letters are added to the name
    // instead of replacing it.
    editor->end(false);
    const std::pair<int, int> before{pres->siNr(), pres->rareNr()};
    for (const Qt::Key key : {Qt::Key_B, Qt::Key_Left, Qt::Key_Right, Qt::Key_V})
        QTest::keyClick(w->windowHandle(), key);
    // The arrows work inside the editor too: "b" is typed, Left puts the cursor before it, Right
    // behind it again, and "v" follows, which gives "bv". Had the arrows gone to the presentation,
    // the rare would have changed.
    EXPECT_TRUE(editor->text().endsWith(QStringLiteral("bv"))) << editor->text().toStdString();
    EXPECT_EQ(pres->grph->drawMode, 0);
    EXPECT_EQ(std::make_pair(pres->siNr(), pres->rareNr()), before);
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    EXPECT_SOON(!pane->lbLied->editing());
}

TEST_F(ControlWindow, BoxesAndDoubleClicksMoveTheOutput) {
    // Set before the presentation starts, so that reaching item 2 already sets up its automatic
    // advance.
    show->items(2)->autoSwitchActivated = true;
    startAt(2);
    winShowSteuerung* w = control();
    activate(w);
    // Makes sure that an advance is pending; otherwise the check for 0 after the click would pass
    // without anything having been stopped.
    ASSERT_GT(show->items(2)->autoSwitchLastID, 0);

    // The box of the rare on screen: shown again, the automatic advance stopped.
    QTest::mouseClick(w->lbStrophen->viewport(), Qt::LeftButton, {}, boxOf(w->lbStrophen, 0));
    EXPECT_EQ(pres->siNr(), 2);
    EXPECT_EQ(pres->rareNr(), 0);
    EXPECT_EQ(show->items(2)->autoSwitchLastID, 0);
    EXPECT_EQ(ticked(w->lbStrophen), QList<int>{0});

    // The current item's box stays ticked and nothing moves.
    QTest::mouseClick(w->lbSi->viewport(), Qt::LeftButton, {}, boxOf(w->lbSi, 2));
    EXPECT_EQ(pres->siNr(), 2);
    EXPECT_EQ(ticked(w->lbSi), QList<int>{2});

    // A double click on another item's second step begins that item there.
    w->lbSi->setCurrentItem(w->lbSi->topLevelItem(4));
    const QRect step1 = w->lbStrophen->visualRect(w->lbStrophen->model()->index(1, 1));
    QTest::mouseClick(w->lbStrophen->viewport(), Qt::LeftButton, {}, step1.center());
    QTest::mouseDClick(w->lbStrophen->viewport(), Qt::LeftButton, {}, step1.center());
    EXPECT_EQ(pres->siNr(), 4);
    EXPECT_EQ(pres->rareNr(), 1);
    EXPECT_EQ(ticked(w->lbSi), QList<int>{4});

    // Another item's box jumps to it.
    QTest::mouseClick(w->lbSi->viewport(), Qt::LeftButton, {}, boxOf(w->lbSi, 1));
    EXPECT_EQ(pres->siNr(), 1);
    EXPECT_EQ(pres->rareNr(), 0);
}

TEST_F(ControlWindow, ContextMenuJumpsAndClosingEndsThePresentation) {
    startAt(2);
    winShowSteuerung* w = control();
    // Moves off the first rare, so that the jump back to rare 0 further down shows that the item
    // has begun again.
    pres->MoveRare(false);
    ASSERT_EQ(pres->rareNr(), 1);
    std::unique_ptr<QMenu> menu(w->lbSiContextMenu(w));
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, QStringList({"-", "Zu dieser Folie wechseln"}));
    // The action carries the row it was opened for, and that row is what the menu handler is
    // called with.
    EXPECT_EQ(menu->actions().last()->data().toInt(), 2);
    // On the current item's row it begins that item again.
    w->lbSiContextualMenuAction(2);
    EXPECT_EQ(pres->siNr(), 2);
    EXPECT_EQ(pres->rareNr(), 0);

    // Every move is remembered: the client area's corner, the one moveTo places again.
    w->move(140, 90);
    EXPECT_SOON(prefs::win_showsteuerung_pos_left == w->geometry().left() &&
                prefs::win_showsteuerung_pos_top == w->geometry().top());

    // Closing asks the presentation to end; refused, both windows stay.
    EXPECT_EQ(show->aktuaObserverCount(), 1);
    windows.endAnswer = false;
    prefs::dialogShowBeenden = true;
    EXPECT_FALSE(w->close());
    EXPECT_FALSE(pres->canClose);
    EXPECT_EQ(pres->wc.get(), w);
    EXPECT_FALSE(windows.output()->closed);
    windows.endAnswer = true;
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(pres->canClose);
    EXPECT_TRUE(windows.output()->closed);
    EXPECT_EQ(show->aktuaObserverCount(), 0);
    // w must still exist at this point although it is closed; deferred deletions are delivered
    // later, in the fixture's destructor.
    EXPECT_EQ(w->cs, nullptr);
}

TEST_F(ControlWindow, ToolbarSwitchesTheOutputAndThePreviewMarksTheMode) {
    startAt(2);
    winShowSteuerung* w = control();
    ASSERT_TRUE(w->Toolbar->isVisible());
    QList<std::pair<QString, int>> items;
    for (const ZRToolBarItemPtr& item : w->Toolbar->Items)
        items.append({item->Caption(), item->Tag.toInt()});
    const QList<std::pair<QString, int>> expected = {
        {"Folien hinzu", 10}, {"Präsentation bearbeiten", 20},
        {"Trennlinie", -1},   {"Schwarz", 30},
        {"Weiß", 31},         {"Inhalt ausblenden", 32},
        {"Logofolie", 34},    {"Schützen", 33},
        {"Trennlinie", -1},   {"Beenden", 100}};
    EXPECT_EQ(items, expected);

    // Taken in the normal mode before any button is used. Both pictures are references: foil for
    // the output after the modes are switched off again, live for the "Vorschaubild" comparison.
    const QImage foil = windows.output()->shown;
    const QImage live = preview(w);
    const QPoint middle(foil.width() / 2, foil.height() / 2);
    const QSize canvas = w->cvShow->size();
    // The places of the two marks, counted from the canvas's lower right corner. Black alone fills
    // the lower one; with white and "Schützen" together the second mark stands 60 pixels above it.
    const QPoint low(canvas.width() - 75, canvas.height() - 75);
    const QPoint high(low - QPoint(0, 60));

    clickTool(w, "Schwarz");
    EXPECT_EQ(windows.output()->shown.pixelColor(middle), QColor(Qt::black));
    QImage image = preview(w);
    EXPECT_EQ(image.pixelColor(canvas.width() / 2, 20), QColor(Qt::black));
    // The left edge is tested because the red frame of "Vorschaubild" would lie there; in
    // "Live-Bild" the edge must show the black output.
    EXPECT_EQ(image.pixelColor(0, canvas.height() / 2), QColor(Qt::black));
    EXPECT_TRUE(markAt(image, low));
    EXPECT_FALSE(markAt(image, high));

    // "Vorschaubild": the current foil as the normal mode draws it, in a red frame.
    w->pmPreviewType->setCurrentIndex(1);
    image = preview(w);
    EXPECT_EQ(image.pixelColor(0, canvas.height() / 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(canvas.width() - 2, 40), QColor(255, 0, 0));
    // The points lie away from the frame and the marks. The two pictures need not agree exactly,
    // so the differences of red, green and blue together may reach 24, for example 8 in each
    // channel.
    for (const QPoint at : {QPoint(20, 20), QPoint(canvas.width() / 2, 40), QPoint(60, 250)}) {
        const QColor want = live.pixelColor(at);
        const QColor got = image.pixelColor(at);
        EXPECT_LE(std::abs(want.red() - got.red()) + std::abs(want.green() - got.green()) +
                      std::abs(want.blue() - got.blue()),
                  24)
            << at.x() << "," << at.y();
    }
    EXPECT_TRUE(markAt(image, low));
    w->pmPreviewType->setCurrentIndex(0);

    clickTool(w, "Weiß");
    EXPECT_EQ(windows.output()->shown.pixelColor(middle), QColor(Qt::white));
    clickTool(w, "Schützen");
    EXPECT_TRUE(pres->grph->isfreeze);
    image = preview(w);
    EXPECT_TRUE(markAt(image, low));
    EXPECT_TRUE(markAt(image, high));
    // The buttons toggle, so a second click on each takes its mode back. The output must then
    // equal the picture from the beginning, and mark and frame must be gone from the preview.
    clickTool(w, "Schützen");
    clickTool(w, "Weiß");
    EXPECT_EQ(windows.output()->shown, foil);
    image = preview(w);
    EXPECT_FALSE(markAt(image, low));
    EXPECT_NE(image.pixelColor(0, canvas.height() / 2), QColor(255, 0, 0));

    // "Präsentation bearbeiten" brings the show preparation window up.
    clickTool(w, "Präsentation bearbeiten");
    EXPECT_EQ(showWindow.raised, 1);
}

TEST_F(ControlWindow, InsertingAndEndingFromTheToolbar) {
    startAt(2);
    winShowSteuerung* w = control();
    activate(w);
    EXPECT_SOON(w->frontmostwindow);
    // The end row selected: the dialog inserts after the last item.
    w->lbSi->setCurrentItem(w->lbSi->topLevelItem(5));
    clickTool(w, "Folien hinzu");
    // Selected row 5 leads to 6, one more than the last insertion index of five items. The
    // insertion list accepts that, as it takes a position past its rows as its last row.
    EXPECT_EQ(windows.insertRows, QList<int>{6});

    // The same button is refused first and granted afterwards. The refusal has to leave the window
    // and its toolbar working, or the second click would have nothing to act on.
    windows.endAnswer = false;
    prefs::dialogShowBeenden = true;
    clickTool(w, "Beenden");
    EXPECT_EQ(pres->wc.get(), w);
    EXPECT_FALSE(windows.output()->closed);
    windows.endAnswer = true;
    clickTool(w, "Beenden");
    EXPECT_TRUE(pres->canClose);
    EXPECT_TRUE(windows.output()->closed);
    EXPECT_EQ(w->cs, nullptr);
}

TEST_F(ControlWindow, ABurstOfOutputRedrawsPaintsThePreviewOnce) {
    startAt(2);
    winShowSteuerung* w = control();
    PaintCounter counter(w->cvShow);
    // Starting the presentation causes redraws of its own. They have to be over, with the timer
    // stopped and the pending events handled, before the count is set to 0; a late one would be
    // added to the burst.
    EXPECT_SOON(!w->tiAktuaPreview->isActive() && counter.paints > 0);
    QApplication::processEvents();
    counter.paints = 0;

    // The three redraws come without event handling in between, so tiAktuaPreview can gather them
    // into a single paint. A paint for each call would give 3.
    for (int i = 0; i < 3; ++i)
        pres->aktuaScreen();
    EXPECT_SOON(!w->tiAktuaPreview->isActive() && counter.paints > 0);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);

    // In the normal mode the popup changes nothing visible: no painting.
    counter.paints = 0;
    w->pmPreviewType->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    // With the output black it does, at once.
    pres->drawModeActionHandler(1);
    // Switching to black repaints the preview by itself. That paint is waited for and cleared, so
    // the next count belongs to the popup alone.
    EXPECT_SOON(!w->tiAktuaPreview->isActive() && counter.paints > 0);
    QApplication::processEvents();
    counter.paints = 0;
    w->pmPreviewType->setCurrentIndex(0);
    EXPECT_SOON(counter.paints == 1);
}

TEST_F(ControlWindow, NavigationButtonsAndTheLogoHandTheKeysBackToTheWindow) {
    startAt(2);
    winShowSteuerung* w = control();
    activate(w);
    EXPECT_SOON(w->frontmostwindow);
    struct Case {
        QWidget* clicked;
        std::pair<int, int> after; // item and rare after the click
    };
    // Each case starts at item 2, rare 0. bbRareLast finds no rare before that and stays, bbSiLast
    // goes back to item 1, and the logo in Canvas1 moves nothing.
    const Case cases[] = {
        {w->bbRareNext, {2, 1}}, {w->bbRareLast, {2, 0}}, {w->bbSiNext, {3, 0}},
        {w->bbSiLast, {1, 0}},   {w->Canvas1, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked->objectName().toStdString());
        pres->goToSi(2, -1, false);
        // The list gets the focus first, so that its absence after the click shows that the click
        // took it away.
        w->lbSi->setFocus();
        EXPECT_SOON(w->lbSi->hasFocus());
        QTest::mouseClick(c.clicked, Qt::LeftButton, {}, QPoint(30, 30));
        EXPECT_EQ(std::make_pair(pres->siNr(), pres->rareNr()), c.after);
        EXPECT_EQ(w->focusWidget(), nullptr);
        // The next key goes where the window system sends it: to the window.
        QTest::keyClick(w->windowHandle(), Qt::Key_Right);
        // After bbRareNext this means 1 + 1 = 2, the end row behind the item's two foils. The
        // selected item must not change, which it would if the list had taken the key.
        EXPECT_EQ(pres->rareNr(), c.after.second + 1);
        EXPECT_EQ(selectedRow(w->lbSi), c.after.first);
    }
}

TEST_F(ControlWindow, TheOperatorSeesUsableButtonsRowsOfSeveralStrophesAndNotesInLines) {
    // A song of four-line strophes as item 1; item 2's note has two lines.
    const QString first = QStringLiteral("Lobe den Herren, den mächtigen König der Ehren\n"
                                         "meine geliebete Seele, das ist mein Begehren\n"
                                         "Kommet zuhauf\nPsalter und Harfe, wacht auf");
    auto song = makeSong({QStringLiteral("Lobe den Herren")},
                         {{QStringLiteral("1"), first},
                          {QStringLiteral("2"), QStringLiteral("Lobe den Herren\r\nder alles so "
                                                               "herrlich regieret\r\nder dich")},
                          {QStringLiteral("3"), QStringLiteral("Lobe den Herren")}},
                         {0, 1, 2});
    auto songItem = std::make_shared<cShowItem>();
    songItem->objects.append(std::make_shared<cSLiedFolie>(song));
    show->items_remove(1);
    show->items_insert(1, songItem);
    // The stored note separates its lines with a lone carriage return, while strophe 2 above uses
    // carriage return and line feed. Both are expected to come out as a single line feed.
    show->items(2)->hinweis = QStringLiteral("Kollekte ansagen\rDanach die Abkündigungen");
    startAt(1);
    winShowSteuerung* w = control();

    // Whichever window has the keyboard, the navigation buttons look usable and work.
    QWidget other;
    activate(&other);
    EXPECT_SOON(!w->isActiveWindow());
    for (cButtonCanvas* b : {w->bbRareNext, w->bbRareLast, w->bbSiLast, w->bbSiNext})
        EXPECT_EQ(b->lookRule(), cButtonCanvas::Look::Normal) << b->objectName().toStdString();
    QTest::mouseClick(w->bbRareNext, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(pres->rareNr(), 1);
    pres->goToSi(1, -1, false);

    // Each strophe's row holds its first two lines, cut short; the whole text is its tooltip.
    QTreeWidget* steps = w->lbStrophen;
    ASSERT_EQ(steps->topLevelItemCount(), 4);
    // Strophe 1 has four lines, but its row holds two, the second ending in an ellipsis. The
    // tooltip keeps the four lines with the "[1] " in front.
    const QStringList row0 = steps->topLevelItem(0)->text(1).split(QLatin1Char('\n'));
    ASSERT_EQ(row0.size(), 2);
    EXPECT_TRUE(row0[0].startsWith(QStringLiteral("[1] Lobe den Herren"))) << row0[0].toStdString();
    EXPECT_TRUE(row0[1].endsWith(QChar(0x2026))) << row0[1].toStdString();
    EXPECT_EQ(steps->topLevelItem(0)->toolTip(1), QStringLiteral("[1] ") + first);
    // One line feed in the row means two lines shown of three, and also that a carriage return
    // with line feed counts as one break and not two.
    EXPECT_EQ(steps->topLevelItem(1)->text(1).count(QLatin1Char('\n')), 1);
    EXPECT_EQ(steps->topLevelItem(2)->text(1), QStringLiteral("[3] Lobe den Herren"));
    // So the list shows more than one strophe at a time.
    EXPECT_LT(steps->visualRect(steps->model()->index(0, 1)).height() * 2,
              steps->viewport()->height());

    // The note's two lines stand as two lines.
    pres->goToSi(2, -1, false);
    EXPECT_EQ(w->stHinweis->text(), QStringLiteral("Kollekte ansagen\nDanach die Abkündigungen"));
    EXPECT_EQ(w->stHinweis->document()->blockCount(), 2);
    EXPECT_EQ(w->stHinweis->palette().color(QPalette::Base), QColor(255, 202, 0));
}

TEST_F(ControlWindow, SpaceInTheStropheListLeavesTheOutput) {
    startAt(2);
    winShowSteuerung* w = control();
    activate(w);
    EXPECT_SOON(w->frontmostwindow);
    w->lbStrophen->setFocus();
    // Row 1 becomes the current row while rare 0 is on screen. Space and Select are the keys with
    // which Qt's item views toggle the current row's box, and a ticked box here would mean a jump
    // to rare 1.
    w->lbStrophen->setCurrentItem(w->lbStrophen->topLevelItem(1));
    for (const int key : {Qt::Key_Space, Qt::Key_Select}) {
        QTest::keyClick(w->lbStrophen, Qt::Key(key));
        EXPECT_EQ(pres->siNr(), 2);
        EXPECT_EQ(pres->rareNr(), 0);
        EXPECT_EQ(ticked(w->lbStrophen), QList<int>{0});
    }
}

TEST_F(ControlWindow, TheNoteShowsAmberOnlyForARealNote) {
    // A note that reads "Keine Notiz" looks the same as an empty one, so the colour goes by the
    // text on display and not by whether something was stored.
    const std::pair<QString, QColor> cases[] = {
        {QStringLiteral("Kollekte ansagen"), QColor(255, 202, 0)},
        {QStringLiteral("Keine Notiz"), QColor(Qt::white)},
        {QString(), QColor(Qt::white)},
    };
    startAt(0);
    winShowSteuerung* w = control();
    for (const auto& [note, colour] : cases) {
        SCOPED_TRACE(note.toStdString());
        show->items(1)->hinweis = note;
        // In the second and third case item 1 is already current, so the note has to be read again
        // even though the jump does not change the item.
        pres->goToSi(1, -1, false);
        EXPECT_EQ(w->stHinweis->text(), note.isEmpty() ? QStringLiteral("Keine Notiz") : note);
        EXPECT_EQ(w->stHinweis->palette().color(QPalette::Base), colour);
        // The note cannot take the keyboard focus, so a click into it leaves the keys to the
        // presentation.
        EXPECT_EQ(w->stHinweis->focusPolicy(), Qt::NoFocus);
    }
}

TEST(ControlWindowPreviewType, StartsFromThePreferenceAndNeverWritesIt) {
    // The popup has the rows 0 and 1. A stored 3 fits neither and opens with row 0, yet it stays 3
    // in the preferences.
    const std::pair<qint32, int> cases[] = {{0, 0}, {1, 1}, {3, 0}};
    for (const auto& [stored, row] : cases) {
        SCOPED_TRACE(stored);
        prefs::Show_Steuerung_Vorschautyp = stored;
        winShowSteuerung w;
        EXPECT_EQ(w.pmPreviewType->currentIndex(), row);
        EXPECT_EQ(w.pmPreviewType->itemText(0), QStringLiteral("Live-Bild"));
        EXPECT_EQ(w.pmPreviewType->itemText(1), QStringLiteral("Vorschaubild"));
        // Without a presentation a change does nothing, and the preference stays.
        w.pmPreviewType->setCurrentIndex(1 - row);
        EXPECT_EQ(prefs::Show_Steuerung_Vorschautyp, stored);
    }
    // The preference is global and would otherwise decide with which preview type the windows of
    // later tests begin.
    prefs::Show_Steuerung_Vorschautyp = 0;
}

TEST_F(ControlWindow, ASongItemShowsTheSongOptionsPane) {
    RecordingPanes panes;
    SongOptionsPanes::Scope panesScope(panes);
    auto song = std::make_shared<cShowItem>();
    song->objects.append(std::make_shared<cSLiedFolie>());
    // Inserted before the start, the song pushes the former item 1 to index 2, where the
    // presentation begins. The song is so looked at in the list without being the current item.
    show->items_insert(1, song);
    startAt(2);
    winShowSteuerung* w = control();
    RecordingPane* pane = panes.last;
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(static_cast<SongOptionsPane*>(pane), w->ccLiedOpt);
    EXPECT_TRUE(pane->booksHidden);
    EXPECT_TRUE(pane->isInPresentationMode);
    // The pane holds the presentation through a weak pointer, which has to be locked for use and
    // does not keep the presentation alive.
    EXPECT_EQ(pane->pres.lock(), pres);
    EXPECT_EQ(w->plOptionen->currentIndex(), 0);

    w->lbSi->setCurrentItem(w->lbSi->topLevelItem(1));
    EXPECT_EQ(w->plOptionen->currentIndex(), 1);
    EXPECT_EQ(pane->selected, song);
    EXPECT_EQ(pane->selectedIndex, 1);
    EXPECT_TRUE(pane->isVisibleTo(w));

    // Keys typed in the pane reach the presentation only while the window is active.
    ASSERT_TRUE(pane->KeyPressed);
    // The window has not been activated yet. The same call succeeds once it is, which shows that
    // the window's state decides and not the key.
    EXPECT_FALSE(pane->KeyPressed(QStringLiteral("B")));
    EXPECT_EQ(pres->grph->drawMode, 0);
    activate(w);
    EXPECT_SOON(w->frontmostwindow);
    EXPECT_TRUE(pane->KeyPressed(QStringLiteral("B")));
    EXPECT_EQ(pres->grph->drawMode, 1);
    emit pane->changed(true);

    w->lbSi->setCurrentItem(w->lbSi->topLevelItem(3));
    EXPECT_EQ(w->plOptionen->currentIndex(), 0);
}

TEST_F(ControlWindow, TheMoviePageSteersTheOutputsPlayer) {
    show->vorl->openCLStandardVorlage(4, QStringLiteral("Verdana"));
    auto movie = std::make_shared<cSMovieFolie>();
    movie->movie = std::make_shared<csFileItem>();
    movie->movie->file(QStringLiteral("/movies/a.mp4"));
    auto item = std::make_shared<cShowItem>();
    item->objects.append(movie);
    show->items_insert(3, item);
    startAt(2);
    winShowSteuerung* w = control();
    FakeMoviePlayer& player = windows.output()->player;
    player.length = 5.0;
    player.volumeLevel = 200;

    // Selected but not current: the logo page.
    w->lbSi->setCurrentItem(w->lbSi->topLevelItem(3));
    // The movie page acts on the output's player, so it appears only when the movie is the current
    // item and not when it is merely selected.
    EXPECT_EQ(w->plOptionen->currentIndex(), 0);
    pres->goToSi(3, -1, false);
    ASSERT_EQ(player.movie, QStringLiteral("/movies/a.mp4"));
    EXPECT_EQ(w->plOptionen->currentIndex(), 2);
    // Slider and player run in opposite directions and add up to 255: level 200 shows as 55, and
    // setting the slider to 100 gives level 155.
    EXPECT_EQ(w->slMovieVolume->value(), 55);
    EXPECT_TRUE(w->tiMoviePos->isActive());
    w->slMovieVolume->setValue(100);
    EXPECT_EQ(player.volumeLevel, 155);

    movie->movieLen = QStringLiteral("0:00:05,00");
    QTest::mouseClick(w->bbMovieEnd, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(player.positionSeconds, 5.0);
    // The label is refreshed by the timer tiMoviePos, hence the wait. Position and length read the
    // same because the button has just gone to the end, at 5 seconds.
    EXPECT_SOON(w->stMoviePos->text() == QStringLiteral("0:00:05,00 (0:00:05,00)"));
    QTest::mouseClick(w->bbMoviePlay, Qt::LeftButton);
    EXPECT_TRUE(player.playing);
    QTest::mouseClick(w->bbMoviePause, Qt::LeftButton);
    EXPECT_FALSE(player.playing);

    // Leaving the movie stops the position display.
    pres->MoveSI(false);
    EXPECT_EQ(w->plOptionen->currentIndex(), 0);
    // The timer serves the movie page alone; left running, it would go on asking a player that no
    // longer shows the current item.
    EXPECT_FALSE(w->tiMoviePos->isActive());
}

namespace {

// The same window as the screen shows it: under Xvfb (presentation_output_xvfb) grabbed from
// the X screen, on the offscreen platform from the window. CHOR_SCREENSHOT_DIR keeps a copy.
class ControlWindowOnScreen : public ControlWindow {
protected:
    QImage shot(QWidget* w) {
        QImage image;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // The grab counts from the corner of the window's own screen, whereas mapToGlobal
            // counts across both. A window at x 1300 on a screen that begins at 1280 is therefore
            // grabbed at x 20.
            const QPoint at = w->mapToGlobal(QPoint(0, 0)) - w->screen()->geometry().topLeft();
            image = w->screen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
        } else {
            image = w->grab().toImage();
        }
        // One fixed format without alpha, so pixels from the screen and from the widget can be
        // compared with the same opaque colours.
        return image.convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

TEST_F(ControlWindowOnScreen, ControlsHelpAndTheLogoBeforeTheFirstPicture) {
    // Bound, but the output has not drawn its first picture.
    pres->start(0, 1);
    winShowSteuerung* w = control();
    ASSERT_NE(w, nullptr);
    // startAt is not used here because it also calls startSequence. The window has to fill its
    // lists and draw its preview without that.
    w->aktua();
    activate(w);
    const QRect preview = w->cvShow->geometry();
    const QColor blue(0, 0, 255);
    // The picture reaches the screen some time after the activation, so a new one is taken until
    // the blue is there. Four pixels inside the corner keep clear of the canvas's edge.
    EXPECT_SOON(shot(w).pixelColor(preview.topLeft() + QPoint(4, 4)) == blue);
    const QImage image = shot(w);
    if (const QString dir = qEnvironmentVariable("CHOR_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(QDir(dir).filePath(
            QStringLiteral("control-window-%1.png").arg(QGuiApplication::platformName())));

    // The logo in the middle of the blue preview.
    EXPECT_EQ(image.pixelColor(preview.bottomRight() - QPoint(4, 4)), blue);
    // Everything in the preview that is not blue counts as ink. It has to lie inside a centred
    // square of 128 pixels but need not fill it; isNull rules out a preview with no logo at all.
    const QRect ink = TestSupport::inkBounds(image.copy(preview), blue.rgb());
    const QRect logo((preview.width() - 128) / 2, (preview.height() - 128) / 2, 128, 128);
    EXPECT_FALSE(ink.isNull());
    EXPECT_TRUE(logo.contains(ink)) << ink.x() << "," << ink.y();

    EXPECT_TRUE(w->Toolbar->isVisible());
    EXPECT_EQ(w->lbSi->topLevelItemCount(), 6);
    // The lower right corner serves as a sample of the bare window background. The buttons are
    // compared with it below, and the key help is measured against it.
    const QColor back = image.pixelColor(w->width() - 3, w->height() - 3);
    for (QWidget* button :
         {static_cast<QWidget*>(w->bbSiLast), static_cast<QWidget*>(w->bbRareLast),
          static_cast<QWidget*>(w->bbRareNext), static_cast<QWidget*>(w->bbSiNext)})
        EXPECT_NE(image.pixelColor(button->geometry().center()), back)
            << button->objectName().toStdString();
    EXPECT_EQ(w->stHinweis->text(), QStringLiteral("Keine Notiz"));
    EXPECT_EQ(image.pixelColor(w->stHinweis->geometry().center() + QPoint(150, 0)),
              QColor(Qt::white));

    // The key help: the right column begins on the line of the left column's first row.
    const QRect help = w->Canvas2->geometry();
    const int rows = help.top() + KeyHelp::lines(w->Canvas2->font()).first().y + 4;
    // The window is 800 pixels wide, so the two columns are measured as halves of 400. The strip
    // starts 4 pixels below the y of the first help line, so what stands higher in the canvas does
    // not enter the bounds.
    const QRect left =
        TestSupport::inkBounds(image.copy(0, rows, 400, help.bottom() - rows), back.rgb());
    const QRect right =
        TestSupport::inkBounds(image.copy(400, rows, 400, help.bottom() - rows), back.rgb());
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    EXPECT_LE(std::abs(left.top() - right.top()), 1);
    EXPECT_LE(std::abs(left.bottom() - right.bottom()), 4);
}

namespace {

// The item list with the mouse on a real X server: an item dropped onto another row's middle
// or quarters lands beside it, selected, and the show keeps every item.
class ControlWindowDrag : public ControlWindow {};

TEST_F(ControlWindowDrag, AnItemDroppedOntoARowKeepsEveryItem) {
    if (!RealDrag::available())
        GTEST_SKIP() << "a drag needs a window system; run under Xvfb (control_window_drag_xvfb)";
    // The middle of row 1 counts as behind it and its top quarter as before it. I0 dropped on the
    // bottom quarter of row 2 aims at gap 3, and as its own row above is taken out it lands at
    // index 2.
    const struct {
        int from, onto;
        RealDrag::Spot spot;
        QStringList order;
    } cases[] = {
        {4, 1, RealDrag::Spot::Middle, {"I0", "I1", "I4", "I2", "I3"}},
        {4, 1, RealDrag::Spot::TopQuarter, {"I0", "I4", "I1", "I2", "I3"}},
        {0, 2, RealDrag::Spot::BottomQuarter, {"I1", "I2", "I0", "I3", "I4"}},
    };
    startAt(2);
    winShowSteuerung* w = control();
    activate(w);
    // A drag with the real mouse needs the window on the screen, so the test waits for its
    // exposure before the first press.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QList<cShowItemPtr> original = items();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " onto " << c.onto);
        restoreItems(original, w);
        // By the name: the first column's check box takes the press.
        RealDrag::dragRow(w->lbSi, c.from, RealDrag::spot(w->lbSi, c.onto, c.spot, 2), 2);
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(w->lbSi->topLevelItemCount(), 6);
        // The item moved is the selected row, where it landed.
        const int landed = int(c.order.indexOf(QStringLiteral("I%1").arg(c.from)));
        EXPECT_SOON(w->selectedItemRow() == landed);
    }
}

} // namespace
