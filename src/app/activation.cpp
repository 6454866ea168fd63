/*
 * Looks for things the user should deal with and turns each finding into a row of the action
 * window, reached only through ActionWindowHost::current(). startup resets showwin, runs the
 * write-protection, first-start and old-song checks and hands showwin on to activate; a later
 * activation runs only the import check. addRecord raises showwin, and begin starts the window
 * only while it is raised, so begin has to come after the checks.
 */
#include "app/activation.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

#include "app/StartupActions.h"
#include "library/LibraryFolders.h"
#include "library/cRareNode.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"

namespace {

class NoActionWindow final : public ActionWindowHost {
public:
    void Show() override {}
    StartupActions& actions() override {
        // Rows added through the fallback are gone at the next call, so isinlist finds none and
        // nothing piles up.
        rows_.clear();
        return rows_;
    }
    void startTiStart() override {}

private:
    StartupActions rows_;
};

} // namespace

ActionWindowHost::~ActionWindowHost() = default;

ActionWindowHost& ActionWindowHost::fallback() {
    static NoActionWindow none;
    return none;
}

namespace activation {

bool showwin = false;

void startup() {
    showwin = false;
    writeabletest();
    showAppInfo();
    XMLConvert();
    // activate overwrites showwin with its argument; passing false here would lose the rows that
    // the three checks above have just offered.
    activate(showwin);
}

void activate(bool show) {
    if (App().presenting)
        return;
    showwin = show;
    if (!App().importing)
        import();
    begin();
}

void addRecord(const QString& caption, const QString& priority, const QString& action) {
    // Set before the duplicate test, so a finding whose row is still listed starts the window too.
    showwin = true;
    ActionWindowHost& w = ActionWindowHost::current();
    w.Show();
    if (w.actions().isinlist(action))
        return;
    w.actions().append({caption, priority, action});
}

bool folderWritable(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isDir() || !info.isWritable())
        return false;
    // isWritable can say yes to root for a folder of mode 0555; the owner's missing write bit
    // still makes the result false.
    const QFile::Permissions perms = info.permissions();
    if (info.ownerId() == ::geteuid())
        return perms.testFlag(QFile::WriteOwner);
    return perms & (QFile::WriteGroup | QFile::WriteOther);
}

void writeabletest() {
    if (!folderWritable(App().foFolien))
        addRecord(QStringLiteral("WARNUNG: Schreibschutz!"), QStringLiteral("1"),
                  QStringLiteral("3"));
}

void showAppInfo() {
    if (!prefs::InfosAllgemeinShown)
        addRecord(QStringLiteral("Erste Informationen"), QStringLiteral("3"), QStringLiteral("2"));
}

void XMLConvert() {
    QList<cRareNodePtr> chain;
    for (const auto& entry : App().folien)
        if (entry.value && entry.value->fileversion() < 4)
            chain.append(entry.value);
    if (chain.isEmpty())
        return;
    addRecord(QStringLiteral("Alte Dateien konvertieren"), QStringLiteral("2"),
              QStringLiteral("4"));
    // Replaces the chain even when addRecord kept a row already listed, so that row works on the
    // songs found last.
    ActionWindowHost::current().actions().liste = chain;
}

bool hasImportFile(const QString& folder) {
    const QDir dir(folder);
    // Only names are compared, so a folder with the ending counts too; a missing folder lists
    // nothing and gives false.
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (name.endsWith(QLatin1String(".chim"), Qt::CaseInsensitive))
            return true;
    return false;
}

QString importFolder() {
    const QString root = Library::getLibraryRoot();
    return root.isEmpty() ? QString() : QDir(root).filePath(QStringLiteral("Import"));
}

void import() {
    const QString folder = importFolder();
    if (folder.isEmpty())
        return;
    if (!QFileInfo(folder).exists()) {
        // A folder that cannot be made simply holds nothing to import.
        QDir().mkpath(folder);
        return;
    }
    if (hasImportFile(folder))
        addRecord(QStringLiteral("Dateien importieren"), QStringLiteral("a"), QStringLiteral("5"));
}

void begin() {
    if (!showwin)
        return;
    ActionWindowHost& w = ActionWindowHost::current();
    w.actions().sortByPriority();
    w.startTiStart();
}

} // namespace activation
