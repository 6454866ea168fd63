#pragma once
// One item of the toolbar. The item keeps its state and answers the bar's questions (caption,
// width in a display mode, height); the bar's calls reach the concrete item classes through the
// protected event handlers, whose defaults do nothing (false for a Boolean, no picture).
//
// Display modes: 0 "Symbole und Text", 1 "Symbole", 2 "Kleine Symbole und Text",
// 3 "Kleine Symbole", 4 "Nur Text"; -1 for items that no longer fit (they draw nothing).

#include <QImage>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

class QPainter;
class ZRToolbar;

class ZRToolBarItem {
public:
    // An item with an empty transparent 16 x 16 preview icon and an empty text as its tag.
    ZRToolBarItem();
    explicit ZRToolBarItem(const QVariant& tag);
    virtual ~ZRToolBarItem();

    virtual QString Caption() const;
    // Stores the caption; nothing is repainted.
    virtual void setCaption(const QString& caption);
    // Paints the item with its left edge at x; pressed: the mouse went down on it; mode -1
    // draws nothing visible; reordering: the bar is dragging an item to a new place.
    void Draw(QPainter& g, int x, int y, bool pressed, int mode, bool reordering);
    virtual bool HasMenu() const;
    virtual int Height() const;
    virtual void setHeight(int height);
    // Runs the item's own click action when it is enabled; true when the item handled the
    // click itself (then the bar raises no Action of its own).
    bool ItemAction();
    virtual void LooseFocus();
    // A row of a menu that the bar opened for this item was chosen.
    virtual void MenuAction(const QString& row);
    virtual int Width(int mode);
    virtual void setWidth(int width);
    // The preview icon the customise window shows.
    QImage Icon(bool small);
    // A picture of the item drawn pressed, its white pixels transparent; null when the item has
    // no area or no bar.
    QImage DragImage();
    bool Enabled() const { return pEnabled; }
    // A change repaints the bar that shows the item.
    void setEnabled(bool enabled);
    void MoveItem(int value);
    bool Visible() const { return pVisible; }
    // Raises VisibilityChanged, also when the value does not change.
    void setVisible(bool visible);

    // The bar that shows the item; set when the bar adds it.
    QPointer<ZRToolbar> Parent;
    // The window's identifier (its command number; -1 for separators); never interpreted here.
    QVariant Tag;

protected:
    // For subclasses that keep no base preview icon and leave the tag empty.
    struct Bare {};
    explicit ZRToolBarItem(Bare);

    // The height of the bar control that shows the item; 0 without a bar.
    int barHeight() const;

    virtual QImage PreviewIcon(bool small);
    virtual bool Action();
    virtual void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering);
    virtual void VisibilityChanged(bool visible);
    virtual void Moved(int value);

    int pWidth = 0;
    int pHeight = 0;
    QString pCaption;
    QImage picon;
    bool pEnabled = true;
    bool pVisible = true;
};

using ZRToolBarItemPtr = std::shared_ptr<ZRToolBarItem>;
