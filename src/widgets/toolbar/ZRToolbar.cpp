/*
 * Implements the bar as one widget: it measures the items, paints them, finds the item under the
 * mouse and turns clicks, drags and menu choices into signals. Layout is recomputed from the
 * items' widths on each query, so painting and hit testing agree. Mouse handlers record the
 * pressed or dragged item in fields that DrawTo reads at the next paint, and DrawTo in turn
 * collects the captions for the chevron's menu. Flags such as UserAction and internalModeChange
 * tell setMode who asked for a change. Menus and the customise window block, so their results
 * arrive before the opening call returns.
 */
#include "widgets/toolbar/ZRToolbar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QToolTip>

#include "platform/Exceptions.h"
#include "shell/ProjectPictures.h"
#include "shell/ZRPictureExt.h"
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"
#include "widgets/toolbar/ZRToolBarDynamicSpace.h"
#include "widgets/toolbar/ZRToolBarFixedSpace.h"
#include "widgets/toolbar/ZRToolBarSeparator.h"
#include "widgets/toolbar/ZRToolbarLayout.h"
#include "widgets/toolbar/ZRToolbarMover.h"
#include "widgets/toolbar/ZRToolbarSupportCustomizeWindow.h"

Q_DECLARE_LOGGING_CATEGORY(lcToolbar)

ZRToolbar::ZRToolbar(QWidget* parent) : QWidget(parent) {
    initSequence = true;
    Options = ZRToolbarOptions();
    StartDisplayMode = 0;
    chev = ZRPictureExt::CompositePictureAndMaskImage(TBChevron());
    Skin = QImage();
    contextMenu = std::make_unique<ZRToolBarSupportMenu>(this);
    HiddenItemsListMenu = std::make_unique<ZRToolBarSupportMenu>(this);
    pMover = new ZRToolbarMover(this);
    // The palette of the customise window.
    HiddenItems << std::make_shared<ZRToolBarSeparator>()
                << std::make_shared<ZRToolBarFixedSpace>(20)
                << std::make_shared<ZRToolBarDynamicSpace>();
    if (UseAquaSkin)
        SetAquaSkin();
    if (UseWindowToolbarButton)
        AddToolbarButton();
    initSequence = false;
    // A click on the bar must leave the keyboard focus where it is: the windows' commands
    // ("Folie löschen") act on the list that has it.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true); // the hover events
}

ZRToolbar::~ZRToolbar() = default;

void ZRToolbar::openBar() {
    if (opened)
        return;
    // Set before Open is emitted, so a handler that calls openBar or shows the bar does not start
    // the sequence again.
    opened = true;
    internalModeChange = true;
    pTriggerModeChangedEvent = false;
    emit Open();
    // Comes after Open so that items added by its handlers get the height that belongs to the
    // mode.
    setMode(pMode);
}

void ZRToolbar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    openBar();
}

// ---- the shown items ----

void ZRToolbar::AddItem(const ZRToolBarItemPtr& item) {
    if (!item)
        return;
    item->Parent = this;
    Items.append(item);
    Update();
}

void ZRToolbar::InsertItem(int index, const ZRToolBarItemPtr& item) {
    if (!item)
        return;
    if (index < 0 || index > Items.size())
        throw OutOfBoundsException(
            QStringLiteral("Index %1 außerhalb von 0..%2").arg(index).arg(Items.size()));
    item->Parent = this;
    Items.insert(index, item);
    Update();
}

void ZRToolbar::RemoveItem(int index) {
    if (index < 0 || index >= Items.size())
        return;
    Items.removeAt(index);
    Update();
}

void ZRToolbar::RemoveItem(const ZRToolBarItemPtr& item) {
    if (!item)
        return;
    const int i = IndexOf(item);
    // Takes out the first match only; an item that is not in the list changes nothing but still
    // causes a repaint.
    if (i >= 0)
        Items.removeAt(i);
    Update();
}

void ZRToolbar::DeleteAllItems() {
    Items.clear();
    Update();
}

ZRToolBarItemPtr ZRToolbar::Item(int index) const {
    if (index < 0 || index >= Items.size())
        return {};
    return Items[index];
}

ZRToolBarItemPtr ZRToolbar::Item(const QString& caption) const {
    // An unknown caption gives index -1, which the index overload answers with a null pointer.
    return Item(IndexOf(caption));
}

