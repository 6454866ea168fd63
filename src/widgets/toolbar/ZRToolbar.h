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
#include <memory>

#include "widgets/toolbar/MenuActionAcceptor.h"
#include "widgets/toolbar/ZRToolBarItem.h"
#include "widgets/toolbar/ZRToolBarSupportMenu.h"
#include "widgets/toolbar/ZRToolbarOptions.h"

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
    void MenuAction(const QString& text, const QString& tag) override;

    // Repaints the whole bar.
    void Update();
    // Paints the whole bar into g and rebuilds HiddenMenuStrings.
    void DrawTo(QPainter& g);
    void TriggerResizedEvent(int delta) { emit Resized(delta); }

    void SetAquaSkin();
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static bool isSeparatorOrSpace(const ZRToolBarItem* item);
    bool opened = false;
};
