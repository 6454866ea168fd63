#pragma once
// The song editor: one window per song being edited, 600 x 496 pixels, a toolbar across the
// top and the tab panel `plFolie` with the pages "Lied" (titles, books, version, language,
// categories, copyright), "Einstellungen" (linked songs, note, key, CCLI number) and "Strophen"
// (strophe list, display order, strophe text and the live preview).
//
// Every way into an editor is the same: create a window, call exactly one entry operation
// (`newRare` or `openRare`), show it. The window owns its song (`rare`) and the preview's
// template and show item. The rules that need no window (the category and language rows, the
// link texts, the tab keys, the chooser's book filter) are in songeditor/SongEditorRules.h.
//
// The controls edit a working copy: an edit marks the song unsaved (`Saved(false)`), and the
// song receives the values only when the controls are taken over before saving or exporting.
// Controls sit at their positions in the window; those of a tab page are shown only while
// their page is.
//
// The class is written in files by area:
//   winRareEdit.cpp            the controls, the preview, the entry operations, shared helpers
//   winRareEdit_Lists.cpp      language popup, categories, book list, linked songs, tab change
//   winRareEdit_Events.cpp     the events of the window and its controls
//   winRareEdit_Strophes.cpp   the strophe list and editor, filling the editor from an import
//   winRareEdit_Order.cpp      the display order, merging strophes
//   winRareEdit_Saving.cpp     taking the controls over, saving, the menus, the toolbar
//   winRareEdit_Titles.cpp     titles, book entries, the new-song sequence

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "library/BookEntryCaller.h"
#include "library/SongChooser.h"
#include "shell/MenuTarget.h"
#include "shell/WindowRules.h"
#include "shell/gui/RememberedBounds.h"
#include "songeditor/SongEditorLibraryHooks.h"
#include "songeditor/TitleCaller.h"

class QKeyEvent;
class QMoveEvent;
class QLabel;
class QLineEdit;
class QMimeData;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class ImportWizardHooks;
class ZRToolbar;
class ZRToolBarButtonWithMenu;
class cButtonCanvas;
class cFolie;
class cSIEditCanvas;
class cSLiedFolie;
class cShowItem;
class cStrophe;
class cSVorlage;
class lxPopUpMenu;
class myListbox;
class myPasteEditf;

