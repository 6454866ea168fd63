#pragma once
// The rows of the start-up action window and what running one does. A row is a caption, a
// priority and an action number:
//   "WARNUNG: Schreibschutz!"   "1"  "3"   the songs folder cannot be written
//   "Alte Dateien konvertieren" "2"  "4"   songs in the older file format (chain in `liste`)
//   "Erste Informationen"       "3"  "2"   first start: the welcome text
//   "Dateien importieren"       "a"  "5"   prepared import files wait in "Import"
// Rows are told apart by action number only; the priority orders them and picks their colour.
// The window shows this model and forwards the user's choice to doAction.

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/Seam.h"

class cRareNode;
using cRareNodePtr = std::shared_ptr<cRareNode>;

struct ActionRow {
    QString caption;
    QString priority;
    QString action;
};

// What the actions open in windows of their own. A seam (platform/Seam.h); the fallback reports
// through the error list that the window is not there, as the wiring does for the import
// wizard until it exists.
class StartupActionTargets : public Seam<StartupActionTargets> {
public:
    virtual ~StartupActionTargets();
    // A new information window with this text and markup.
    virtual void showInfo(const QString& text, const QString& markup) = 0;
    // winBuchConvert.begin with the chain of old songs, then its Show.
    virtual void buchConvertBegin(const QList<cRareNodePtr>& songs) = 0;
    // winImport, then winImport.begin with the import folder.
    virtual void importBegin(const QString& folder) = 0;

    static StartupActionTargets& fallback();
    // The fallback's report for one of the three.
    static void reportMissing(const QString& window, const QString& operation);
};

class StartupActions : public QObject {
    Q_OBJECT
public:
    explicit StartupActions(QObject* parent = nullptr);

    const QList<ActionRow>& rows() const { return rows_; }
    qsizetype count() const { return rows_.size(); }

    // Is a row with this action number listed (letter case ignored).
    bool isinlist(const QString& action) const;
    void append(const ActionRow& row);
    // Ascending by priority text ("1" < "2" < "3" < "a"); rows of one priority keep their order.
    void sortByPriority();
    void removeAt(qsizetype index);
    void clear();

    // The chain of old songs of the last old-song check, in library order.
    QList<cRareNodePtr> liste;

    // Runs the row at `index` (nothing when it is out of range) and removes it, also when its
    // action number names no action.
    void doAction(qsizetype index);
    // The action of one action number; an unknown number does nothing.
    void runAction(const QString& action);

    // The row's background: red "1", yellow "2", "3" blue-grey while selected else white,
    // green "a"; white for anything else.
    static QColor background(const QString& priority, bool selected);
    // The explanation page for an action number: its numeric value (0 for none).
    static int pageFor(const QString& action);
    // The explanation texts of the pages 0, 2, 3, 4 and 5; "" for other pages.
    static QString explanation(int page);
    // Pixel size of a page's explanation text.
    static int explanationSize(int page);

signals:
    void changed();

private:
    QList<ActionRow> rows_;
};
