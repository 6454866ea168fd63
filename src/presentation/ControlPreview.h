#pragma once
// What the control window shows of the output in its canvas cvShow, and its keyboard help,
// drawn without the window.
//
// The preview is the output picture scaled to the canvas in its own proportions, centred, the
// rest of the canvas black (a 16:9 projector in a 4:3 canvas shows bars above and below). While the
// output shows a draw mode (black, white, hidden content, logo rare) or is frozen, the preview type
// "Vorschaubild" shows instead the current rare as the normal mode draws it, rendered through a
// display of the preview's own into a picture of the output picture's size and framed in red;
// "Live-Bild" keeps showing what the audience sees. A red-ringed white disc with the mode's toolbar
// icon marks an active draw mode in the lower right corner, a second one the freeze (60 pixels
// higher when both show). Before the window is bound, and until the presentation has an
// output picture, the canvas is blue with the program logo in the middle.
//
// The preview's display and picture are made on first need and kept; only a change of the
// output picture's size (the output went to another screen) makes them anew, because the
// presentation renders at the output's scale.

#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

#include "display/cDisplay.h"

class QPainter;
class cPresentation;

class ControlPreview {
public:
    // The rows of the preview-type popup.
    enum Type { LiveImage = 0, PreviewImage = 1 };

    ControlPreview();
    ~ControlPreview();
    ControlPreview(const ControlPreview&) = delete;
    ControlPreview& operator=(const ControlPreview&) = delete;

    // The popup's row for the stored preference: 1 chooses "Vorschaubild", 0 and any other
    // value (a hand-edited preferences file) "Live-Bild".
    static int typeFromPreference(qint32 stored);
    // True while the output is away from its normal picture (a draw mode, or frozen): only
    // then do the two types differ.
    static bool typeMatters(const cPresentation* cs);

    // Paints the canvas of `size` into g. `cs` may be null; `initialized` is false until the
    // window is bound to it.
    void paint(QPainter& g, const QSize& size, bool initialized, cPresentation* cs, int type);

    // Where a picture of `picture`'s size stands in the canvas: as large as fits without
    // changing its proportions, centred.
    static QRect pictureArea(const QSize& canvas, const QSize& picture);

    // Top-left corner of the square (side 54) of the draw-mode mark, and of the freeze mark,
    // which stands 60 pixels higher when a draw-mode mark shows too.
    static QPoint modeMark(const QSize& canvas);
    static QPoint freezeMark(const QSize& canvas, bool belowIsTaken);

    // The window's own picture and display for "Vorschaubild"; null until first needed.
    QImage previewPict;
    std::unique_ptr<cDisplay> previewGrph;

private:
    void makePreview(cPresentation& cs);
    std::unique_ptr<QPainter> painter_;
};

// The keyboard help along the bottom of the control window: a bold title and two columns of
// four rows, each an italic key right-aligned 5 pixels before its description. Positions are
// text baselines in the help canvas, measured with the canvas's font.
namespace KeyHelp {

struct Text {
    QString text;
    int x = 0;
    int y = 0;
    bool bold = false;
    bool italic = false;
};

QList<Text> lines(const QFont& font);

} // namespace KeyHelp
