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
// Keys: the window, lbSi and stHinweis hand every key to handleKeyDown before their own
// handling (Tab and Shift-Tab before Qt's focus chain); it reaches the presentation only while
// the window is the active window. lbStrophen keeps every key to itself.
//
// The window holds its presentation `cs` from start until it closes; a close request asks the
// presentation to end (askClose(1)) and is refused while it may not.

#include <QTimer>
#include <QWidget>

#include "display/csObjectAktuaNotification.h"
#include "presentation/PresentationWindows.h"

class QFrame;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTreeWidget;

class winShowSteuerung final : public QWidget,
                               public PresentationControl,
                               public csObjectAktuaNotification {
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
    QLineEdit* stHinweis = nullptr;
    QTimer* tiAktuaPreview = nullptr;
    QStackedWidget* plOptionen = nullptr;
    QWidget* Canvas1 = nullptr;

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
    void moveTo(const QPoint& topLeft) override;
    QSize previewCanvasSize() const override;
    void moviePlay(bool) override {}

    void objectUpdated(csAktuaNotifier* changed) override;
    // While the window is the active one: the presentation's answer to the key; else false.
    bool handleKeyDown(const QString& key);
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

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    // A key event through handleKeyDown; true when the presentation took it.
    bool funnel(QKeyEvent* e);
    void selectItemRow(int row);
    void setNote(const QString& text);
};
