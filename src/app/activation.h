#pragma once
// The start-up action checks: what the user should deal with after the start and whenever the
// program comes back to the front. Each finding becomes one row of the start-up action window
// (app/StartupActions.h); a check never adds a second row with the same action number.
// Nothing here reports errors or writes to disk, except that a missing import folder is made.

#include <QString>
#include <memory>

#include "platform/Seam.h"

class StartupActions;
class cRareNode;
using cRareNodePtr = std::shared_ptr<cRareNode>;

// What the checks use of the start-up action window. A seam (platform/Seam.h): the wiring
// installs one that creates the window on first use; the fallback shows nothing and keeps no
// rows.
class ActionWindowHost : public Seam<ActionWindowHost> {
public:
    virtual ~ActionWindowHost();
    // Brings a window on screen to the front; a new one stays out of view.
    virtual void Show() = 0;
    virtual StartupActions& actions() = 0;
    // Starts the 10 ms single shot that runs a lone row by itself.
    virtual void startTiStart() = 0;

    static ActionWindowHost& fallback();
};

namespace activation {

// True when a row has been offered since the flag was last reset.
extern bool showwin;

// All checks at the end of start-up, then activate.
void startup();
// On activation (with false) and from startup: the import check and the start of the window.
void activate(bool show);
// The old-song check: library entries whose file version is below 4 (songs still in the older
// binary file format). Also called after a rescan that added song files.
void XMLConvert();
void addRecord(const QString& caption, const QString& priority, const QString& action);
void writeabletest();
void showAppInfo();
void import();
void begin();

// Whether the folder exists and may be written to. A folder whose permission bits deny
// writing counts as protected even for a user whom the system would let write anyway.
bool folderWritable(const QString& path);
// The item "Import" in the library root; "" when there is no library root.
QString importFolder();
// Whether the folder holds a visible item whose name ends in ".chim" (any letter case).
bool hasImportFile(const QString& folder);

} // namespace activation
