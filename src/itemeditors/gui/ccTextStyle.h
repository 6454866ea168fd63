#pragma once
// The text-style pane: font, size with "Auto", bold, italic and underline, horizontal and
// vertical alignment, text colour, outline, and the next-strophe preview group, for one
// one-style text object. The item settings pane embeds it at its full 237 x 312 pixels; the
// text-rare dialog shows its upper 197 pixels with the preview group hidden.
//
// SelectItem binds the pane to an object and shows its style; from then on every change the
// user makes is written straight into the object and reported with changed(true). The rules
// (rows, what shows, what is written, when nothing is) are TextStyleBinding's; the pane only
// moves values between the binding and its controls. Selecting anything but a text object
// unbinds the pane and leaves the controls showing the previous style.

#include <QList>
#include <QStringList>
#include <QWidget>

#include "slides/TextStyleBinding.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class CSelCanvas;
class cButtonCanvas;
class lxPopUpMenu;

class ccTextStyle : public QWidget {
    Q_OBJECT
public:
    // Builds and opens every control: the font menu lists the installed fonts, the buttons
    // get their pictures, left and top alignment start pressed, the preview size "70 %".
    explicit ccTextStyle(QWidget* parent = nullptr);

    void SelectItem(const cSObjectPtr& object);
    // Hides the preview group's title, line, switch, size and colour; its outline row stays.
    void hideVorschau();

    const cSOneStyleTextPtr& iOst() const { return binding_.iOst; }
    bool parsing() const { return binding_.parsing; }

    lxPopUpMenu* pmFont = nullptr;
    QComboBox* cbFontSize = nullptr;
    QCheckBox* chkAutoSize = nullptr;
    cButtonCanvas* bbBold = nullptr;
    cButtonCanvas* bbItalic = nullptr;
    cButtonCanvas* bbUnderline = nullptr;
    cButtonCanvas* bbLeft = nullptr;
    cButtonCanvas* bbCenter = nullptr;
    cButtonCanvas* bbRight = nullptr;
    cButtonCanvas* btAlignTop = nullptr;
    cButtonCanvas* btAlignGold = nullptr;
    cButtonCanvas* btAlignMiddle = nullptr;
    cButtonCanvas* btAlignBottom = nullptr;
    CSelCanvas* cvTextFarbe = nullptr;
    lxPopUpMenu* pmRahmen = nullptr;
    CSelCanvas* cvRahmenFarbe = nullptr;
    QLabel* stVorschauTitle = nullptr;
    QFrame* sepVorschau = nullptr;
    QCheckBox* chkPreviewShow = nullptr;
    QLabel* stPreviewSize = nullptr;
    lxPopUpMenu* pmPreviewSize = nullptr;
    QLabel* stPreviewColor = nullptr;
    CSelCanvas* cvPreviewColor = nullptr;
    QLabel* StaticText7 = nullptr;
    lxPopUpMenu* pmVorschauRahmen = nullptr;
    CSelCanvas* cvVorschauRahmenFarbe = nullptr;

signals:
    // After every write into the object; the pane always passes true.
    void changed(bool flag);

private:
    void fillFonts();
    void bindHandlers();
    void cbFontSize_TextChanged(const QString& text);
    void report(bool wrote);
    static void press(const QList<cButtonCanvas*>& group, int which);

    TextStyleBinding binding_;
    QStringList fonts_;
    QList<cButtonCanvas*> hGroup_;
    QList<cButtonCanvas*> vGroup_;
};