int ZRToolbar::IndexOf(const ZRToolBarItem* item) const {
    for (qsizetype i = 0; i < Items.size(); ++i)
        if (Items[i].get() == item)
            return int(i);
    return -1;
}

int ZRToolbar::IndexOf(const QString& caption) const {
    for (qsizetype i = 0; i < Items.size(); ++i)
        if (Items[i]->Caption().compare(caption, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// With A B C D, moving 0 to 2 first leaves B C D and then gives B C A D, so `to` is the item's
// final place. A `from` out of range is ignored, while `to` is clamped.
void ZRToolbar::SwapItemPositions(int from, int to) {
    const int last = int(Items.size()) - 1;
    if (from < 0 || from > last)
        return;
    to = qBound(0, to, last);
    const ZRToolBarItemPtr item = Items.takeAt(from);
    Items.insert(to, item);
    TriggerReorderEvent = true;
}

void ZRToolbar::MoveItems(int value) {
    // Iterates over a copy, so an item may change the bar's list during the call; the copy also
    // keeps every item alive until the loop ends.
    for (const ZRToolBarItemPtr& item : QList<ZRToolBarItemPtr>(Items))
        item->MoveItem(value);
}

void ZRToolbar::ClearFocusFromItems() {
    for (const ZRToolBarItemPtr& item : QList<ZRToolBarItemPtr>(Items))
        item->LooseFocus();
}

// ---- hidden items ----

bool ZRToolbar::isSeparatorOrSpace(const ZRToolBarItem* item) {
    return dynamic_cast<const ZRToolBarSeparator*>(item) ||
           dynamic_cast<const ZRToolBarFixedSpace*>(item) ||
           dynamic_cast<const ZRToolBarDynamicSpace*>(item);
}

void ZRToolbar::HideItem(const ZRToolBarItemPtr& shown) {
    // A copy: `shown` may be an element of Items, which RemoveItem takes out.
    const ZRToolBarItemPtr item = shown;
    if (!item)
        return;
    if (!isSeparatorOrSpace(item.get()))
        HiddenItems.append(item);
    RemoveItem(item);
    item->setVisible(false);
    Update();
}

void ZRToolbar::HideItem(int index) {
    // -1 is what IndexOf returns for "not found", so its result can be passed on directly; other
    // values go through checkedAt.
    if (index == -1)
        return;
    HideItem(checkedAt(Items, index));
}

void ZRToolbar::ShowItem(const ZRToolBarItemPtr& item) {
    if (!item)
        return;
    const qsizetype i = HiddenItems.indexOf(item);
    if (i < 0)
        return;
    // Added before it is removed below, because `item` may refer to the very element of
    // HiddenItems that removeAt destroys.
    AddItem(item);
    HiddenItems.removeAt(i);
    Update();
}

void ZRToolbar::ShowItem(int index) {
    if (index == -1)
        return;
    // A copy, for the same reason: the list element may be gone before the last use.
    const ZRToolBarItemPtr item = checkedAt(HiddenItems, index);
    AddItem(item);
    item->setVisible(true);
    if (!isSeparatorOrSpace(item.get()))
        HiddenItems.removeAt(index);
    Update();
}

// ---- layout ----

int ZRToolbar::BarWidth() const {
    return width() - 2 * Options.OffsetFromSides;
}

// Nothing is cached: each call asks the items again, so the result follows a change of mode,
// caption or list without any invalidation step.
QList<int> ZRToolbar::itemWidths() const {
    QList<int> widths;
    widths.reserve(Items.size());
    for (const ZRToolBarItemPtr& item : Items)
        widths.append(item->Width(pMode));
    return widths;
}

int ZRToolbar::LastVisibleItem() const {
    return ZRToolbarLayout::lastVisibleItem(itemWidths(), BarWidth());
}

// The result does not include the side offset; MouseMove subtracts Options.OffsetFromSides
// separately to get a position inside the item.
int ZRToolbar::ItemX(int index) const {
    const QList<int> widths = itemWidths();
    return ZRToolbarLayout::itemX(widths, ZRToolbarLayout::lastVisibleItem(widths, BarWidth()),
                                  index);
}

int ZRToolbar::ItemAtX(int x) const {
    const QList<int> widths = itemWidths();
    return ZRToolbarLayout::itemAtX(widths, ZRToolbarLayout::lastVisibleItem(widths, BarWidth()),
                                    Options.OffsetFromSides, x);
}

// ---- display mode ----

void ZRToolbar::setMode(int mode) {
    // A bar that is not customizable refuses the user's changes, not the host's.
    if (!internalModeChange && !Customizable && UserAction)
        return;
    pMode = mode;
    const int h = ZRToolbarLayout::itemHeight(mode);
    for (const ZRToolBarItemPtr& item : QList<ZRToolBarItemPtr>(Items))
        item->setHeight(h);
    // The extra pixel row lies below the items; DrawTo draws the border line there.
    const int barHeight = h + 1;
    if (MoveControls) {
        // Must be taken before setFixedHeight changes height(). A bar 30 px high whose items
        // become 40 px gets barHeight 41 and delta 11; a lower bar gives a negative delta, which
        // moves the controls up.
        const int delta = barHeight - height();
        MoveAllControlsTop(delta);
        emit Resized(delta);
    }
    setFixedHeight(barHeight);
    Update();
    // MouseDown, MouseDrag and ToolbarClicked set UserAction, and the mode menu opened by a right
    // click runs while it is still set. It is cleared below so that it does not carry over to the
    // next mode change.
    if (UserAction)
        emit ModeChanged(mode);
    pTriggerModeChangedEvent = true;
    internalModeChange = false;
    UserAction = false;
}

void ZRToolbar::MoveAllControlsTop(int delta) {
    if (!MoveControls)
        return;
    QWidget* host = parentWidget();
    if (!host)
        return;
    // Only the host's own controls move: anything inside another control moves with it. Without
    // smooth resizing, a control moves when its "LockTop" property is set and keeps its bottom
    // edge when "LockBottom" is set too.
    for (QObject* child : host->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Child windows such as dialogs have screen positions of their own and must not shift with
        // the bar.
        if (!w || w == this || w->isWindow())
            continue;
        if (SmoothResize) {
            w->move(w->x(), w->y() + delta);
        } else if (w->property("LockTop").toBool()) {
            w->move(w->x(), w->y() + delta);
            // Moving the top by delta and shortening by the same amount keeps the bottom edge: y
            // 40 and height 200 with delta 11 become y 51 and height 189, both ending at 240.
            if (w->property("LockBottom").toBool())
                w->resize(w->width(), w->height() - delta);
        }
    }
    if (SmoothResize) {
        QWidget* window = this->window();
        if (window != this) {
            // Uses the end of a running resize, not the momentary size, so quick mode changes add
            // up: a window still growing to 511 that gets another delta of 10 ends at 521.
            const QRect target = targetGeometry(window);
            SmoothResizeWindow(window, target.width(), target.height() + delta, 0);
        }
    }
    host->update();
}

namespace {

int& resizeMs() {
    static int ms = 150;
    return ms;
}

const char* const kResizeAnimation = "ZRToolbarResize";

} // namespace

void ZRToolbar::setResizeDuration(int ms) {
    // One duration serves all windows. Negative values become 0, which makes SmoothResizeWindow
    // set the geometry at once.
    resizeMs() = qMax(0, ms);
}

int ZRToolbar::resizeDuration() {
    return resizeMs();
}

// The animation is kept as a named direct child of the window, so it needs no separate bookkeeping
// and dies with the window. A finished one stays there for reuse but counts as none here.
QPropertyAnimation* ZRToolbar::resizeAnimation(QWidget* window) {
    if (!window)
        return nullptr;
    auto* a = window->findChild<QPropertyAnimation*>(QLatin1String(kResizeAnimation),
                                                     Qt::FindDirectChildrenOnly);
    return a && a->state() == QAbstractAnimation::Running ? a : nullptr;
}

QRect ZRToolbar::targetGeometry(QWidget* window) {
    if (QPropertyAnimation* a = resizeAnimation(window))
        return a->endValue().toRect();
    return window ? window->geometry() : QRect();
}

void ZRToolbar::SmoothResizeWindow(QWidget* window, int width, int height, int anchor) {
    if (!window)
        return;
    const QRect from = targetGeometry(window);
    const int dw = width - from.width();
    const int dh = height - from.height();
    int left = from.left();
    int top = from.top();
    // What stays put; a half is computed in reals and the sum truncated.
    const auto half = [](int value, int d, int sign) { return int(value + sign * (d / 2.0)); };
    // The edges that must stay decide how far the origin moves. For anchor 1, left 100 and width
    // 300 growing to 320 give left 80, so the right edge stays at 400.
    switch (anchor) {
    case 1:
        left -= dw;
        break;
    case 2:
        top -= dh;
        break;
    case 3:
        top -= dh;
        left -= dw;
        break;
    case 4:
        left = half(left, dw, -1);
        break;
    case 5:
        top = half(top, dh, -1);
        break;
    case 6:
        top -= dh;
        left = half(left, dw, -1);
        break;
    case 7:
        top = half(top, dh, -1);
        left -= dw;
        break;
    default:
        break; // 0 and anything else: the top-left corner stays
    }
    const QRect to(left, top, width, height);

    // Stopped only after `from` was read, since targetGeometry sees the end value only while the
    // animation runs. Stopping it early does not emit finished, so the old end geometry is not
    // applied over the new one.
    QPropertyAnimation* running = resizeAnimation(window);
    if (running)
        running->stop();
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved)) {
        // A window that was never placed keeps letting the window manager place it: setting
        // its position would pin it at 0,0 with the title bar above the screen.
        window->resize(to.size());
        return;
    }
    // Without an animation the geometry is final at once, and targetGeometry then reads it
    // straight from the window.
    if (!window->isVisible() || resizeMs() == 0) {
        window->setGeometry(to);
        window->update();
        return;
    }
    // Searched directly because resizeAnimation hides an idle animation. Reusing the object keeps
    // a single finished connection per window instead of adding one with each resize.
    auto* a = window->findChild<QPropertyAnimation*>(QLatin1String(kResizeAnimation),
                                                     Qt::FindDirectChildrenOnly);
    if (!a) {
        a = new QPropertyAnimation(window, "geometry", window);
        a->setObjectName(QLatin1String(kResizeAnimation));
        // The window ends exactly where asked, whatever the animation's last frame was.
        QObject::connect(a, &QPropertyAnimation::finished, window, [window, a] {
            window->setGeometry(a->endValue().toRect());
            window->update();
        });
    }
    a->setDuration(resizeMs());
    // Starts from the geometry on screen, not from `from`, so an interrupted resize goes on
    // without a jump.
    a->setStartValue(window->geometry());
    a->setEndValue(to);
    a->start();
}

// ---- hiding and showing ----

void ZRToolbar::Hide() {
    if (!CanBeHidden || internalModeChange)
        return;
    // IsVisible reads pSavedMode, not the widget's own visibility, so the assignment below is what
    // flips it. Comparing before and after keeps a second Hide from repeating the signal.
    const bool wasVisible = IsVisible();
    pSavedMode = pMode;
    if (pMover)
        pMover->SlideUp();
    if (wasVisible != IsVisible())
        emit IsVisibleChanged(IsVisible());
}

void ZRToolbar::Show() {
    if (!CanBeHidden || internalModeChange)
        return;
    const bool wasVisible = IsVisible();
    // -1 marks the bar as shown, so LastMode no longer reports the mode remembered by Hide.
    pSavedMode = -1;
    if (pMover)
        pMover->SlideDown();
    if (wasVisible != IsVisible())
        emit IsVisibleChanged(IsVisible());
}

void ZRToolbar::Toggle() {
    if (pSavedMode == -1)
        Hide();
    else
        Show();
}

void ZRToolbar::setIsVisible(bool visible) {
    if (!visible && IsVisible())
        Hide();
    else if (visible && !IsVisible())
        Show();
}

void ZRToolbar::AddToolbarButton() {}

void ZRToolbar::ToolbarClicked(Qt::KeyboardModifiers keys) {
    UserAction = true;
    const bool command = keys.testFlag(Qt::ControlModifier);
    const bool option = keys.testFlag(Qt::AltModifier);
    if (!Customizable || !IsVisible() || !command) {
        Toggle();
    } else if (option) {
        Customize();
    } else {
        // The order of the mode menu.
        static const int next[] = {2, 3, 1, 4, 0};
        // Starting from 0 the steps are 0, 2, 1, 3, 4 and back to 0. A mode outside 0 to 4
        // restarts at 0, which also keeps the table index in range.
        setMode(pMode >= 0 && pMode <= 4 ? next[pMode] : 0);
    }
    UserAction = false;
}

ZRToolbar* ZRToolbar::toolbarOf(QWidget* window) {
    if (!window)
        return nullptr;
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    if (controls.size() < 2)
        return nullptr;
    for (QWidget* w : controls)
        if (auto* bar = qobject_cast<ZRToolbar*>(w))
            return bar;
    return nullptr;
}

void ZRToolbar::ToolbarClickCallback2() {
    // toolbarOf accepts null, so nothing happens while no window of the application is active.
    if (ZRToolbar* bar = toolbarOf(QApplication::activeWindow()))
        bar->ToolbarClicked();
}

// ---- the customise window ----

namespace {

bool runCustomizeWindow(ZRToolbar& bar) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qCWarning(lcToolbar) << "customise window not shown without a display";
        return false;
    }
    ZRToolbarSupportCustomizeWindow w(&bar);
    w.ShowModalWithin();
    return w.Modified;
}

