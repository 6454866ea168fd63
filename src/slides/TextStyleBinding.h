#pragma once
// The text-style pane without its controls: the rows of its menus and of its size box, what
// the controls show for a one-style text object, and what a change of each control writes
// into the bound object. The pane (itemeditors/gui/ccTextStyle) holds one binding and only moves
// values between it and its widgets.
//
// The binding holds at most one object, `iOst`, by a counted reference; it never copies the
// object's values. Every change writes straight into it, and the pane then reports the change
// to its host. Two guards keep code from writing back what it only shows:
// - `parsing` is set while the pane fills its controls from an object (the pane sets it with a
//   scope that restores it on every exit). The menus, check boxes and the size box announce
//   changes made by code as well as by the user, so their handlers write nothing while it is
//   set;
// - without an object nothing is written at all. The picture buttons and the colour swatches
//   announce only the user's clicks, so they look at the object alone.
// A handler answers true when it wrote, which is when the pane raises `changed(true)`.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "slides/cSOneStyleText.h"

// What every control shows for one object. A row of -1 means "no row selected", except where
// a field says the control keeps what it shows.
struct TextStyleView {
    int fontRow = -1;
    // The row of the size box whose number is the size; -1: the box shows `sizeText`.
    int sizeRow = -1;
    QString sizeText;
    bool autoSizeEnabled = false;
    bool autoSizeChecked = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The pressed button of the group (0 left .. 2 right; 0 top .. 3 bottom); -1: the buttons
    // of the group keep their states.
    int hAlign = -1;
    int vAlign = -1;
    QColor farbe;
    QColor vorschauFarbe;
    QColor rahmenfarbe;
    QColor vorschauRahmenFarbe;
    bool previewShown = false;
    // -1: the preview-size menu keeps its selection.
    int previewSizeRow = -1;
    // -1 for a width outside 0..2: the outline menu shows no row.
    int outlineRow = -1;
    int previewOutlineRow = -1;
};

class TextStyleBinding {
public:
    // The size box's rows: 8 .. 150 (30 rows).
    static const QList<qint32>& sizeValues();
    static QStringList sizeRows();
    // The preview-size menu's rows, 100 % down to 45 % (12 rows: "100 %", "95 %", ...).
    static const QList<qint32>& previewSizeValues();
    static QStringList previewSizeRows();
    // "keiner", "1 px", "2 px": the outline width in pixels is the row.
    static QStringList outlineRows();
    // The preview-size row selected before the first object: "70 %".
    static constexpr int openingPreviewSizeRow = 6;

    // The font menu's selection once the installed fonts are listed: the row standing for
    // "Verdana" (FontFamilies::menuRow: the family itself or the one it is drawn with), else
    // row 0; -1 for an empty list.
    static int openingFontRow(const QStringList& fonts);
    // The row standing for the object's font, else the one standing for "Verdana", else -1.
    // Showing a row writes nothing: the object keeps its stored name.
    static int fontRow(const QStringList& fonts, const QString& font);
    // The last size row with this number; -1 when none has it.
    static int sizeRow(qint32 size);
    // The last (smallest) percentage row at or above vorschauSize; -1 above 100.
    static int previewSizeRow(qint32 vorschauSize);
    // The size that the size box's text stands for: a whole number of 1 or more, blanks around
    // it allowed. Anything else (empty, "-5", "12.5", "24pt") stands for no size.
    static std::optional<qint32> typedSize(const QString& boxText);

    // The bound object; none until a text object is selected and after another object.
    cSOneStyleTextPtr iOst;
    // True while the pane fills its controls.
    bool parsing = false;

    // Binds the object when it is a one-style text object (or a subclass) and tells what the
    // controls show for it. Any other object, or none, unbinds and gives nothing: the controls
    // keep showing the previous style.
    std::optional<TextStyleView> select(const cSObjectPtr& object, const QStringList& fonts);

    // Whether a control that also announces changes made by code may write now.
    bool takesChanges() const { return !parsing && iOst != nullptr; }
    // Whether a picture button or a swatch (user clicks only) may write now.
    bool bound() const { return iOst != nullptr; }

    enum class Style { Bold, Italic, Underline };
    enum class Colour { Text, Outline, Preview, PreviewOutline };

    bool fontChosen(int row, const QString& rowText);
    // Change and TextChanged of the size box: writes the size its text stands for.
    bool sizeEntered(const QString& boxText);
    // The "Auto" check box: ticked means automatic fitting on.
    bool autoSizeSet(bool checked);
    bool styleSet(Style style, bool on);
    bool alignClicked(int button);
    bool vAlignClicked(int button);
    bool colourSet(Colour which, const QColor& colour);
    // Rows outside 0..2 write nothing.
    bool outlineChosen(int row);
    bool previewShownSet(bool shown);
    bool previewSizeChosen(int row);
    bool previewOutlineChosen(int row);
};
