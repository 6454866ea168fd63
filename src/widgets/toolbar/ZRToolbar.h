#pragma once
// The customisable toolbar that windows embed along their top edge: a control that draws
// everything itself. It keeps the shown items (left to right) and the hidden ones, lays them
// out in one of five display modes and reports clicks through Action(index, item); the host
// switches on the item's Tag.
//
// A bar comes to life in this order: construction, the host's layout values, then openBar()
// (run by the first show, or called by the host once it has connected Open), whose Open signal
// lets the host add its items before the bar applies its display mode.

#include <QColor>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "widgets/toolbar/MenuActionAcceptor.h"
#include "widgets/toolbar/ZRToolBarItem.h"
#include "widgets/toolbar/ZRToolBarSupportMenu.h"
#include "widgets/toolbar/ZRToolbarOptions.h"

class QPropertyAnimation;
class ZRToolbarMover;

class ZRToolbar : public QWidget, public MenuActionAcceptor {
    Q_OBJECT
public:
    explicit ZRToolbar(QWidget* parent = nullptr);
    ~ZRToolbar() override;

    // Runs once: Open for the host, then the current display mode is applied.
    void openBar();

    // The shown items.
    void AddItem(const ZRToolBarItemPtr& item);
    // Index 0..Count(); another index throws OutOfBoundsException.
    void InsertItem(int index, const ZRToolBarItemPtr& item);
    void RemoveItem(int index);
    void RemoveItem(const ZRToolBarItemPtr& item);
    void DeleteAllItems();
    ZRToolBarItemPtr Item(int index) const;
    // The first shown item whose caption equals `caption`, ignoring case.
    ZRToolBarItemPtr Item(const QString& caption) const;
    int IndexOf(const ZRToolBarItem* item) const;
    int IndexOf(const ZRToolBarItemPtr& item) const { return IndexOf(item.get()); }
    int IndexOf(const QString& caption) const;
    int Count() const { return int(Items.size()); }
    // A move, not an exchange: the item at `from` is taken out and put in at `to` (clamped).
    // Does not repaint.
    void SwapItemPositions(int from, int to);
    void MoveItems(int value);
    void ClearFocusFromItems();

    // Hidden items. Separators and spaces never enter the hidden list, and showing one by its
    // position leaves it there, so the palette keeps them.
    void HideItem(const ZRToolBarItemPtr& item);
    void HideItem(int index);
    void ShowItem(const ZRToolBarItemPtr& item);
    void ShowItem(int index);

    // Layout.
    int BarWidth() const;
    int LastVisibleItem() const;
    int ItemX(int index) const;
    int ItemAtX(int x) const;
    // The widths of the shown items in the current mode.
    QList<int> itemWidths() const;

    int Mode() const { return pMode; }
    void setMode(int mode);
    int LastMode() const { return pSavedMode; }

    // Keeps the window's other controls in step with a change of the bar's height: the host's
    // direct child controls move by delta. With SmoothResize the window grows by delta too;
    // without it only controls with the property "LockTop" move, and those that also have
    // "LockBottom" keep their bottom edge.
    virtual void MoveAllControlsTop(int delta);
    // Opens the drop-down menu of `item` with the ";"-separated rows below the bar, at the
    // item's right edge; the chosen row reaches the item's MenuAction before this returns.
    void OpenMenuFor(ZRToolBarItem* item, const QString& rows);
    // "BASE": the mode menu, "HILM": the items that do not fit, "ITEM": an item's own menu.
    void MenuAction(const QString& text, const QString& tag) override;
    // The menu of the items that do not fit, at the mouse.
    void ShowHiddenItemsMenu();
    // The bar's context menu at the mouse: the display modes and "Anpassen..." when the user
    // may customise the bar, "Symbolleiste ausblenden" when it may be hidden.
    void ShowModeMenu();
    // The strip at the right end where the chevron stands, whether it is drawn or not.
    bool isChevronClick(int x, int y) const;

    // The mouse, in the bar's coordinates. `command` is the reordering key (Ctrl) held at that
    // moment; the Qt event handlers pass the event's modifiers.
    void MouseDown(int x, int y, bool contextual, bool command);
    void MouseDrag(int x, int y, bool command);
    void MouseUp(int x, int y);
    void MouseMove(int x, int y);
    void HandleMouseExit(); // raises MouseExitItem for the hovered item, then MouseExit