ZRToolbar::CustomizeRunner& customizeRunner() {
    static ZRToolbar::CustomizeRunner f = runCustomizeWindow;
    return f;
}

} // namespace

void ZRToolbar::setCustomizeRunner(CustomizeRunner runner) {
    // As with the popup function, an empty runner brings back the default.
    customizeRunner() = runner ? std::move(runner) : CustomizeRunner(runCustomizeWindow);
}

void ZRToolbar::Customize() {
    // The customise window runs its own event loop, in which the bar may be deleted; no member may
    // be touched after that.
    const QPointer<ZRToolbar> self(this);
    const bool modified = customizeRunner()(*this);
    if (!self)
        return;
    // SwapItemPositions sets this flag. Reordered goes out before Modified, so a host connected to
    // both hears of the new order first.
    if (TriggerReorderEvent)
        emit Reordered();
    if (modified)
        emit Modified();
}

// ---- menus ----

void ZRToolbar::OpenMenuFor(ZRToolBarItem* item, const QString& rows) {
    // Must be stored before the menu opens: OpenFromString calls MenuAction before it returns, and
    // the "ITEM" branch looks for its receiver here.
    MenuChoiceTarget = item;
    const int k = IndexOf(item);
    const QPoint bottomLeft = mapToGlobal(QPoint(0, height()));
    const int x = bottomLeft.x() + ItemX(k) + (item ? item->Width(pMode) : 0);
    contextMenu->OpenFromString(rows, QStringLiteral("ITEM"), x, bottomLeft.y());
}

