#pragma once
// The main window "Lieder": the song library browser. Book and category filters at the top,
// the separator the user drags to share the height with the song list below it, the search
// row, and the information area about the selected song at the bottom, which the triangle
// shows and hides. The song list's rows and their rebuild are the core's SongList; where the
// controls stand is MainWindowLayout; which keys go into the search field is
// routeKeyIntoSearch. The window only connects them to its controls.
//
// One instance at a time, made by main(). Closing it stores its geometry, separator, toolbar
// mode and information-area state in the preferences; it hides it while another program
// window is open, and quits when it is the last visible one.
//
// The class is written in files by area:
//   MainWindow.cpp            the controls, their layout, the filters, search and song list
//   MainWindow_Commands.cpp   the toolbar and the context menus
//   MainWindow_Links.cpp      the linked songs and the song list's host

#include <QMainWindow>
#include <QPointer>

#include "exchange/SongListExport.h"
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/SongList.h"
#include "mainwindow/SongListHost.h"
#include "shell/MenuTarget.h"
#include "shell/WindowRules.h"
#include "shell/gui/RememberedBounds.h"
#include "widgets/toolbar/ZRToolBarItem.h"

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class QTreeView;
class QTreeWidget;
class ZRToolbar;
class cDragCanvas;
class myBuchListBox;
class myCM;
class myKategorienListBox;
class SongListView;

class MainWindow : public QMainWindow,
                   public KindedWindow,
                   public MenuTarget,
                   public ToolbarHolder,
                   public SongListRowSource,
                   private SongListHost {
    Q_OBJECT
public:
    WindowRules::WindowKind windowKind() const override { return WindowRules::WindowKind::Main; }

    // The open main window, or a new one.
    static MainWindow* main();
    // The open main window, nullptr when none was made and from the start of its destruction
    // (the events a window sends while it is taken apart must not reach it as a main window).
    static MainWindow* existing();
    ~MainWindow() override;

    // The song list's rows and flags: set songList().sthchanged before aktuaFoils().
    SongList& songList() { return list_; }
    void aktuaFoils() { list_.aktuaFoils(); }
    // Starts tiRefresh once: 300 ms later the song list is rebuilt.
    void startRefresh();

    // Shows (true) or hides the information area: the window grows or shrinks by 110 px.
    void aktuaInfo(bool shown);
    // Fills the information area for the selected row; its callers empty it first.
    void getRareInfo();
    // A double click or Return on a song: the editor or a show, as the preferences say.
    void handleRarePressed(const QString& fileName);

    // Asks whether to delete the song file and removes it from the library on "Löschen".
    void askAndRemove(const QString& fileName);

    // The single selected row within the list, -1 for none.
    int selectedRow() const override;

    // SongListRowSource: the song list's rows as the list shows them.
    int rowCount() const override;
    SongListExportRow exportRow(int row) const override;

    // MenuTarget
    void EnableMenuItems(QSet<QString>& enabled) const override;
    // ToolbarHolder
    bool hasToolbar() const override { return true; }
    bool toolbarVisible() const override;
    void toggleToolbar() override;

    // The controls, by their names, for the toolbar and the tests.
    ZRToolbar* Toolbar = nullptr;
    SongListView* lbFolien = nullptr;
    QLineEdit* efSuche = nullptr;
    myBuchListBox* lbBuecher = nullptr;
    myKategorienListBox* lbKategorien = nullptr;
    cDragCanvas* cvSep = nullptr;
    QTreeWidget* lbTitel = nullptr;
    QTreeWidget* lbVerknFolien = nullptr;
    QTreeWidget* lbBuch = nullptr;
    QToolButton* dtInfo = nullptr;
    QLabel* stInfo = nullptr;
    QLabel* stSuche = nullptr;
    QLabel* stTFilename = nullptr;
    QLabel* stFilename = nullptr;
    QLabel* stCountRare = nullptr;
    QLabel* cvAttention = nullptr;
    QTimer* tiSuch = nullptr;
    QTimer* tiRefresh = nullptr;
    QTimer* tiAutoWrite = nullptr;
    // The toolbar buttons "Löschen", "Bearbeiten", "Anzeigen"; empty until the toolbar's
    // items are made.
    ZRToolBarItemPtr tbDelete, tbEdit, tbRarePresent;
    // The context menus of the song list (also the titles list's), the linked songs and the
    // song books. A contextual click fills one, keeps the list's row number in its stringval
    // and starts its timer, which opens it 1 ms later at the click.
    myCM* cmFolien = nullptr;
    myCM* cmverknFolien = nullptr;
    myCM* cmBuch = nullptr;
    QTimer* tiCMFolien = nullptr;
    QTimer* tiCMVerknFolien = nullptr;
    QTimer* tiCMBuch = nullptr;
    // True while the linked-songs list has the keyboard focus: "Anzeigen" presents its song.
    bool lbverknhasFocus = false;

    // The toolbar's click on an item, by its tag.
    void Toolbar_Action(ZRToolBarItem* item);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow();
    void createControls();
    void open();

    MainWindowLayout readLayout() const;
    void applyLayout(const MainWindowLayout& layout);
    void relayout(QSize to);
    void hideKeyColumns();
    void sizeColumns();
    void setMinimumContentHeight(int height);

    void lbFolien_Change();
    bool lbFolien_KeyDown(int code);
    void lbFolien_DragRow(int row);
    void clearInfo();
    void cvSep_MouseDrag(int x, int y);
    void efSuche_ContextMenu(const QPoint& at);
    void filterChanged();

    void Toolbar_Open();
    void presentSelected();
    void newShowWindow(bool openFile);
    void lbFolien_CellClick(int row);
    void lbTitel_CellClick();
    void lbVerknFolien_CellClick(int row);
    void lbBuch_CellClick(int row);
    void fillSongMenu(myCM& menu, const QString& handler, const QString& fileName, bool withDelete);
    void contextClick(QTreeView& list, QPoint at, bool keyboard);
    // The row of a list under a contextual click, or its current row for the menu key.
    int contextRow(QTreeView& list, QPoint at, bool keyboard) const;
    void lbVerknFolien_Change();
    void lbVerknFolien_GotFocus();
    void lbVerknFolien_LostFocus();
    void lbVerknFolien_DoubleClick();
    bool lbVerknFolien_KeyDown(int code);
    // The text of the one selected row of a list, empty without exactly one.
    static QString selectedText(const QTreeWidget& list);

    // SongListHost
    void buecherAktua() override;
    void kategorienAktua() override;
    bool buecherAuswahl() const override;
    bool kategorienAuswahl() const override;
    bool folieinbuch(const cRareNode& entry) const override;
    bool folieinkategorie(const cRareNode& entry) const override;
    QString searchText() const override;
    void selectRow(int row) override;
    void setCountText(const QString& text) override;

    QWidget* host_ = nullptr;
    SongList list_;
    QSize laidOut_;
    QPoint menuAt_;
    bool selecting_ = false;
    RememberedBounds bounds_;
};
