#pragma once
// What the song layout needs of the content box of a layout template: its width and its text
// style. The template's content placeholder implements it; tests use a fake.
//
// The placeholder also inherits the slide-object base, whose width() is not virtual. It
// implements this interface as
//     using cSObject::width;
//     double width() const override { return cSObject::width(); }
// so both the base's reading and assigning forms stay visible.

class QPainter;

class ContentBox {
public:
    virtual ~ContentBox() = default;

    // The box's width in per cent of the output's width, signed as stored.
    virtual double width() const = 0;

    // Puts the box's text style into `g`: the font family, bold, italic and underline, the
    // unscaled text size as the font's pixel size (sizes below 1 as 1, since Qt ignores a
    // pixel size of 0) and the text colour as the pen. Nothing else of `g` changes.
    virtual void setPlainDrawSettings(QPainter& g) const = 0;
};
