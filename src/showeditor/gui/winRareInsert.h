#pragma once
// The song chooser "Lied einfügen": the library's songs, searched and filtered by books and
// categories, with a preview of the selected song, and the chosen song handed on. A new dialog
// for every use; it deletes itself when it closes. Three modes (`insertType`):
//
//   0 presentation mode, aktua(): a song inserted into the running presentation's show after
//     the chosen item, then the dialog closes. A child of the presentation's control window
//     (else its output window); the presentation closes it when it ends.
//   1 show mode, init(winSVorb): songs inserted into the show window's show, one after the
//     other; the dialog stays open ("Schließen"). Window-modal over the show window.
//   2 link mode, init(SongLinkTarget): the song becomes a link of the song editor ("Lied
//     auswählen", "Auswählen"), then the dialog closes; the editor gets its book filter back
//     whenever the dialog closes. A window of its own; the editor closes it when it closes.
//
// The caller is held guarded in every mode, so a dialog that outlives it never reaches it.
// Typing into the lists goes into the search field; the list is filtered 300 ms after the last
// change of the search text. In show and link mode every move and resize is remembered in the
// preferences (showLiedInsert_pos_*).

#include <QDialog>
#include <QPointer>
#include <memory>

#include "library/cRareNode.h"
#include "platform/Guarded.h"
#include "presentation/SongInsertion.h"
#include "shell/gui/RememberedBounds.h"
#include "showeditor/SongChooserTable.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class SongChooserPreviewCanvas;
class SongLinkTarget;
class cPresentation;
class cShow;
class myBuchListBox;
class myKategorienListBox;
class winSVorb;

class winRareInsert : public QDialog {
    Q_OBJECT
public:
    // The controls, every timer off, "Hinzufügen" disabled; the song table built. Not shown.
    explicit winRareInsert(QWidget* parent = nullptr);
    ~winRareInsert() override;

    // --- Opening in each mode: a new dialog, set up and shown.
    static winRareInsert* openForShow(winSVorb* window);
    static winRareInsert* openForPresentation(cPresentation& presentation, qint32 row,
                                              QWidget* parent);
    static winRareInsert* openForLink(SongLinkTarget& editor);
    // Closes every dialog open for the editor.
    static void closeForLink(SongLinkTarget& editor);

    // --- Entry methods.
    // Show mode; the insertion point after the window's selected item, or at the end.
    void init(winSVorb* window);
    // Presentation mode; `pos` is the row of the insertion points to select.
    void aktua(const std::shared_ptr<SongInsertPresentation>& presentation, qint32 pos, bool);
    // Link mode.
    void init(SongLinkTarget& editor);
    // Hides the insertion points and widens the song list over their place.
    void enterNonShowMode();

    void fillList();
    // Refills the song list for the search text, "Volltextsuche" and the filter lists, and
    // selects its first row.
    void aktuaLBF();
    // Hands on the song of that file name as the mode wants; failures are shown in a message.
    void insertFolie(const QString& fileName);
    // Rebuilds the insertion points and selects row `position` (see SongInsertion::insertList).
    void aktuaSIListe(qint32 position);
    void paintPreview(bool quick);

    // --- Events.
    // Up (30) and Down (31) without modifiers step through the song list; true when taken.
    bool efSuche_KeyDown(int code, Qt::KeyboardModifiers modifiers);
    void efSuche_TextChange();
    void lbFolien_Change();
    void lbFolien_DoubleClick();
    void lbsi_Change();
    void pbOK_Action();
    void pbCancel_Action();
    void chkVolltext_Action();
    void tiSuch_Action();
    void tiButton_Action();
    void tiDoubleClick_Action();
    void tiPreview_Action();
    // A key that reached the window while the search field has no focus: characters (32 to
    // 126), Backspace and Delete edit the search text; true when taken.
    bool KeyDown(int code, Qt::KeyboardModifiers modifiers);

    // --- State.
    SongChooserTable sList;
    std::weak_ptr<SongInsertPresentation> cs;
    QPointer<winSVorb> wshow;
    Guarded<SongLinkTarget> wRareEdit;
    qint32 insertType = 0;
    QString sel;
    bool initialized = false;
    std::shared_ptr<cShow> sd;
    cRareNodePtr selKN;
    // Kept for the modes' rules; every window has its own menu bar here.
    bool MenuBarVisible = false;

    // --- Controls.
    QLineEdit* efSuche = nullptr;
    QTreeWidget* lbFolien = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QTreeWidget* lbsi = nullptr;
    QLabel* stShowInsert = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbCancel = nullptr;
    QCheckBox* chkVolltext = nullptr;
    QTimer* tiSuch = nullptr;
    myBuchListBox* lbBuecher = nullptr;
    myKategorienListBox* lbKategorien = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QTimer* tiButton = nullptr;
    QTimer* tiDoubleClick = nullptr;
    QTimer* tiPreview = nullptr;
    SongChooserPreviewCanvas* cvPreview = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void insertIntoPresentation(const cRareNodePtr& entry, SongInsertion::Markers& markers);
    void insertIntoShow(const cRareNodePtr& entry, SongInsertion::Markers& markers);
    void linkToEditor(const cRareNodePtr& entry, SongInsertion::Markers& markers);
    void songNotFound(const QString& fileName);
    int selectedSongRow() const;
    int selectedInsertRow() const;

    // Stored only: the dialog opens where its design puts it.
    RememberedBounds bounds_;
};
