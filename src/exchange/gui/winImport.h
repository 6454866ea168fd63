#pragma once
// "Dateien importieren": the wizard that works through the prepared import files of the
// library's folder "Import", one file after another. A floating tool window of seven pages:
//   0 start, 1 quit question, 2 all files done, 3 slides and lines of the file in hand with the
//   choice "Manuell" / "Automatik", 4 typing of the lines, 5 information after the first song
//   built, 6 work beside the song editor (slides to drag, status line, next file).
// A file leaves the inbox as soon as it was read (ImportInbox); its slides stay in `item` until
// the next file is read. Check marks live in `item`, not in the lists, so they survive
// collapsing a slide row. The wizard and the song editor it opened know each other: `editwin`
// here, the editor's `importer` there (ImportWizardHooks).
//
// One wizard at a time: instance() makes it when none is open. It is created hidden and shows
// itself 1.5 s after its creation unless its opener shows it first.

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "exchange/ImportWizardHooks.h"
#include "shell/WindowRules.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidgetItem;
class cFolie;
class lxPopUpMenu;
class myImportParser;
class myListbox;

class winImport : public QWidget, public KindedWindow, public ImportWizardHooks {
    Q_OBJECT
public:
    // The open wizard, or a new hidden one.
    static winImport* instance();
    static winImport* existing();
    ~winImport() override;

    WindowRules::WindowKind windowKind() const override { return WindowRules::WindowKind::Import; }

    // The import folder; nothing else happens until "Weiter" on page 0.
    void begin(const QString& folder);
    // Takes the next file of the queue (page 2 when none is left), reads it, fills the slide
    // lists and shows page 3; the file leaves the inbox in any case.
    void importnext();
    // An empty song editor beside the wizard ("Manuell").
    void newEditWin();

    // ImportWizardHooks
    void setNeueFolieEnabled(bool enabled) override;
    void setNextFileEnabled(bool enabled) override;
    void editWinClosed(QObject* editor) override;

    // Handlers, public so that tests reach them as the user would.
    void tishow_Action();
    void PushButton1_Action();
    void pbNextFile_Action();
    void pbNeueFolie_Action();
    void PushButton4_Action();
    void PushButton5_Action();
    void PushButton6_Action();
    void PushButton2_Action();
    void pbManuell_Action();
    void pbInfoWeiter_Action();
    void lbPre_ExpandRow(QTreeWidgetItem* row);
    void lbPre_CellAction(QTreeWidgetItem* row);
    // Acts on "+", "-", the arrows right and left and space; false lets the list handle the key.
    bool lbPre_KeyDown(int key, const QString& text);
    void lbPre_Change();
    void lbStrophen_ExpandRow(QTreeWidgetItem* row);
    void lbStrophen_Change();
    void pbAutomatik_Action();
    void lbType_Change();
    void pmType_Change();
    // A contextual click on an existing row arms tiCMType; the list then selects the row.
    void lbType_CellClick(int row, bool contextClick);
    void tiCMType_Action();
    void cmType_Action(const QString& caption);
    void pbType_Action();

    // Stores the check box of a row of lbPre into the parsed file and selects the row.
    void EnableText(QTreeWidgetItem* row);
    // Column 1 of every row of lbType from the code in column 2.
    void aktuaPre();
    // The text a selected or dragged row stands for: a line's text as read, or the slide text.
    QString rowText(const QTreeWidgetItem* row) const;

    // Row keys of lbPre and lbStrophen, in column 0: "1" for a line row; the slide number of a
    // slide row, or "slide#line" of a line row.
    static constexpr int kindRole = Qt::UserRole;
    static constexpr int keyRole = Qt::UserRole + 1;
    // The hidden columns of lbType.
    static constexpr int codeColumn = 2;
    static constexpr int sourceColumn = 3;
    static constexpr int pages = 7;

    // State.
    QString file;
    std::shared_ptr<myImportParser> item;
    QPointer<QObject> editwin;
    qint32 countFilesBegin = 0;
    qint32 countFile = 0;
    // Entry 0 is the file in hand, or the placeholder before the first one.
    QStringList files{QString()};
    std::shared_ptr<cFolie> folie;
    bool InfoShown = false;
    // The system beep; tests count it.
    std::function<void()> beep;

    // Controls.
    QTimer* tishow = nullptr;
    QStackedWidget* panel = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* pbNextFile = nullptr;
    QPushButton* pbNeueFolie = nullptr;
    QPushButton* PushButton4 = nullptr;
    QLabel* StaticText2 = nullptr;
    QPushButton* PushButton5 = nullptr;
    QPushButton* PushButton6 = nullptr;
    myListbox* lbStrophen = nullptr;
    QPlainTextEdit* eftext = nullptr;
    QLabel* StaticText3 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QLabel* stStatus = nullptr;
    QCheckBox* chkSeiteGleichStrophe = nullptr;
    QPushButton* pbAutomatik = nullptr;
    QPushButton* pbManuell = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    myListbox* lbType = nullptr;
    QPushButton* pbType = nullptr;
    QLabel* stTypeText = nullptr;
    lxPopUpMenu* pmType = nullptr;
    myListbox* lbPre = nullptr;
    QPlainTextEdit* efPre = nullptr;
    QLabel* StaticText6 = nullptr;
    QPushButton* pbInfoWeiter = nullptr;
    QLabel* StaticText7 = nullptr;
    QMenu* cmType = nullptr;
    QTimer* tiCMType = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    winImport();
    void buildControls();
    const myImportParser& parsed() const;
    void fillSlideLists();
    void addLineRows(QTreeWidgetItem* slideRow, bool checkBoxes);
    void placeBelow(QObject* editor, int gap);
    void setTypeCode(const QString& code);

    // While rows are built, a check box set by the program is no toggle of the user's.
    bool filling_ = false;
};
