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
#include <functional>
#include <memory>

class cRareNode;
using cRareNodePtr = std::shared_ptr<cRareNode>;

struct ActionRow {
    QString caption;
    QString priority;
    QString action;
};

// What the actions open in windows of their own. The gui installs them at start; until the
// book-entry conversion and the import wizard exist, running their rows reports through the
// error list.
struct StartupActionTargets {
    // A new information window with this text and markup.
    std::function<void(const QString& text, const QString& markup)> showInfo;
    // winBuchConvert.begin with the chain of old songs, then its Show.
    std::function<void(const QList<cRareNodePtr>& songs)> buchConvertBegin;
    // winImport, then winImport.begin with the import folder.
    std::function<void(const QString& folder)> importBegin;

    static StartupActionTargets& current();
    // Back to the defaults that report through the error list (tests).
    static void reset();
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