namespace {

const QString kHideRow = QStringLiteral("Symbolleiste ausblenden");

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void ZRToolbar::MenuAction(const QString& text, const QString& tag) {
    if (same(tag, QStringLiteral("BASE"))) {
        if (same(text, kHideRow)) {
            // What a plain click on the title-bar toolbar button does elsewhere.
            ToolbarClicked(Qt::NoModifier);
            return;
        }
        // Lets setMode pass its check for bars that are not customizable.
        internalModeChange = true;
        pTriggerModeChangedEvent = true;
        // Rows are matched by their text, so these names must stay equal to those in ShowModeMenu;
        // a row renamed in one place only would no longer change the mode.
        static const std::pair<const char*, int> modes[] = {{"Symbole und Text", 0},
                                                            {"Kleine Symbole und Text", 2},
                                                            {"Symbole", 1},
                                                            {"Kleine Symbole", 3},
                                                            {"Nur Text", 4}};
        for (const auto& [name, mode] : modes) {
            if (same(text, QString::fromUtf8(name))) {
                setMode(mode);
                return;
            }
        }
        if (same(text, QStringLiteral("Anpassen...")))
            Customize();
    } else if (same(tag, QStringLiteral("HILM"))) {
        // The row carries only a caption, so the first shown item with that caption, ignoring
        // case, is taken. Action is emitted directly here, without a call to ItemAction.
        const int k = IndexOf(text);
        if (k != -1 && Items[k]->Enabled())
            emit Action(k, Items[k].get());
    } else if (same(tag, QStringLiteral("ITEM"))) {
        if (MenuChoiceTarget)
            MenuChoiceTarget->MenuAction(text);
    }
}

void ZRToolbar::ShowHiddenItemsMenu() {
    MenuChoiceTarget = nullptr;
    // The rows come from the last DrawTo, which collects the items that did not fit, so the menu
    // matches what was last painted. -1 places it at the mouse.
    HiddenItemsListMenu->OpenFromString(HiddenMenuStrings.join(QLatin1Char(';')),
                                        QStringLiteral("HILM"), -1, -1);
}

void ZRToolbar::ShowModeMenu() {
    MenuChoiceTarget = nullptr;
    // Linux has no title-bar toolbar button, so its gestures live here: the modes and the
    // customise window for a customizable bar, hiding for a bar that may be hidden.
    QStringList rows;
    if (Customizable)
        rows << QStringLiteral("Symbole und Text;Kleine Symbole und Text;Symbole;Kleine "
                               "Symbole;Nur Text;-;Anpassen...");
    if (CanBeHidden)
        rows << kHideRow;
    // Joining with ";-;" puts a separator between the two groups only when both are there; a
    // single group gets no stray line.
    contextMenu->OpenFromString(rows.join(QStringLiteral(";-;")), QStringLiteral("BASE"), -1, -1);
}

bool ZRToolbar::isChevronClick(int x, int) const {
    // Both ends count. A bar 400 px wide with a 10 px chevron takes x from 388 to 398, the right
    // margin of 2 px staying outside. The height does not matter.
    return width() - 2 - chev.width() <= x && x <= width() - 2;
}

// ---- the mouse ----

void ZRToolbar::MouseDown(int x, int y, bool contextual, bool command) {
    draglock = false;
    UserAction = true;
    // Tested before the contextual click, so the right button on the chevron strip opens the list
    // of items that do not fit as well.
    if (isChevronClick(x, y)) {
        ShowHiddenItemsMenu();
        return;
    }
    if (contextual) {
        if (Customizable || CanBeHidden)
            ShowModeMenu();
        return;
    }
    ItemPressed = ItemAtX(x);
    // The grab point: DrawTo uses it to keep the dragged item at the same distance from the mouse.
    ClickX = x;
    ClickY = y;
    TriggerReorderEvent = false;
    if (command && DragReorder) {
        // Armed for dragging: not drawn pressed, and a release runs nothing.
        DragElement = ItemPressed;
        ItemPressed = -1;
        AntiBounce = -1;
    }
    Update();
    UserAction = false;
}

void ZRToolbar::MouseDrag(int x, int y, bool command) {
    UserAction = true;
    if (DragReorder && command) {
        Reordering = true;
        DragX = x;
        DragY = y;
        // Past the last item there is no index, so the drag aims at the last place.
        int t = ItemAtX(x);
        if (t == -1)
            t = int(Items.size()) - 1;
        // AntiBounce keeps the item from jumping straight back into the place it has just left
        // while the mouse is still over the neighbour that moved there.
        if (x != 0 && t != DragElement && t != SwappedTemp && t != AntiBounce) {
            // Dragging item 1 onto place 2 leaves DragElement and SwappedTemp at 2 and AntiBounce
            // at 1. Place 1 is then refused until another move or the release changes these
            // values.
            SwapItemPositions(DragElement, t);
            TriggerReorderEvent = true;
            AntiBounce = DragElement;
            SwappedTemp = t;
            DragElement = t;
        }
        Update();
    }
    UserAction = false;
}

void ZRToolbar::MouseUp(int x, int) {
    // The press is copied and all press and drag state reset before the action runs, because the
    // action may open a menu or a window that brings new mouse events.
    const int p = ItemPressed;
    ItemPressed = -1;
    AntiBounce = -1;
    SwappedTemp = -1;
    DragElement = -1;
    Reordering = false;
    draglock = false;
    // The release must hit the item that was pressed, so sliding off before letting go cancels the
    // click. After a Ctrl press ItemPressed is -1 and nothing runs.
    if (p != -1 && p == ItemAtX(x) && p < Items.size() && Items[p]->Enabled()) {
        const ZRToolBarItemPtr item = Items[p]; // the action may change the list
        ClearFocusFromItems();
        // A button whose action opens its menu stays drawn pressed while the menu is open.
        const bool opensMenu = dynamic_cast<ZRToolBarButtonWithMenu*>(item.get()) != nullptr;
        const QPointer<ZRToolbar> self(this);
        if (opensMenu) {
            ItemPressed = p;
            // repaint draws immediately, whereas update would only queue the pressed look while
            // ItemAction goes on to open the menu.
            repaint();
        }
        const bool handled = item->ItemAction();
        // The action may have deleted the bar. The item itself survives through the local shared
        // pointer.
        if (!self)
            return;
        if (opensMenu)
            ItemPressed = -1;
        // An item that returns true has dealt with the click itself; otherwise the host receives
        // it.
        if (!handled)
            emit Action(p, item.get());
    }
    DragX = 0;
    DragY = 0;
    // However many places the item passed during the drag, Reordered is sent once, at the release.
    if (TriggerReorderEvent)
        emit Reordered();
    Update();
}

void ZRToolbar::MouseMove(int x, int y) {
    const int i = x > Options.OffsetFromSides ? ItemAtX(x) : -1;
    if (i != MouseOverItem) {
        // The list may have shrunk since the last move, so the remembered index is checked before
        // use. The exit is sent before the next item's enter, which keeps the two paired.
        if (MouseOverItem != -1 && MouseOverItem < Items.size())
            emit MouseExitItem(MouseOverItem, Items[MouseOverItem].get());
        if (i != -1)
            emit MouseEnterItem(i, Items[i].get());
    }
    MouseOverItem = i;
    // The position is relative to the item: with offset 4, ItemX 50 and the mouse at 60, the
    // signal carries 6.
    if (i != -1)
        emit MouseMoveItem(i, Items[i].get(), x - ItemX(i) - Options.OffsetFromSides, y);
}

void ZRToolbar::HandleMouseExit() {
    if (MouseOverItem != -1 && MouseOverItem < Items.size())
        emit MouseExitItem(MouseOverItem, Items[MouseOverItem].get());
    MouseOverItem = -1;
    emit MouseExit();
}

// Ctrl is the reordering key; the right button is the contextual click (Ctrl-click stays
// free for reordering).
void ZRToolbar::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    const bool contextual = event->button() == Qt::RightButton;
    // A press that opens a popup ends in the popup: its release is the menu's, not the bar's.
    pressOpensMenu = contextual || isChevronClick(p.x(), p.y());
    if (contextual || event->button() == Qt::LeftButton)
        MouseDown(p.x(), p.y(), contextual, command);
    event->accept();
}

