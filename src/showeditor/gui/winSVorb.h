#pragma once
// The show preparation window: the editor of one show, from its opening to its closing. The
// toolbar runs along the top; below it the settings pane fills a strip of 262 pixels at the
// right edge, the item list the rest of the width; under the list stand the note field and
// the preview canvas, which keeps 4:3 and ends 13 pixels above the bottom edge
// (showeditor/ShowWindowLayout.h has the rule).
//
// Every way into a window is the same: create it, call exactly one of `neu`, `open()` or
// `open(file)`; `init` is set once one of them set the show up. A window that was never set
// up closes without a question and stores no geometry. The window deletes itself when it
// closes; its show goes with it.
//
// The saved flag is the show's `issaved`; `setSaved(value)` also sets the title bar's modified
// mark to its opposite.
//
// The class is written in files by area:
//   winSVorb.cpp           the controls, the title and the saved flag, the entry operations
//   winSVorb_Items.cpp     the show's items: the list, inserting, deleting, moving, editing
//   winSVorb_Toolbar.cpp   the toolbar and the insert commands
//   winSVorb_Pane.cpp      the note field, the preview, the settings pane's reports
//   winSVorb_Closing.cpp   saving and closing
//   winSVorb_Menu.cpp      the item list's context menu

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "display/DisplayHosts.h"
#include "display/cPrintShow.h"
#include "display/csObjectAktuaNotification.h"
#include "itemeditors/gui/EditPrefsHost.h"
#include "library/cRareNode.h"
#include "shell/MenuTarget.h"
#include "shell/WindowRules.h"
#include "shell/gui/RememberedBounds.h"
#include "show/ShowEditing.h"
#include "show/ShowWindows.h"
#include "slides/MoviePlayerID.h"

class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QLineEdit;
class QTimer;
class QTreeWidgetItem;
class ZRToolbar;
class ZRToolBarButton;
class ZRToolBarItem;
class cQtMoviePlayer;
class cSEditPrefs;
class cSIEditCanvas;
class cShow;
class myListbox;
class ShowPresentation;
class cShowItem;

