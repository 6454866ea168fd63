#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QImage;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QWidget;
class ZRToolBarButton;
class ZRToolbar;
class cButtonCanvas;
class lxPopUpMenu;

// The builders every window makes its plain controls with: a control of one kind, at its
// place (a null geometry: the window lays it out itself), with what the window asks of it
// beyond the toolkit's defaults.
namespace Controls {

using Picture = QImage& (*)();

// What a control takes beyond its text and place; a member left as it is keeps the toolkit's
// default, so a builder changes nothing it is not asked to.
struct Options {
    QString name{};                    // the object name
    Qt::Alignment align = {};          // none: the control's own alignment
    bool wrap = false;                 // labels: lines break at words
    bool plainText = false;            // labels: the text is never read as rich text
    int pixelSize = 0;                 // above 0: the control's own font at this pixel size
    std::optional<QFont> font{};       // a font of its own
    std::optional<bool> autoDefault{}; // push buttons: whether Return presses the focused one
};

// The application's font at `size` pixels.
QFont pixelFont(int size);
// `base` at `size` pixels.
QFont pixelFont(QFont base, int size);
// Gives `control` its own font at `size` pixels.
void setPixelSize(QWidget* control, int size);

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry,
              const Options& options = {});
QPushButton* pushButton(QWidget* parent, const QString& text, const QRect& geometry,
                        const Options& options = {});
QCheckBox* checkBox(QWidget* parent, const QString& text, const QRect& geometry,
                    const Options& options = {});
QComboBox* comboBox(QWidget* parent, const QStringList& rows, const QRect& geometry,
                    const Options& options = {});
// The pop-up menu control with `rows`, `row` chosen.
lxPopUpMenu* popup(QWidget* parent, const QStringList& rows, int row, const QRect& geometry,
                   const Options& options = {});
QGroupBox* groupBox(QWidget* parent, const QString& title, const QRect& geometry,
                    const Options& options = {});
// A text field of several lines with its vertical scroll bar always shown.
QPlainTextEdit* textField(QWidget* parent, const QRect& geometry, const Options& options = {});
// Makes `list` a plain list of rows: no header, no tree lines, one selected row, no horizontal
// scroll bar. Takes the list to set up, so that windows can pass their own kinds of list.
void setUpRowList(QTreeWidget* list, const QRect& geometry, int columns);
template <typename List> List* rowList(List* list, const QRect& geometry, int columns) {
    setUpRowList(list, geometry, columns);
    return list;
}
// A picture button whose looks are made from `picture` and `mask` when it opens.
cButtonCanvas* iconButton(QWidget* parent, const QRect& geometry, const QString& tip,
                          Picture picture, Picture mask, bool enabled);
// A window's timer that fires once, `milliseconds` after each start.
QTimer* singleShotTimer(QObject* parent, int milliseconds);
// A toolbar's icon: `picture` with its transparency from its own mask.
QImage maskedIcon(Picture picture);
// A button with `caption` and `picture` appended to `bar`; its tag tells the bar's handler
// which one was pressed.
std::shared_ptr<ZRToolBarButton> toolbarButton(ZRToolbar* bar, const QString& caption,
                                               Picture picture, int tag);

} // namespace Controls