void ZRToolbar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A move with only some other button held neither drags nor changes the hovered item.
    if (event->buttons() & Qt::LeftButton)
        MouseDrag(p.x(), p.y(), event->modifiers().testFlag(Qt::ControlModifier));
    else if (event->buttons() == Qt::NoButton)
        MouseMove(p.x(), p.y());
    event->accept();
}

void ZRToolbar::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressOpensMenu && event->button() == Qt::LeftButton)
        MouseUp(int(event->position().x()), int(event->position().y()));
    pressOpensMenu = false;
    event->accept();
}

void ZRToolbar::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    HandleMouseExit();
}

void ZRToolbar::contextMenuEvent(QContextMenuEvent* event) {
    // The right button was handled on its way down; the host must not open a menu of its own.
    event->accept();
}

// ---- painting ----

void ZRToolbar::Update() {
    // Besides asking for a repaint, this ends a mode change: Hide and Show refuse to act while
    // internalModeChange is set.
    internalModeChange = false;
    pTriggerModeChangedEvent = true;
    // Only queues the paint, so several changes in a row cost one repaint. SkipUpdate is cleared
    // below so that this paint is not turned away by paintEvent.
    update();
    SkipUpdate = false;
}

void ZRToolbar::paintEvent(QPaintEvent*) {
    if (SkipUpdate)
        return;
    SkipUpdate = true;
    QPainter g(this);
    DrawTo(g);
    SkipUpdate = false;
}