class winSVorb : public QMainWindow,
                 public KindedWindow,
                 public MenuTarget,
                 public ToolbarHolder,
                 public ShowPreparationWindow,
                 public csObjectAktuaNotification,
                 public cMoviePlayerHost,
                 public EditPrefsHost,
                 public CloseQuestion {
    Q_OBJECT
public:
    // The window with its controls and an empty show titled "Neue Präsentation" (numbered
    // among the open show windows), placed at the remembered bounds when the preferences keep
    // window positions. Not yet set up, not yet shown.
    explicit winSVorb(QWidget* parent = nullptr);
    ~winSVorb() override;

    WindowRules::WindowKind windowKind() const override {
        return WindowRules::WindowKind::ShowPreparation;
    }

    // The open show windows, in no particular order (closing ones left out).
    static QList<winSVorb*> all();

    // --- Entry operations.
    // A new show: its template from the preferences or the template chooser; saved.
    void neu();
    // Asks for a show file and opens it; closes the window when nothing was opened.
    void open();
    // Reads the file into the show and sets the window up; closes the window when the file
    // cannot be read (the show has said why).
    void open(const QString& file);

    // --- ShowPreparationWindow
    QString Title() const override { return title_; }
    // The title as given, without numbering (saving under a file).
    void setTitle(const QString& title) override;
    QObject* sheetParent() override { return this; }
    void startOpenTimer() override;
    QObject* windowObject() override { return this; }
    // The window's show; QWidget's show() stays what it is for the window.
    std::shared_ptr<cShow> show() const override { return sd; }
    using QMainWindow::show;
    void bringToFront() override;
    void appendRare(const cRareNodePtr& node) override;
    bool startShow(qint32 index) override;
    void changedSomeRare(const QString& name) override;
    bool saved() const override;
    void setSaved(bool value) override;
    void aktuaListe(qint32 row) override;
    void returnFromShow() override;
    int screenIndex() const override;
    TemplateChooserPane* templatePane() override;

    // The window's title among the open show windows: `text` ("Neue Show" when empty), or
    // the first of "text [2]", "text [3]", ... that no show window (this one included)
    // carries, letter case aside.
    void setNumberedTitle(const QString& text);
    // Rewrites the name cells of the rows that have an item; the list is not rebuilt.
    void aktuaSINames();
    // A song inside the show was renamed, recoloured, ...: the list is rebuilt 300 ms after the
    // last notification.
    void objectUpdated(csAktuaNotifier* changed) override;
    // --- The show's items.
    // A new song item of the library song (its note as the item's note) at the end, or at
    // `index`. A song that cannot be read gives no item (the library reported it).
    void insertRare(const cRareNodePtr& node, qint32 index);
    void appendShowItem(const std::shared_ptr<cShowItem>& item);
    // Inserts at index (clamped into the show), selects the new row (or, without
    // `selectNew`, keeps the selected row), keeps a running presentation on its item and marks
    // the show unsaved.
    void insertShowItem(const std::shared_ptr<cShowItem>& item, qint32 index,
                        bool selectNew = true);
    // Removes the item of that row after the question; false when nothing could be removed
    // (confirm false, the row outside the list or the show). "Abbrechen" answers true.
    bool deleteRare(qint32 index, bool confirm);
    // Removes the items of the selected rows after the question, while the list has the focus.
    void deleteSelectedShowItems();
    // "Folie bearbeiten" for the selected item (ShowEditing::editShowItem).
    void editShowItemClick();
    // The song file name a drag from the main window's song list carries; "" for none.
    QString getDropObject(const QMimeData& item) const;

    // The list's handlers. The reorder moves the item of row `from` to index `to` (its index
    // after the move); false when nothing moved.
    bool lbShowItem_DragReorderRows(qint32 from, qint32 to);
    void lbShowItem_DropObject(const QMimeData& item);
    bool lbShowItem_KeyDown(int key);
    void lbShowItem_DoubleClick();

    // Loads the selected item (or, with none, the show's template) into the preview, the note
    // field and the settings pane, leaving the saved flag as it was. A failure is shown with
    // the step it happened in.
    void loadEdit();
    // Enables the controls that fit the selection: one item all three item buttons (the edit
    // button for songs and linked files only) and the note field, several rows only deleting.
    void enableEdit();
    void disableEdit();
    // Enables "Folie löschen" while it can act: rows selected in the focused item list.
    void refreshDeleteButton();
    bool itemListHoldsFocus() const;

    // --- The note field and the preview.
    // The field's text became the edited item's note; orange while it holds text. A change the
    // user typed marks the show unsaved.
    void efhinweis_TextChange(bool typed);
    // The show's template in its editor (one, raised again), or the edited item's own layout,
    // which it is given after the question.
    void cvPreview_DoubleClick();
    // The window hosting the preview's movie player: this one.
    cMoviePlayerHost* cvPreview_getEditWin() { return this; }

    // --- The settings pane's reports.
    // A value was written: unsaved; with `redraw`, a presentation showing the item (or any
    // item, with `allItems`) and the preview are drawn again; the names are rewritten.
    void editPrefs_valueChanged(bool redraw, bool objectOnly, bool allItems);
    void editPrefs_setDisplaySchritt(qint32 step);
    void editPrefs_aktuaVorlageReset();
    // The rare at `from` of the edited item is now at `to`: a presentation showing the item
    // stays on its rare.
    void editPrefs_siRFChanged(qint32 from, qint32 to);

    // cMoviePlayerHost
    MoviePlayerID* theMoviePlayer() override;
    QPoint cvPreviewOrigin() const override;

    // EditPrefsHost
    bool isShowPreparationWindow() const override { return true; }
    qint32 selectedItemRow() const override;
    std::optional<qint32> runningRareNr() const override;
    void playMovie() override;
    void stopMovie() override;

    // --- Menu commands.
    bool _AblageSichern_Action();
    bool _AblageSichernals_Action();
    bool _AblageAlsVorlagesichern_Action();
    // Opens a new "Präsentation drucken" dialog for this window.
    bool _AblageDrucken_Action();
    // Exactly one selected row: its copy is inserted after it, the row stays selected.
    bool _BearbeitenDuplizieren_Action();
    // Deletes the selected items while the list has the focus; otherwise not handled here.
    bool _EditClear_Action();
    void EnableMenuItems(QSet<QString>& enabled) const override;

    // F5 starts the presentation at the first item, Shift-F5 at the first selected row; while
    // the window presents, F5 brings the presentation forward. Never consumes the key.
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);

    // --- The item list's context menu, built anew each time it opens. Rows carry their tag
    // in the action's data; a linked song's row carries its file name in the data too.
    void lbShowItem_ConstructContextualMenu(QMenu& base);
    void lbShowItem_ContextualMenuAction(QAction* item);
    static int contextTag(const QAction* item);

    // ToolbarHolder
    bool hasToolbar() const override { return Toolbar != nullptr; }
    bool toolbarVisible() const override;
    void toggleToolbar() override;

    // --- Toolbar.
    // The nine items with their tags, the menu of "Objekt einfügen" and the bar's look.
    void Toolbar_Open();
    // Runs the command of the item's tag; an exception is reported as
    // "Fehler in winSVorb:toolbar:Action - <tag>".
    void Toolbar_Action(ZRToolBarItem* item);
    // The bar changed its height: the minimum height follows the list's top.
    void Toolbar_Resized();
    void tiTBHideItems_Action();

    // --- Inserting objects: each appends one new item, selected, and marks the show unsaved;
    // a cancelled chooser changes nothing.
    // A slide show of a folder; the next chooser opens in that folder.
    void insertPictFolder();
    // A text rare in the template's content area, then the text-rare dialog on it.
    void insertTextRare();
    // A linked file (a PowerPoint presentation opens in PowerPoint).
    void insertFileItem();
    void insertCountdown();
    // An empty rare over the template's own objects, then its layout editor.
    void insertEmptyRare();
    // "Einsteigen" is tbShowContinue, "Fortsetzen" tbShowRunning.
    std::shared_ptr<ZRToolBarButton> tbEdit, tbDelete, tbShowStart, tbShowContinue, tbShowRunning;

    // Starts a presentation the window holds, on the screen given (-1 lets the presentation
    // ask); `hideWindow` hides the window when the preferences want that. False when nothing
    // started.
    bool startPresentation(qint32 index, int screen, bool hideWindow);

    // The close request: true keeps the window open. The layout editors opened from the pane,
    // the running presentation's end and the unsaved changes are all asked before any of them
    // closes.
    bool CancelClose();
    // The layout editors: their answers write into the show, so they are asked before it.
    QList<QObject*> askedBefore() const override;
    // Hidden while its presentation runs, when the preferences want that.
    bool openWhileHidden() const override;

    // Prints the show's outline with the window's print options, on a printer set up from the
    // preferences' page setup, after the print dialog; nothing when the user cancels it.
    void drucken();

    // --- State.
    std::shared_ptr<cShow> sd;
    std::shared_ptr<ShowPresentation> cpres;
    bool isPresenting = false;
    qint32 editSi = -1;
    bool init = false;
    // What the printout includes; all off in a new window, kept while it is open.
    cPrintShow printPrefs;

    // --- Controls.
    myListbox* lbShowItem = nullptr;
    QLabel* stHinweis = nullptr;
    QLineEdit* efhinweis = nullptr;
    cSIEditCanvas* cvPreview = nullptr;
    cSEditPrefs* editPrefs = nullptr;
    cQtMoviePlayer* moviePlayer = nullptr;
    ZRToolbar* Toolbar = nullptr;
    QTimer* tiOpen = nullptr;
    QTimer* tiTBHideItems = nullptr;
    QTimer* ti_ObjectUpdated = nullptr;

    // The list's own events, as the user raises them.
    void lbShowItem_Change();

    // Applies the layout rule to the content's present size.
    void applyLayout();
    // The list's top: the toolbar's bottom edge.
    int listTop() const;

protected:
    // The running presentation's end, then the unsaved changes.
    bool askBeforeClose() override;
    void agreementWithdrawn() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void tiOpen_Action();
    void runToolbarCommand(int tag, ZRToolBarItem* item);
    void insertObject(const QString& row);
    // "Start" and "Einsteigen" shown (editing) or "Fortsetzen" (presenting).
    void showPresentingButtons(bool presenting);
    void storeGeometry(bool withSize);
    // Asks whether to save the unsaved changes and saves when told to; true keeps the window
    // open (cancelled, or the save failed).
    bool keepForChanges();
    // The show's item list as every command of the window changes it; needs `sd`.
    ShowEditing editing();

    QWidget* content_ = nullptr;
    QString title_;
    bool closing_ = false;
    // The list is being rebuilt: its selection signals are the rebuild's, not the user's.
    bool rebuilding_ = false;
    // A deletion is under way: the deferred list refresh waits until it is done.
    bool holdRefresh_ = false;
    RememberedBounds bounds_;
};
