#pragma once
// The picture button: shows one of four prepared looks (normal, pressed, disabled, hover) and
// raises `action` when clicked. A `sticky` button is a toggle whose on-state (`value`) the
// host sets; clicks never switch it by themselves.
//
// Each look is a colour plane and a mask plane (grey: black opaque, white transparent) of the
// button's size; the host fills them from its `initIcon` handler, usually with createIcons
// (glyph with its own transparency, outline mask). The mouse handlers show a transient look;
// any other repaint shows the look rule's picture.

#include <QImage>
#include <QWidget>

class cButtonCanvas : public QWidget {
    Q_OBJECT
public:
    enum class Look { None, Normal, Pressed, Disabled, Hover };

    explicit cButtonCanvas(QWidget* parent = nullptr);

    bool deactivated = false;
    bool actOnMouseDown = false;
    bool sticky = false;
    bool stickyzustand = false;
    bool stickyUseOver = false;
    bool useHover = true;
    // Whether the button looks disabled and ignores clicks while its window is not the active
    // one. Off for buttons that an operator must see as usable at a glance, whatever window
    // has the keyboard.
    bool dimsWhenInactive = true;

    // Makes the four looks at the button's current size and raises initIcon. Runs by itself
    // when the button is first shown; later calls make fresh looks.
    void open();
    bool isOpened() const { return opened_; }

    void activate() { deactivated = false; }
    void deactivate() { deactivated = true; }

    bool value() const { return stickyzustand; }
    void setValue(bool v);

    // Draw the picture into one look, then the mask into that look's mask; nothing is cleared.
    void setIcon(const QImage& picture, const QImage& mask);
    void setDisabledIcon(const QImage& picture, const QImage& mask);
    void setActiveIcon(const QImage& picture, const QImage& mask);
    void setOverIcon(const QImage& picture, const QImage& mask);
    // Fills all four looks from one glyph and one outline mask: white, light grey (hover) and
    // golden yellow (pressed) behind the glyph; the disabled look has the lightened mask.
    void createIcons(const QImage& picture, const QImage& mask);

    // The looks as shown (colour with the mask as alpha); null before the opening.
    QImage icon() const { return looks_[0].shown; }
    QImage iconPressed() const { return looks_[1].shown; }
    QImage iconDisabled() const { return looks_[2].shown; }
    QImage iconMOver() const { return looks_[3].shown; }

    // The look drawn last, by a paint or a mouse handler.
    Look shownLook() const { return shown_; }
    // The look a repaint shows now.
    Look lookRule() const;

signals:
    void initIcon();
    void action();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Picture {
        QImage colour; // RGB32
        QImage mask;   // Grayscale8
        QImage shown;  // ARGB32: colour with alpha 255 - mask
    };
    bool usable() const;
    // The window's activation allows the button (always when it does not dim).
    bool windowCounts() const;
    bool inside(const QPoint& p) const;
    bool isOn() const { return sticky && stickyzustand; }
    Look onLook() const { return stickyUseOver ? Look::Hover : Look::Pressed; }
    void draw(Look look);
    const Picture* picture(Look look) const;
    void drawInto(Picture& target, const QImage& picture, const QImage& mask);
    void fillLook(Picture& target, const QColor& fill, const QImage& picture, const QImage& mask);

    Picture looks_[4]; // icon, iconPressed, iconDisabled, iconMOver
    bool opened_ = false;
    bool releasePending_ = false;
    Look pending_ = Look::None;
    Look shown_ = Look::None;
};