void ZRToolbar::DrawTo(QPainter& g) {
    SkipUpdate = true;
    const int gw = g.device()->width();
    const int gh = g.device()->height();
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);

    // The background is chosen in this order: plain colour, tiled skin, stretched skin. If none
    // applies, nothing is filled and whatever lies behind the items remains.
    if (HasBackColor) {
        g.fillRect(0, 0, gw, gh, BackColor);
    } else if (!Skin.isNull() && TileSkin) {
        for (int y = 0; y <= height(); y += Skin.height())
            for (int x = 0; x <= width(); x += Skin.width())
                g.drawImage(x, y, Skin);
    } else if (!Skin.isNull()) {
        const int W = Skin.width();
        const int H = Skin.height();
        // The skin is drawn in three parts so that its ends keep their width. A 20 px skin on a
        // 100 px bar puts 10 px at the left, stretches the single column at 10 over 80 px and puts
        // the other half at 90. A bar no wider than the skin has no middle part.
        const int h = int(double(W) / 2.0);
        g.drawImage(QRect(0, 0, h, gh), Skin, QRect(0, 0, h, H));
        if (gw - W > 0)
            g.drawImage(QRect(h, 0, gw - W, gh), Skin, QRect(h, 0, 1, H));
        g.drawImage(QRect(int(double(gw) - double(W) / 2.0), 0, h, gh), Skin, QRect(h, 0, h, H));
    }

    if (HasBorder) {
        g.setPen(QPen(QColor(0x88, 0x88, 0x88), 0));
        g.drawLine(0, gh - 1, gw, gh - 1);
    }

    int x = Options.OffsetFromSides;
    const int last = LastVisibleItem();
    // Rebuilt on every paint, since a change of width, mode or items alters which ones fit.
    HiddenMenuStrings.clear();
    const QList<ZRToolBarItemPtr> items = Items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        ZRToolBarItem* item = items[i].get();
        if (Reordering && i == DragElement) {
            // elex keeps the x from the first paint of the drag. Without the lock it would follow
            // each swap, and the item would jump away from the mouse.
            if (!draglock) {
                elex = x;
                draglock = true;
            }
        } else if (i > last) {
            if (dynamic_cast<ZRToolBarSeparator*>(item)) {
                // Separators stay as lines in the chevron's menu, while both kinds of space leave
                // no row.
                HiddenMenuStrings << QStringLiteral("-");
            } else if (!dynamic_cast<ZRToolBarFixedSpace*>(item) &&
                       !dynamic_cast<ZRToolBarDynamicSpace*>(item)) {
                HiddenMenuStrings << item->Caption();
                item->Draw(g, x, 0, ItemPressed == i, -1, Reordering);
            }
        } else {
            item->Draw(g, x, 0, ItemPressed == i, pMode, Reordering);
        }
        // Advances for the dragged item too, so its place stays open as a gap in the row.
        x += item->Width(pMode);
    }

    if (Reordering && DragElement != -1) {
        // Drawn after the others so that it lies on top. With elex 50, a grab at 60 and the mouse
        // now at 100 it is drawn at 90, still held 10 px from its left edge.
        if (ZRToolBarItemPtr dragged = Item(DragElement))
            dragged->Draw(g, elex - ClickX + DragX, 0, true, pMode, Reordering);
    }

    // Shown only when at least one item does not fit. Its x position must stay in step with
    // isChevronClick.
    if (last < items.size() - 1 && !chev.isNull()) {
        g.drawImage(gw - 2 - chev.width(), int(double(gh) / 2.0 - double(chev.height()) / 2.0),
                    chev);
    }
    g.restore();
    CanRefresh = false;
}

