/*
 * Owns the one state object and adds names to its dictionaries. Each append method first offers
 * itself to ModelChanges::deferred and returns unchanged when that takes the call. The deferred
 * lambda captures only values and goes through App() again, so it reaches the current object even
 * after a reset().
 */
#include "shell/AppState.h"

#include "shell/Constant.h"
#include "shell/LibraryNames.h"
#include "shell/ModelChanges.h"

namespace {
std::unique_ptr<AppState>& instance() {
    static std::unique_ptr<AppState> state;
    return state;
}
} // namespace

AppState::AppState() {
    for (int code = 0; code <= 6; ++code)
        sprachen.insert(Constant::gibSprache(code), code);
}

AppState& App() {
    auto& s = instance();
    if (!s)
        s = std::make_unique<AppState>();
    return *s;
}

void AppState::reset() {
    instance() = std::make_unique<AppState>();
}

cRareNodePtr AppState::gibFolie(const QString& name) const {
    return folien.value(name);
}

void AppState::buchappend(const QString& name) {
    if (ModelChanges::deferred([name] { App().buchappend(name); }))
        return;
    if (name.isEmpty() || buecher.hasKey(name))
        return;
    buecher.insert(name, name);
    buecheraktua = true;
    emit LibraryNames::instance().booksAdded();
}

void AppState::kategorieappend(const QString& name, qint32 level) {
    if (ModelChanges::deferred([name, level] { App().kategorieappend(name, level); }))
        return;
    if (name.isEmpty())
        return;
    // A known category can only rise: stored 1 with level 2 becomes 2, stored 2 with level 1
    // stays. Flag and signal are for new names.
    if (qint32* stored = kategorien.find(name)) {
        if (*stored < level)
            *stored = level;
        return;
    }
    kategorien.insert(name, level);
    kategorieaktua = true;
    emit LibraryNames::instance().categoriesAdded();
}

void AppState::kategorieappend(const QString& name) {
    if (ModelChanges::deferred([name] { App().kategorieappend(name); }))
        return;
    if (name.isEmpty())
        return;
    const qint32* stored = kategorien.find(name);
    // Level 0 is left alone, so a deleted category does not come back through a song.
    if (!stored || *stored == -1)
        kategorieappend(name, 1);
}

void AppState::sprachenappend(const QString& name) {
    if (ModelChanges::deferred([name] { App().sprachenappend(name); }))
        return;
    if (name.isEmpty() || sprachen.hasKey(name))
        return;
    // Added languages share this one number, outside the codes 0 to 6.
    sprachen.insert(name, 4711);
}
