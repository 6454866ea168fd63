#pragma once
// What the printouts share: the page setup in device units, a measure of the printouts' font
// (Verdana) at pixel sizes of the device, and pages of texts and rules that a layout fills and
// `paintPrintPages` puts on paper. Layouts are worked out first against a measure, so their
// rules are checked on fake metrics, and painted afterwards.

#include <QList>
#include <QString>
#include <QStringList>

class QPageLayout;
class QPagedPaintDevice;
class QPaintDevice;

// The page setup in device units, with the printable area's top-left as the origin: the
// resolutions in dots per inch, the paper's edges relative to the printable area (pageLeft
// and pageTop are 0 or negative) and size, and the printable area.
struct PrintPageSetup {
    double hres = 72;
    double vres = 72;
    int pageLeft = 0;
    int pageTop = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The page setup of a page layout printed at these resolutions: the margins are the paper's
// negative edges.
PrintPageSetup printPageSetup(const QPageLayout& layout, double hres, double vres);
// The same for the device's page layout and resolution (a printer or a PDF writer).
PrintPageSetup printPageSetup(const QPagedPaintDevice& device);

// The frame of a printout, in device pixels: the scale s (pixels per point, the mean of both
// directions) and the edges. It starts 30 points inside the paper's left and top edges, but
// not outside the printable area; `right` and `bottom` lie 60 points short of the paper's
// width and height counted from the printable area's corner, held inside the printable area.
struct PrintFrame {
    double s = 1;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
PrintFrame printFrame(const PrintPageSetup& setup);

// Sizes in the font of the printouts (Verdana) at a pixel size of the device.
class PrintTextMeasure {
public:
    virtual ~PrintTextMeasure();
    virtual int lineHeight(int size) const = 0;
    // How far the letters reach below the baseline ("g", "p", "y").
    virtual int descent(int size) const = 0;
    virtual int textWidth(const QString& text, int size, bool italic, bool bold = false) const = 0;
    // The height of the text wrapped at the width.
    virtual int wrappedHeight(const QString& text, int size, int wrap) const = 0;
    // The text's lines when wrapped at the width: a line feed starts a new line, words stay
    // whole unless one alone is wider than the width. An empty text is one empty line.
    virtual QStringList wrappedLines(const QString& text, int size, bool italic,
                                     int wrap) const = 0;
};

// The measure of the real font on a device.
class FontPrintMeasure final : public PrintTextMeasure {
public:
    explicit FontPrintMeasure(QPaintDevice* device) : device_(device) {}
    int lineHeight(int size) const override;
    int descent(int size) const override;
    int textWidth(const QString& text, int size, bool italic, bool bold = false) const override;
    int wrappedHeight(const QString& text, int size, int wrap) const override;
    QStringList wrappedLines(const QString& text, int size, bool italic, int wrap) const override;

private:
    QPaintDevice* device_;
};

// A text whose first line's baseline is at (x, baseline), wrapped at `wrap` (0: one line).
// With `condense` above 0 the text stays on one line, cut with an ellipsis to that width.
struct PrintText {
    QString text;
    int x = 0;
    int baseline = 0;
    int wrap = 0;
    int size = 0;
    bool italic = false;
    bool bold = false;
    int condense = 0;
};
struct PrintRule {
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    int thickness = 1;
};
struct PrintPage {
    QList<PrintText> texts;
    QList<PrintRule> rules;
};

// Paints the pages onto the device, a new device page for every page after the first; false
// when the device could not be painted on (a file that cannot be written).
bool paintPrintPages(QPagedPaintDevice& device, const QList<PrintPage>& pages);
