/*
 * Builds the pane's controls at fixed positions and links them to a TextStyleBinding in both
 * directions. A user action goes through a binding call that tells whether the object was written,
 * and changed(true) goes out only if it was. SelectItem runs the other way: the binding turns the
 * object into a view, whose values are set on the controls while the parsing flag is up. The font
 * list fonts_ is filled once during construction, matches the rows of pmFont and is handed to the
 * binding at each selection. The handlers are connected at the end of construction, so the opening
 * values set before reach none of them.
 */
#include "itemeditors/gui/ccTextStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "shell/ExceptionReport.h"
#include "shell/ProjectPictures.h"
#include "widgets/CSelCanvas.h"
#include "widgets/Controls.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/lxPopUpMenu.h"

namespace {

using Style = TextStyleBinding::Style;
using Colour = TextStyleBinding::Colour;

// The captions stand right, before their controls.
const Controls::Options styleLabel{.align = Qt::AlignRight | Qt::AlignVCenter};

// The parent owns the swatch. Its colour lives in mycolor, which SelectItem fills and the ColorSet
// handler in bindHandlers reads.
CSelCanvas* swatch(QWidget* parent, const char* name, QRect r) {
    auto* s = new CSelCanvas(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(r);
    s->setToolTip(QStringLiteral("Textfarbe auswählen"));
    return s;
}

// A piece of a segmented bar: its picture and mask, sticky with the pressed picture for the
// latched state. The button opens at once, so a SelectItem before the pane is shown is not
// undone by the initial states.
cButtonCanvas* barButton(QWidget* parent, const char* name, const char* help, QPoint at,
                         QImage& (*picture)(), QImage& (*mask)(), bool pressed) {
    auto* b = new cButtonCanvas(parent);
    b->setObjectName(QString::fromLatin1(name));
    // Read as UTF-8, so a help text may hold umlauts; the object name above must stay within
    // Latin-1.
    b->setToolTip(QString::fromUtf8(help));
    b->setGeometry(QRect(at, QSize(22, 22)));
    b->useHover = true;
    b->actOnMouseDown = false;
    // The picture and mask arrive as functions and are called only when the button asks for its
    // icons. This connection has to stand before open() below, or the button would open without
    // pictures and latched state.
    QObject::connect(b, &cButtonCanvas::initIcon, b, [b, picture, mask, pressed] {
        b->createIcons(picture(), mask());
        b->sticky = true;
        b->stickyUseOver = false;
        b->setValue(pressed);
    });
    b->open();
    return b;
}

} // namespace

ccTextStyle::ccTextStyle(QWidget* parent) : QWidget(parent) {
    resize(237, 312);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    QFont f = font();
    // The controls sit at fixed pixel positions, so the font is sized in pixels too; a point size
    // would grow with the screen's DPI and could overrun them. The child controls inherit this
    // font, which is why it is set before they are built.
    f.setPixelSize(11);
    setFont(f);

    Controls::label(this, QStringLiteral("Schriftart:"), {10, 7, 73, 20}, styleLabel);
    pmFont = new lxPopUpMenu(this);
    pmFont->setObjectName(QStringLiteral("pmFont"));
    pmFont->setGeometry(88, 8, 134, 17);
    pmFont->setToolTip(QStringLiteral("Schriftart auswählen"));
    fillFonts();

    Controls::label(this, QStringLiteral("Größe:"), {33, 34, 50, 20}, styleLabel);
    cbFontSize = new lxPopUpMenu(this);
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    cbFontSize->setGeometry(88, 34, 66, 20);
    // Editable, so that a size outside the rows can be typed. The completer is removed after this
    // call because setEditable installs one, and completion would change the text while
    // cbFontSize_TextChanged evaluates it. NoInsert stops Return from adding the typed text as a
    // row, which would put the rows out of step with sizeRows().
    cbFontSize->setEditable(true);
    cbFontSize->setCompleter(nullptr);
    cbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cbFontSize->addItems(TextStyleBinding::sizeRows());
    cbFontSize->setCurrentIndex(0);
    chkAutoSize = new QCheckBox(QStringLiteral("Auto"), this);
    chkAutoSize->setObjectName(QStringLiteral("chkAutoSize"));
    chkAutoSize->setGeometry(162, 34, 75, 20);
    // Stays off until SelectItem sets it from the view's autoSizeEnabled.
    chkAutoSize->setEnabled(false);

    Controls::label(this, QStringLiteral("Stil:"), {33, 62, 50, 20}, styleLabel);
    // The buttons of a bar are 22 pixels wide and placed 22 apart (88, 110, 132), so they touch
    // and look like one control. The masks follow the position: left end, middle pieces, right
    // end.
    bbBold = barButton(this, "bbBold", "Fett", {88, 61}, p_stylebold, p_bttnmaskleft, false);
    bbItalic =
        barButton(this, "bbItalic", "Kursiv", {110, 61}, p_styleItalic, p_bttnmaskfull, false);
    bbUnderline = barButton(this, "bbUnderline", "Unterstrichen", {132, 61}, p_styleUnderline,
                            p_bttnmaskright, false);

    Controls::label(this, QStringLiteral("Ausrichtung:"), {6, 89, 78, 20}, styleLabel);
    bbLeft =
        barButton(this, "bbLeft", "Links ausrichten", {88, 88}, p_AlignLeft, p_bttnmaskleft, true);
    bbCenter = barButton(this, "bbCenter", "Zentriert ausrichten", {110, 88}, p_AlignCenter,
                         p_bttnmaskfull, false);
    bbRight = barButton(this, "bbRight", "Rechts ausrichten", {132, 88}, p_AlignRight,
                        p_bttnmaskright, false);
    btAlignTop = barButton(this, "btAlignTop", "Oben ausrichten", {88, 114}, p_AlignTop,
                           p_bttnmaskleft, true);
    btAlignGold = barButton(this, "btAlignGold", "Am \"Goldenen Schnitt\" ausrichten", {110, 114},
                            p_AlignGold, p_bttnmaskfull, false);
    btAlignMiddle = barButton(this, "btAlignMiddle", "Zentriert ausrichten", {132, 114},
                              p_AlignMiddle, p_bttnmaskfull, false);
    btAlignBottom = barButton(this, "btAlignBottom", "Unten ausrichten", {154, 114}, p_AlignBottom,
                              p_bttnmaskright, false);
    // The position in these lists is the alignment number exchanged with the binding: bbRight is 2
    // in hGroup_, btAlignBottom is 3 in vGroup_. The order must therefore match what alignClicked,
    // vAlignClicked and the view's hAlign and vAlign use.
    hGroup_ = {bbLeft, bbCenter, bbRight};
    vGroup_ = {btAlignTop, btAlignGold, btAlignMiddle, btAlignBottom};

    Controls::label(this, QStringLiteral("Farbe:"), {6, 142, 78, 20}, styleLabel);
    cvTextFarbe = swatch(this, "cvTextFarbe", {88, 144, 30, 17});
    Controls::label(this, QStringLiteral("Rahmen:"), {5, 169, 78, 20}, styleLabel);
    pmRahmen = Controls::popup(this, TextStyleBinding::outlineRows(), 0, {88, 169, 66, 17},
                               {.name = QStringLiteral("pmRahmen")});
    cvRahmenFarbe = swatch(this, "cvRahmenFarbe", {166, 171, 30, 17});

    stVorschauTitle =
        Controls::label(this, QStringLiteral("Vorschau:"), {6, 197, 78, 20}, styleLabel);
    sepVorschau = new QFrame(this);
    sepVorschau->setFrameShape(QFrame::HLine);
    sepVorschau->setFrameShadow(QFrame::Sunken);
    sepVorschau->setGeometry(88, 207, 134, 6);
    chkPreviewShow = new QCheckBox(QStringLiteral("Vorschau anzeigen"), this);
    chkPreviewShow->setObjectName(QStringLiteral("chkPreviewShow"));
    chkPreviewShow->setGeometry(88, 213, 134, 20);
    stPreviewSize = Controls::label(this, QStringLiteral("Größe:"), {5, 235, 78, 20}, styleLabel);
    pmPreviewSize = Controls::popup(this, TextStyleBinding::previewSizeRows(),
                                    TextStyleBinding::openingPreviewSizeRow, {88, 236, 62, 20},
                                    {.name = QStringLiteral("pmPreviewSize")});
    pmPreviewSize->setToolTip(QStringLiteral("Schriftgröße auswählen"));
    stPreviewColor = Controls::label(this, QStringLiteral("Farbe:"), {6, 259, 78, 20}, styleLabel);
    cvPreviewColor = swatch(this, "cvPreviewColor", {88, 262, 30, 17});
    StaticText7 = Controls::label(this, QStringLiteral("Rahmen:"), {5, 283, 78, 20}, styleLabel);
    pmVorschauRahmen = Controls::popup(this, TextStyleBinding::outlineRows(), 0, {88, 285, 66, 17},
                                       {.name = QStringLiteral("pmVorschauRahmen")});
    cvVorschauRahmenFarbe = swatch(this, "cvVorschauRahmenFarbe", {166, 285, 30, 17});

    // Must stay last: the handlers use the controls and both groups, and rows set earlier would
    // otherwise run them.
    bindHandlers();
}

void ccTextStyle::fillFonts() {
    guardHandler(QStringLiteral("ccTextStyle"), QStringLiteral("pmFont"), QStringLiteral("Open"),
                 [this] {
                     // Each family goes into fonts_ and into pmFont in the same pass, so an index
                     // means the same font in both. The rows that openingFontRow and the binding
                     // find in fonts_ are used directly as rows of the menu; sorting or filtering
                     // only one of the two would select wrong fonts.
                     for (const QString& family : QFontDatabase::families()) {
                         fonts_ << family;
                         pmFont->addItem(family);
                     }
                     pmFont->setCurrentIndex(TextStyleBinding::openingFontRow(fonts_));
                 });
}

// Passes on the result of a binding call: false means nothing was written, so no signal goes out.
// The alignment and typed-size handlers emit changed themselves, because they still adjust
// controls between the write and the signal.
void ccTextStyle::report(bool wrote) {
    if (wrote)
        emit changed(true);
}

// Latches one button and releases the others, like radio buttons. An index outside the group would
// release them all, so SelectItem checks for a negative one first.
void ccTextStyle::press(const QList<cButtonCanvas*>& group, int which) {
    for (int i = 0; i < group.size(); ++i)
        group[i]->setValue(i == which);
}

void ccTextStyle::bindHandlers() {
    connect(pmFont, &lxPopUpMenu::Change, this,
            [this] { report(binding_.fontChosen(pmFont->currentIndex(), pmFont->currentText())); });
    // This signal covers a row picked from the list, the next one typing. Picking a row also
    // changes the edit text, so both handlers can run for one choice.
    connect(cbFontSize, &QComboBox::currentIndexChanged, this,
            [this] { report(binding_.sizeEntered(cbFontSize->currentText())); });
    connect(cbFontSize, &QComboBox::editTextChanged, this, &ccTextStyle::cbFontSize_TextChanged);
    connect(chkAutoSize, &QCheckBox::toggled, this,
            [this](bool checked) { report(binding_.autoSizeSet(checked)); });

    const QList<std::pair<cButtonCanvas*, Style>> styles{
        {bbBold, Style::Bold}, {bbItalic, Style::Italic}, {bbUnderline, Style::Underline}};
    // The lambda takes its own copies of the button and the style, because it outlives the local
    // list.
    for (const auto& [button, style] : styles)
        connect(button, &cButtonCanvas::action, this, [this, button = button, style = style] {
            // Without a bound object a click must leave the latch as it is. Otherwise the button
            // is flipped first and its new value is written: a released bbBold becomes pressed,
            // and styleSet gets Bold with true.
            if (!binding_.bound())
                return;
            button->setValue(!button->value());
            report(binding_.styleSet(style, button->value()));
        });
    for (int i = 0; i < hGroup_.size(); ++i)
        connect(hGroup_[i], &cButtonCanvas::action, this, [this, i] {
            // The binding decides before the bar moves: when it refuses the click, the old button
            // stays pressed and the bar still shows the old alignment.
            if (!binding_.alignClicked(i))
                return;
            press(hGroup_, i);
            emit changed(true);
        });
    for (int i = 0; i < vGroup_.size(); ++i)
        connect(vGroup_[i], &cButtonCanvas::action, this, [this, i] {
            if (!binding_.vAlignClicked(i))
                return;
            press(vGroup_, i);
            emit changed(true);
        });

    const QList<std::pair<CSelCanvas*, Colour>> swatches{
        {cvTextFarbe, Colour::Text},
        {cvRahmenFarbe, Colour::Outline},
        {cvPreviewColor, Colour::Preview},
        {cvVorschauRahmenFarbe, Colour::PreviewOutline}};
    for (const auto& [sw, which] : swatches)
        connect(sw, &CSelCanvas::ColorSet, this,
                [this, sw = sw, which = which] { report(binding_.colourSet(which, sw->mycolor)); });

    connect(pmRahmen, &lxPopUpMenu::Change, this,
            [this] { report(binding_.outlineChosen(pmRahmen->currentIndex())); });
    connect(chkPreviewShow, &QCheckBox::toggled, this,
            [this](bool checked) { report(binding_.previewShownSet(checked)); });
    connect(pmPreviewSize, &lxPopUpMenu::Change, this,
            [this] { report(binding_.previewSizeChosen(pmPreviewSize->currentIndex())); });
    connect(pmVorschauRahmen, &lxPopUpMenu::Change, this,
            [this] { report(binding_.previewOutlineChosen(pmVorschauRahmen->currentIndex())); });
}

// Runs at every edit, so typing "24" passes "2" and then "24". Text that sizeEntered does not take
// stays in the field as typed, and neither the row nor the caret is touched.
void ccTextStyle::cbFontSize_TextChanged(const QString& text) {
    if (!binding_.takesChanges())
        return;
    QLineEdit* edit = cbFontSize->lineEdit();
    // Selecting a row below can rewrite the edit text and send the caret to its end. It is saved
    // here and put back afterwards, so that typing in the middle of a number can go on.
    const int caret = edit->cursorPosition();
    if (!binding_.sizeEntered(text))
        return;
    // Looks up the size as stored, not the typed text. A size without a row leaves the current row
    // alone.
    const int row = TextStyleBinding::sizeRow(binding_.iOst->size);
    if (row >= 0)
        cbFontSize->setCurrentIndex(row);
    edit->setCursorPosition(caret);
    emit changed(true);
}

void ccTextStyle::SelectItem(const cSObjectPtr& object) {
    // The controls announce what is set here as changes; nothing of it may be written back,
    // also when the fill stops half-way.
    const QScopedValueRollback<bool> filling(binding_.parsing, true);
    // The rollback above also clears the flag on the early return below. The font list goes along
    // because the view names the font by its row.
    const std::optional<TextStyleView> view = binding_.select(object, fonts_);
    if (!view)
        return;

    // Dropping the selection first makes the next call a real change even when the row is the
    // same: with row 4 shown and 4 wanted, the menu goes from 4 to -1 and back to 4.
    pmFont->setCurrentIndex(-1);
    pmFont->setCurrentIndex(view->fontRow);
    // A negative row stands for a size that is not in the list; its text is then put straight into
    // the edit field.
    if (view->sizeRow >= 0)
        cbFontSize->setCurrentIndex(view->sizeRow);
    else
        cbFontSize->setEditText(view->sizeText);
    chkAutoSize->setChecked(view->autoSizeChecked);
    chkAutoSize->setEnabled(view->autoSizeEnabled);
    cbFontSize->setEnabled(true);

    bbBold->setValue(view->bold);
    bbItalic->setValue(view->italic);
    bbUnderline->setValue(view->underline);
    // A negative alignment leaves the bar as it stands, since pressing index -1 would release
    // every button.
    if (view->hAlign >= 0)
        press(hGroup_, view->hAlign);
    if (view->vAlign >= 0)
        press(vGroup_, view->vAlign);

    // mycolor is a plain field, so setting it repaints nothing; each swatch needs the update()
    // that follows.
    cvTextFarbe->mycolor = view->farbe;
    cvTextFarbe->update();
    cvPreviewColor->mycolor = view->vorschauFarbe;
    cvPreviewColor->update();
    chkPreviewShow->setChecked(view->previewShown);
    // With a negative row the popup keeps its previous size.
    if (view->previewSizeRow >= 0)
        pmPreviewSize->setCurrentIndex(view->previewSizeRow);

    pmRahmen->setCurrentIndex(view->outlineRow);
    cvRahmenFarbe->mycolor = view->rahmenfarbe;
    cvRahmenFarbe->update();
    pmVorschauRahmen->setCurrentIndex(view->previewOutlineRow);
    cvVorschauRahmenFarbe->mycolor = view->vorschauRahmenFarbe;
    cvVorschauRahmenFarbe->update();
}

void ccTextStyle::hideVorschau() {
    // The element type is spelled out because the pointers have different classes and no common
    // type would be deduced. The preview outline row is not in the list; it begins at y 283, so a
    // host that shows only the upper 197 pixels cuts it off.
    for (QWidget* w : std::initializer_list<QWidget*>{stVorschauTitle, sepVorschau, stPreviewColor,
                                                      cvPreviewColor, stPreviewSize, pmPreviewSize,
                                                      chkPreviewShow})
        w->hide();
}