    // Hiding slides the bar up out of the window and remembers its display mode; showing
    // slides it back. Both act only when CanBeHidden and no mode change is under way.
    void Hide();
    void Show();
    void Toggle();
    bool IsVisible() const { return pSavedMode == -1; }
    void setIsVisible(bool visible);
    // What a click on the window's toolbar toggle does: plain, it hides or shows the bar; with
    // Ctrl (and a customizable, shown bar) it steps to the next display mode, with Ctrl and Alt
    // it opens the customise window.
    void ToolbarClicked(Qt::KeyboardModifiers keys = Qt::NoModifier);
    // The toolbar that the window's toggle acts on: the first bar among the window's controls,
    // none when the window holds fewer than two controls.
    static ZRToolbar* toolbarOf(QWidget* window);
    // A plain click on the toggle of the application's front window.
    static void ToolbarClickCallback2();
    // Linux has no title-bar button to install; the window's menu reaches the bar through
    // toolbarOf instead.
    void AddToolbarButton();
    ZRToolbarMover* Mover() const { return pMover; }

    // Resizes the window to the content size (width, height); anchor 0-7 names what stays put
    // (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, 4 top edge, 5 left edge, 6 bottom
    // edge, 7 right edge, the last four centred). A shown window changes size in an animation of
    // resizeDuration ms; a resize during a running one continues from where that one ends.
    static void SmoothResizeWindow(QWidget* window, int width, int height, int anchor);
    static void setResizeDuration(int ms);
    static int resizeDuration();
    // The running resize animation of the window, if any.
    static QPropertyAnimation* resizeAnimation(QWidget* window);
    // Where the window ends up once its running resize has finished.
    static QRect targetGeometry(QWidget* window);

    // Opens the customise window for this bar, returns when it has closed and tells whether the
    // user changed the items. Tests replace it; the default refuses to block a headless run.
    using CustomizeRunner = std::function<bool(ZRToolbar& bar)>;
    static void setCustomizeRunner(CustomizeRunner runner);
    void Customize();

    // Repaints the whole bar.
    void Update();
    // Paints the whole bar into g and rebuilds HiddenMenuStrings.
    void DrawTo(QPainter& g);
    void TriggerResizedEvent(int delta) { emit Resized(delta); }

    void SetAquaSkin();
    // The look of the windows' own bars: the white bar, black captions, no title-bar button.
    void SetWindowBarSkin();
    void MakeTransparent();

    // The caption font: TextFont ("System" is the desktop's font) at TextSize pixels.
    QFont textFont() const;
    // The caption font of a new bar.
    static QFont defaultTextFont();

    QList<ZRToolBarItemPtr> Items;
    int ItemPressed = -1;
    int pMode = 0;
    int DragElement = -1;
    int SwappedTemp = -1;
    std::unique_ptr<ZRToolBarSupportMenu> contextMenu;
    ZRToolBarItem* MenuChoiceTarget = nullptr;
    int AntiBounce = -1;
    bool SkipUpdate = false;
    QImage Skin;
    int DragX = 0;
    int DragY = 0;
    int ClickX = 0;
    int ClickY = 0;
    QColor BackColor = QColor(0xFF, 0xFF, 0xFF);
    bool HasBackColor = false;
    bool Reordering = false;
    bool draglock = false;
    int elex = -1;
    QImage chev;
    std::unique_ptr<ZRToolBarSupportMenu> HiddenItemsListMenu;
    QStringList HiddenMenuStrings;
    bool TriggerReorderEvent = false;
    bool TileSkin = false;
    QColor TextColor = QColor(0, 0, 0);
    QString TextFont = QStringLiteral("System");
    int TextSize = 11;
    bool TextBold = false;
    int pSavedMode = -1;
    bool internalModeChange = true;
    bool Customizable = true;
    bool UseWindowToolbarButton = true;
    bool DragReorder = true;
    bool UseAquaSkin = true;
    int StartDisplayMode = 0;
    bool HasFocus = false;
    bool SmoothResize = true;
    bool pTriggerModeChangedEvent = true;
    ZRToolbarOptions Options;
    bool MoveControls = true;
    bool HasBorder = true;
    int MouseOverItem = -1;
    QList<ZRToolBarItemPtr> HiddenItems;
    bool initSequence = false;
    bool UserAction = false;
    bool CanBeHidden = true;
    bool CanRefresh = true;

    // The tool tip at a point of the bar: the caption of the item there, so a bar showing only
    // pictures still names them; none over a separator, a space or no item.
    QString toolTipAt(const QPoint& pos) const;

signals:
    void Action(int index, ZRToolBarItem* item);
    void Open();
    void Reordered();
    void ModeChanged(int mode);
    void Resized(int delta);
    void MouseEnterItem(int index, ZRToolBarItem* item);
    void MouseMoveItem(int index, ZRToolBarItem* item, int x, int y);
    void MouseExitItem(int index, ZRToolBarItem* item);
    void MouseExit();
    void GotFocus();
    void LostFocus();
    void Modified();
    // IsVisible changed: the bar was hidden or shown.
    void IsVisibleChanged(bool visible);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static bool isSeparatorOrSpace(const ZRToolBarItem* item);
    bool opened = false;
    bool pressOpensMenu = false;
    ZRToolbarMover* pMover = nullptr; // a child QObject: the bar owns it
};
