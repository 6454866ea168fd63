#pragma once
// The toolbar's command button: a caption and an icon, laid out and painted in each display
// mode, with pressed, disabled and small icons derived from the one icon the window supplies.
// Windows pass their two-half pictures through ZRPictureExt::CompositePictureAndMaskImage first.

#include <QFont>
#include <optional>

#include "widgets/toolbar/ZRToolBarItem.h"

class ZRToolBarButton : public ZRToolBarItem {
public:
    explicit ZRToolBarButton(const QString& caption);
    ZRToolBarButton(const QString& caption, const QImage& icon);
    // Without an icon the button shows the placeholder picture's dark parts in black.
    ZRToolBarButton(const QString& caption, const QImage& icon, const QImage& mask);

    QString Caption() const override;
    // The new caption is measured at the next Width.
    void setCaption(const QString& caption) override;
    bool HasMenu() const override;
    void LooseFocus() override;
    void MenuAction(const QString& row) override;
    // Also stores the measured caption and icon widths.
    int Width(int mode) override;

    // Derives the normal, pressed, disabled and small icons from a picture and a mask (or from
    // a shape alone, whose dark parts become a black icon).
    void MakeIcon(const QImage& picture, const QImage& mask);
    // The width of s in the bar's font as it was at the first measurement.
    int SW(const QString& s);

    QString Text;
    QImage NormalIcon;
    QImage PressedIcon;
    int tw = 0;
    int iw = 0;
    bool HasContextualMenu = false;
    QImage smallIcon;
    QImage DisabledIcon;
    bool Multiline = false;

protected:
    QImage PreviewIcon(bool small) override;
    void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) override;

    virtual void MenuSelection(const QString& row);
    virtual void FocusLost();
    virtual bool BackgroundPaint(QPainter& g, int x, int y, int width, int height, bool pressed,
                                 int mode, bool reordering);

private:
    // The measuring font, taken from the bar at the first measurement and kept.
    std::optional<QFont> scratchFont;
};
