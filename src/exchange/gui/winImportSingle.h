#pragma once
// "Lied Importieren": the text of one song, pasted or typed into the source field on the left,
// becomes a song in a song editor. The general page collects titles, song-book entries and
// the copyright; "Weiter" shows the strophes found in the text, "Fertig" hands everything to
// the song editor bound in `winedit`, or to a new one, and closes the window.
//
// The text engine (paragraphs, types, colours, strophes) is ImportSingleText; the window shows
// it and forwards the user's actions. Restyling the source text changes formats only, which
// never counts as a change of the text.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "exchange/ImportSingleText.h"
#include "library/BookEntryCaller.h"
#include "platform/Seam.h"
#include "shell/MenuTarget.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidgetItem;
class cButtonCanvas;
class myListbox;
class myPasteEditf;

// The title dialog, which belongs to the song editor's folder above this window; the wiring
// installs it. Each calling window gets its own dialog, a sheet of `window`: the call returns
// at once, and OK later calls `accepted` with the field's text, untrimmed.
class ImportTitleDialog : public Seam<ImportTitleDialog> {
public:
    struct Request {
        QString prompt;   // the label above the field
        QString title;    // the window title
        QString proposal; // the field's start, all of it selected
    };
    virtual ~ImportTitleDialog();
    virtual void open(QWidget* window, const Request& request,
                      std::function<void(const QString&)> accepted) = 0;
    // Opens nothing.
    static ImportTitleDialog& fallback();
};

class winImportSingle : public QWidget, public MenuTarget, public BookEntryCaller {
    Q_OBJECT
public:
    // Clipboard texts above this size are not inserted.
    static constexpr qsizetype maxClipboardText = 1024 * 1024;
    static const QString infoText;

    explicit winImportSingle(QWidget* parent = nullptr);
    ~winImportSingle() override;

    // The song editor that receives the song; none: "Fertig" starts a new one.
    QPointer<QObject> winedit;
    ImportSingleText engine;

    void getClipText();
    void getPPTText(const QString& text);

    // Handlers, public so that tests reach them as the user would.
    void efSource_TextChange();
    void efSource_SelChange();
    void plContent_Change();
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void bbCopyrightGet_action();
    void pbIgnore_action();
    void lbStrophen_Change();
    void _BearbeitenAllesAuswaehlen_Action();
    void EnableMenuItems(QSet<QString>& enabled) const override;

    // Titles and song-book entries of the general page.
    void bbTitleGet_action();
    void bbTitelAdd_action();
    void lbTitel_DropObject(const QString& text);
    void lbTitel_DoubleClick();
    void bbTitelRem_action();
    bool lbTitel_KeyDown(int key);
    void lbTitel_Change();
    void bbBuchGet_action();
    void bbBuchAdd_action();
    void lbBuch_DropObject(const QString& text);
    void lbBuch_DoubleClick();
    void bbBuchRemove_action();
    bool lbBuch_KeyDown(int key);
    void lbBuch_Change();
    // What the title dialog's OK writes: a new last row, or row `row` replaced.
    void titleAccepted(const QString& text, bool neu, int row);

    // BookEntryCaller
    Kind bookEntryCallerKind() const override { return Kind::ImportSingle; }
    int lbBuchRowCount() const override;
    QString lbBuchCell(int row, int column) const override;
    void lbBuchSetRow(int row, const QString& book, const QString& number) override;
    void lbBuchAppendRow(const QString& book, const QString& number) override;

    // Controls.
    myPasteEditf* efSource = nullptr;
    QStackedWidget* plContent = nullptr;
    myListbox* lbTitel = nullptr;
    cButtonCanvas* bbTitleGet = nullptr;
    cButtonCanvas* bbTitelRem = nullptr;
    cButtonCanvas* bbTitelAdd = nullptr;
    myListbox* lbBuch = nullptr;
    cButtonCanvas* bbBuchGet = nullptr;
    cButtonCanvas* bbBuchRemove = nullptr;
    cButtonCanvas* bbBuchAdd = nullptr;
    myPasteEditf* efCopyright = nullptr;
    cButtonCanvas* bbCopyrightGet = nullptr;
    QPushButton* PushButton1 = nullptr;
    myListbox* lbStrophen = nullptr;
    QLabel* stStropheInfo = nullptr;
    QPushButton* pbIgnore = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;

private:
    void buildControls(QWidget* content);
    void insertText(const QString& text);
    // Runs an engine step that rewrites or restyles the source, with the field's selection
    // kept at its offsets and the field's change notice ignored meanwhile.
    template <typename Step> void onSource(Step step);
    void showStropheRows();
    void setIgnoreButton();
    // The selected source text, else the text of the paragraph at the caret, whose song-text
    // type then becomes `mark`.
    QString takeFromSource(qint32 mark);
    void restyle();
    void openTitleDialog(const QString& prompt, const QString& title, const QString& proposal,
                         bool neu, int row);
    void openBookDialog(const QString* proposal);
    bool askRemoval(const QString& question, bool fromKey, bool withinWindow);
    void removeBookEntry();

    QString lastText_;
    bool restyling_ = false;
};