// ---- look ----

void ZRToolbar::SetAquaSkin() {
    Skin = TBBaseAquaSkin();
    TileSkin = false;
    TextColor = QColor(0, 0, 0);
    TextBold = false;
}

void ZRToolbar::SetWindowBarSkin() {
    Skin = ZRPictureExt::CompositePictureAndMaskImage(TBWhiteAquaBar());
    TileSkin = false;
    TextColor = QColor(0, 0, 0);
    UseWindowToolbarButton = false;
}

void ZRToolbar::MakeTransparent() {
    // The constructor is what reads this flag, so the skin has to be dropped here as well.
    // HasBackColor is left alone: a bar with a back colour still paints it.
    UseAquaSkin = false;
    Skin = QImage();
    TileSkin = false;
    TextColor = QColor(0, 0, 0);
    TextBold = false;
}

QFont ZRToolbar::defaultTextFont() {
    QFont f = QGuiApplication::font();
    // Pixels, not points, so the captions keep their size whatever the desktop's DPI setting.
    f.setPixelSize(11);
    return f;
}

QFont ZRToolbar::textFont() const {
    QFont f = QGuiApplication::font();
    // An empty name counts as "System": both keep the family of the application font.
    if (TextFont.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0 && !TextFont.isEmpty())
        f.setFamily(TextFont);
    // Qt rejects pixel sizes of 0 and below, hence the lower bound.
    f.setPixelSize(qMax(1, TextSize));
    f.setBold(TextBold);
    return f;
}

// ---- tool tips ----

QString ZRToolbar::toolTipAt(const QPoint& pos) const {
    if (!rect().contains(pos))
        return {};
    // ItemAtX looks at x only, which is why the point was first checked against the bar's
    // rectangle.
    const int index = ItemAtX(pos.x());
    if (index < 0 || index >= Items.size())
        return {};
    const ZRToolBarItem* item = Items[index].get();
    return item && !isSeparatorOrSpace(item) ? item->Caption() : QString();
}

bool ZRToolbar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        // Without this, the previous item's tip could remain while the mouse rests on a separator
        // or an empty stretch.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

// ---- focus ----

void ZRToolbar::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus policy keeps clicks and the Tab key from leading here; an explicit setFocus still
    // does.
    HasFocus = true;
    emit GotFocus();
}

void ZRToolbar::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    HasFocus = false;
    emit LostFocus();
}
