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

#include <QMainWindow>
#include <QPointer>

#include "library/MainWindowLayout.h"
#include "library/SongList.h"
#include "library/SongListHost.h"
#include "shell/MenuTarget.h"
#include "shell/WindowRules.h"
#include "widgets/toolbar/ZRToolBarItem.h"

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class QTreeWidget;
class ZRToolbar;
class cDragCanvas;
class myBuchListBox;
class myKategorienListBox;
class SongListView;

class MainWindow : public QMainWindow,
                   public KindedWindow,
                   public MenuTarget,
                   public ToolbarHolder,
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
    // A double click or Return on a song.
    void handleRarePressed(const QString& fileName);

    // The single selected row within the list, -1 for none.
    int selectedRow() const override;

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
    void askAndRemove(const QString& fileName);
    void clearInfo();
    void cvSep_MouseDrag(int x, int y);
    void efSuche_ContextMenu(const QPoint& at);
    void filterChanged();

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
    bool selecting_ = false;
};
