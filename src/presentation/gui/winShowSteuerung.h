#pragma once
// The control window "Präsentationssteuerung": the operator's fixed 800 x 640 window beside
// the full-screen output while a presentation runs. Its item list lbSi shows the show's items
// with the current one ticked, its step list lbStrophen the steps of the selected item (ticked
// and clickable while that is the current item), stHinweis the current item's note, cvShow a
// preview of the output and plOptionen the options page of the selected item.
//
// Selecting a row only looks; a double click, a click on a check box or the context menu
// moves the output. Dragging a row of lbSi reorders the running show; the list never moves
// rows itself, it is rebuilt from the show. The list's boxes never change by a click: a click
// on one is reported to the window, which moves the presentation, and the rebuild that
// follows sets the ticks.
//
// Keys: every key typed in the window, whichever of its controls has the focus, goes to
// handleKeyDown once before the control's own handling (Tab and Shift-Tab before Qt's focus
// chain); it reaches the presentation only while the window is the active window. Only Space
// in lbStrophen and the keys of a field that takes typed text stay with the control. The
// navigation buttons and a click on the logo leave no control with the focus, so the next key
// reaches the window itself.
//
// The toolbar switches the output's screen modes and ends the presentation; the modes are not
// shown on its buttons but as marks in the preview (see presentation/ControlPreview.h). The
// preview is painted only in cvShow's paint event: showPreview asks for it, the presentation
// through tiAktuaPreview after every output redraw (a burst of redraws gives one painting).
//
// The window holds its presentation `cs` from start until it closes; a close request asks the
// presentation to end (askClose(1)) and is refused while it may not.

#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include "display/csObjectAktuaNotification.h"
#include "presentation/ControlPreview.h"
#include "presentation/PresentationCloseQuestion.h"
#include "presentation/PresentationWindows.h"
#include "shell/gui/RememberedBounds.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QSlider;
class QToolButton;
class QStackedWidget;
class QTreeWidget;
class SongOptionsPane;
class ZRToolBarItem;
class ZRToolbar;
class cButtonCanvas;

// The note field: read-only, showing a note's lines as lines (Mac, Windows and Unix line ends).
class NoteField final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    QString text() const { return toPlainText(); }
    void setText(const QString& text);
};

class winShowSteuerung final : public QWidget,
                               public PresentationControl,
                               public csObjectAktuaNotification,
                               public PresentationCloseQuestion {
    Q_OBJECT
public:
    winShowSteuerung();
    ~winShowSteuerung() override;

    cPresentationPtr cs;
    bool frontmostwindow = false;
    bool initialized = false;

    QFrame* Placard1 = nullptr;
    QTreeWidget* lbSi = nullptr;
    QTreeWidget* lbStrophen = nullptr;
    QWidget* cvShow = nullptr;
    NoteField* stHinweis = nullptr;
    QTimer* tiAktuaPreview = nullptr;
    QStackedWidget* plOptionen = nullptr;
    QWidget* Canvas1 = nullptr;
    ZRToolbar* Toolbar = nullptr;
    cButtonCanvas* bbRareNext = nullptr;
    cButtonCanvas* bbRareLast = nullptr;
    cButtonCanvas* bbSiLast = nullptr;
    cButtonCanvas* bbSiNext = nullptr;
    SongOptionsPane* ccLiedOpt = nullptr;
    QTimer* tiMoviePos = nullptr;
    // The movie page.
    QToolButton* bbMovieStart = nullptr;
    QToolButton* bbMovieBack = nullptr;
    QToolButton* bbMoviePlay = nullptr;
    QToolButton* bbMoviePause = nullptr;
    QToolButton* bbMovieVor = nullptr;
    QToolButton* bbMovieEnd = nullptr;
    QSlider* slMovieVolume = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* stMoviePos = nullptr;
    QComboBox* pmPreviewType = nullptr;
    QWidget* Canvas2 = nullptr;
    // The window's own picture and display for "Vorschaubild".
    ControlPreview preview;

    // PresentationControl
    void showWindow() override;
    void hideWindow() override;
    void closeWindow() override;
    QRect frameBounds() const override;
    QObject* dialogParent() override { return this; }
    void start(const cPresentationPtr& pres) override;
    void aktua() override;
    void smallaktua() override;
    void restartPreviewTimer() override;
    int selectedItemRow() const override;
    void selectItemRow(int row) override;
    void moveTo(const QPoint& topLeft) override;
    QSize previewCanvasSize() const override;
    void moviePlay(bool) override {}

    void objectUpdated(csAktuaNotifier* changed) override;
    // While the window is the active one: the presentation's answer to the key; else false.
    bool handleKeyDown(const QString& key);
    // Asks cvShow to repaint; the preview is drawn in its paint event.
    void showPreview();
    void editShowItemClick();

    // The lists' gestures, as the lists report them.
    void lbSiCellAction(int row);
    void lbSiDoubleClick();
    // The index the selected row of lbSi is to have when dropped at that viewport point.
    int lbSiDropPosition(const QPoint& at) const;
    // The selected row dropped so that it is to stand at `newPosition`; always taken.
    bool lbSiDragReorderRows(int newPosition);
    void lbStrophenCellAction(int row);
    void lbStrophenDoubleClick();
    // The item list's context menu for the selected row (each action's data is its tag), and
    // the chosen tag carried out.
    QMenu* lbSiContextMenu(QWidget* parent);
    void lbSiContextualMenuAction(int tag);

    void paintPreview(QPainter& p);

    // The toolbar's and the panel's handlers.
    void Toolbar_Open();
    void Toolbar_Action(ZRToolBarItem* item);
    void plOptionen_Change();
    void pmPreviewType_Change();

protected:
    std::shared_ptr<cPresentation> closingPresentation() const override { return cs; }
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    // A key event through handleKeyDown; true when the presentation took it.
    bool funnel(QKeyEvent* e);
    // Whether the key stays with that control and is not offered to the presentation.
    bool keepsKey(const QWidget* control, const QKeyEvent* e) const;
    // A navigation button's action: the step, then no control keeps the focus.
    void navigate(void (cPresentation::*move)(bool), bool backward);
    void clearFocusOfWindow();
    void setNote(const QString& text);

    // Only the position; the presentation places the window there when it starts.
    RememberedBounds bounds_;
    // True while a key already offered to the presentation goes through the controls.
    bool offering_ = false;
};