class winRareEdit : public QMainWindow,
                    public KindedWindow,
                    public SongEditorLibraryHooks,
                    public BookEntryCaller,
                    public SongLinkTarget,
                    public MenuTarget,
                    public TitleCaller,
                    public CloseQuestion {
    Q_OBJECT
public:
    // The window with its controls, timers off, the preview objects built and `strEdStrophe`
    // -1; title "Untitled" until an entry operation sets it. Deleted when it closes.
    explicit winRareEdit(QWidget* parent = nullptr);
    ~winRareEdit() override;

    WindowRules::WindowKind windowKind() const override {
        return WindowRules::WindowKind::SongEditor;
    }

    // --- Entry operations (each catches its errors: "Fehler in winRareEdit:<operation>").
    // A new empty song with a new id, title "Neues Lied"; arms `newRareTim`.
    void newRare(QWidget* main);
    // Opens the library song of that file name; closes the window, its `rare` empty, when the
    // song cannot be read.
    void openRare(QWidget* main, const QString& name);
    // Fills every control from `rare`, which the caller has set; registers the window under
    // the song's file name; saved unless the song has no id or came from the old binary file.
    void openRare(QWidget* main);

    // --- Saving. Each returns true when the song was NOT saved (a question answered
    // "Abbrechen", the name dialog left without a name, a failed write, an error).
    // Takes every control but the strophe editor into the song.
    void uebernehmen();
    // Order warnings, the song's save (the name dialog for a new song), the saved mark, the
    // open-editor entry of a new file, the back links, the library rescan.
    bool save();
    // save, then the library's announcement of the saved song (SongChanges: a copy of it takes
    // the library entry's place, the song list and the shows follow), and the title.
    bool sichern();
    // sichern; with `closing` false the window then closes, but only when the song was saved.
    bool schliessenUndSichern(bool closing);
    void _AblageSichern_Action();
    void _BearbeitenAllesAuswaehlen_Action();
    void EnableMenuItems(QSet<QString>& enabled) const override;
    // The toolbar: "Speichern" (tag 1) and "Importieren" (tag 20) with its two rows.
    void ZRToolbar1_Open();
    void ZRToolbar1_Action(class ZRToolBarItem* item);

    // --- Saved mark.
    bool saved() const { return issaved; }
    // Also the window's modified mark (shown while b is false).
    void Saved(bool b) override;

    // --- Operations the editor's parts share.
    void showPreview();
    // The file name a dragged song carries; "" when the data carries none.
    QString getDropObj(const QMimeData& item);
    // Page Down (12) and Page Up (11) switch the tab, wrapping; true for those two keys.
    bool handleGlobalKeys(int keyCode);
    // SongLinkTarget
    void restoreBuechernachVerknRareSel() override;
    void addChosenLink(const QString& displayText, const QString& fileName) override;
    // Fills `lbStr` from the song's strophes (in `sortnr` order; an empty key becomes the
    // index) and gives the preview the order "every strophe once".
    void aktuaStr();
    // Column 1 of `lbRf`: the key of the strophe its column 0 names, "?!?" past the last one.
    void aktuaRF();

    // --- Strophe editor. One strophe at a time is open in `efKey` and `efStrophe`
    // (`strEdStrophe`, `strEd`); its text goes into the song as it is typed, its key when it is
    // stored (`saveStrEd`), which happens before the open strophe is left, the song is saved or
    // exported, or the window closes.
    void saveStrEd();
    // Opens the strophe of the one selected row; the saved mark stays as it was.
    void loadStrEd();
    void enableStrEd();
    void disableStrEd();
    // The index (as text) of the first strophe with that key, letter case ignored; "".
    QString getIDfromKey(const QString& key) const;
    // Adds a strophe after the last row, opens it and focuses its text. An empty or taken key
    // is replaced by the automatic key.
    void appendStrophe(const QString& text, const QString& key);
    void appendStrophe();
    // Appends strophes (text, wanted key) as appendStrophe one after another would, with one
    // rebuild of the list and the last one opened: an import of thousands stays linear.
    void appendStrophen(const QList<std::pair<QString, QString>>& strophes);
    // Appends rows to the display order, each naming a strophe by its index as text (as the
    // order's rows do), with one update of the keys shown beside them.
    void appendOrderRows(const QStringList& rows);

    // --- Filling the editor from an import. The importer sets `importtitle` (and `importer`)
    // first. A finished song: it gets a new id, its strophes the import's style; with
    // `dropNoBookRow` a lone "** Kein Buch **" row goes, so the title timer asks for a book.
    void importRare(QWidget* main, std::shared_ptr<cFolie> song, bool dropNoBookRow);
    // A new empty song that the paste wizard fills through the controls and appendStrophe, then
    // finishes with importSingleFine (preview, order keys, title timer).
    void importSingleStart(QWidget* main);
    void importSingleFine();

    // SongEditorLibraryHooks
    void spracheaktua(const QString& name) override;
    QString rareSprache() const override;
    void lbKategorienAktua(bool force) override;

    // BookEntryCaller
    Kind bookEntryCallerKind() const override { return Kind::SongEditor; }
    int lbBuchRowCount() const override;
    QString lbBuchCell(int row, int column) const override;
    void lbBuchSetRow(int row, const QString& book, const QString& number) override;
    void lbBuchAppendRow(const QString& book, const QString& number) override;
    void startTiStart() override;

    // TitleCaller
    void titleAccepted(const QString& text, bool neu, int row, bool neueFolie) override;
    // In the new-song sequence the editor closes without a question, unless its song holds
    // strophe text already (an import's): then it stays open, unsaved.
    void titleCancelled(bool neueFolie) override;

    // The file name under which the window is entered among the open editors ("" for none).
    QString registeredName() const { return registeredName_; }

    // --- State.
    std::shared_ptr<cFolie> rare;
    QPointer<QWidget> mwin;
    qint32 strEdStrophe = -1;
    std::shared_ptr<cStrophe> strEd;
    bool issaved = false;
    bool addedStr = false;
    bool loadingStrEd = false;
    bool firstUpdateRunAfterLoad = false;
    ImportWizardHooks* importer = nullptr;
    QStringList wVerknRareBuecher;
    QString importtitle;
    ZRToolBarButtonWithMenu* tbImport = nullptr;
    std::shared_ptr<cSVorlage> sPreviewVorlage;
    std::shared_ptr<cShowItem> sPreviewSI;

    // --- Controls.
    ZRToolbar* ZRToolbar1 = nullptr;
    QTabWidget* plFolie = nullptr;
    QLineEdit* helpfield = nullptr;
    myListbox* lbTitel = nullptr;
    cButtonCanvas* bbTitelRem = nullptr;
    cButtonCanvas* bbTitelAdd = nullptr;
    myListbox* lbBuch = nullptr;
    cButtonCanvas* bbBuchRemove = nullptr;
    cButtonCanvas* bbBuchAdd = nullptr;
    myPasteEditf* efVersion = nullptr;
    lxPopUpMenu* pmSprache = nullptr;
    myListbox* lbKategorien = nullptr;
    QWidget* pbKategorie = nullptr;
    cButtonCanvas* bbCPSignInsert = nullptr;
    myPasteEditf* efCopyright = nullptr;
    myListbox* lbVerkn = nullptr;
    cButtonCanvas* bbVerknRem = nullptr;
    cButtonCanvas* bbVerknAdd = nullptr;
    myPasteEditf* efNotiz = nullptr;
    myPasteEditf* efTonart = nullptr;
    myPasteEditf* efCCLI = nullptr;
    myListbox* lbStr = nullptr;
    cButtonCanvas* bbStrRem = nullptr;
    cButtonCanvas* bbStrAdd = nullptr;
    cButtonCanvas* bbRfAdd = nullptr;
    cButtonCanvas* cvRfMultiAdd = nullptr;
    myListbox* lbRf = nullptr;
    cButtonCanvas* bbRfRem = nullptr;
    QLineEdit* efKey = nullptr;
    myPasteEditf* efStrophe = nullptr;
    cSIEditCanvas* cvShow = nullptr;

    // Timers; their actions belong to the new-song flow, the first-use information and the
    // strophe editor, and are connected there.
    QTimer* newRareTim = nullptr;
    QTimer* tiStart = nullptr;
    QTimer* preTimer = nullptr;

    // --- Handlers (public so that the dialogs and the tests reach them as the user would).
    void plFolie_Change();
    void pmSprache_Change();
    void bbCPSignInsert_action();
    void pbKategorie_Action();
    void lbVerkn_DropObject(const QMimeData& item);
    void lbVerkn_Change();
    void bbVerknAdd_action();
    void bbVerknRem_action();
    void lbStr_Change();
    // The start of a row drag; false stops it.
    bool lbStr_DragRow(int row);
    // The selected row was dropped on row newPosition: the strophes are renumbered in the new
    // row order and the list sorted again; no row is moved by the list itself.
    void lbStr_DragReorderRows(int newPosition);
    void lbStr_DropObject(const QMimeData& item);
    void lbStr_KeyDown(int keyCode);
    void bbStrRem_action();
    void efStrophe_TextChange();
    void preTimer_Action();
    // The display order: rows hold strophe indexes; new rows always go to the end.
    void bbRfAdd_action();
    void lbRf_DropObject(const QMimeData& item);
    void lbRf_KeyDown(int keyCode);
    void bbRfRem_action();
    void lbRf_Change();
    // Builds the order from the keys of the strophe list; with Alt held it is appended.
    void cvRfMultiAdd_action();
    void cvRfMultiAdd_action(bool append);
    // Joins the selected strophes into the topmost selected one (focus in the strophe list).
    void _BearbeitenZusammenfassen_Action();
    // Titles and book entries.
    void bbTitelAdd_action();
    void bbTitelRem_action();
    void lbTitel_DoubleClick();
    void lbTitel_DropObject(const QMimeData& item);
    void lbTitel_Change();
    void lbTitel_KeyDown(int keyCode);
    void bbBuchAdd_action();
    void bbBuchRemove_action();
    void lbBuch_DoubleClick();
    void lbBuch_DropObject(const QMimeData& item);
    void lbBuch_Change();
    void lbBuch_KeyDown(int keyCode);
    // The new-song sequence: a first title, a first book entry, the first-use information.
    void newRareTim_Action();
    void tiStart_Action();

protected:
    // The question about the unsaved changes, asked before anything closes.
    bool askBeforeClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keys that no control took: the page keys switch the tab.
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Asks whether to save the unsaved changes and saves when told to; false keeps the window
    // open (cancelled, or the save failed).
    bool mayCloseAfterAsking();
    void buildControls();
    void buildPreview();
    void setPage(QWidget* control, int page);
    void showPageControls();
    void setTitle(const QString& title);
    void bindPreview();
    std::shared_ptr<cSLiedFolie> previewRare() const;
    void appendLinkRow(const QString& text, const QString& fileName, const QString& mark);
    bool lbVerkn_KeyDown(int keyCode);
    void passOn(QObject* control, QEvent* event);
    // Stores the open strophe and closes it.
    void closeStrEd();
    // The rows of `lbRf` after strophe `index` left the song.
    void removeFromOrder(int index);
    // Asks, then removes the strophe of the one selected row (icon of the question).
    void removeSelectedStrophe(int icon);
    void appendOrderRow(int index);
    void openTitleDialog(const QString& prompt, const QString& title, const QString& proposal,
                         bool neu, int row, bool neueFolie);
    // A new book-entry dialog over the editor: it edits a lone placeholder row, else it adds.
    class winBucheintrag* openBookDialog(bool neueFolie);
    bool askRemoval(const QString& question, int icon, bool withinWindow);
    void removeBookRow(int row);
    // Text drops and moves within the list for the titles and book lists.
    bool listDropFilter(myListbox* list, QEvent* event);
    void removeSelectedOrderRow();

    class StropheList;
    // Asks the back-link question for every newly linked song that does not link here yet.
    void offerBackLinks();
    // False when the user stopped the save at an order warning.
    bool orderWarningsPassed();
    void bindMenus();
    void placeWindow();
    // "Importieren", "Aus der Zwischenablage": a song without text is filled by a new import
    // window; otherwise the user chooses between a new song and this one.
    void openPasteImport();

    QList<std::pair<QWidget*, int>> pageControls_;
    bool rebuildingSprache_ = false;
    // A key handled by the editor is being delivered to its control as well.
    bool forwardingKey_ = false;
    QString registeredName_;
    // Only the position: the editor keeps its designed size.
    RememberedBounds bounds_;
};
