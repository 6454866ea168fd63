/*
 * Holds the destructors of both wizard interfaces and the implementation that serves when no song
 * editors are installed, which logs a message and returns no editor.
 */
#include "exchange/ImportWizardHooks.h"

#include <QLoggingCategory>

ImportWizardHooks::~ImportWizardHooks() = default;
ImportWizardEditors::~ImportWizardEditors() = default;

namespace {

class NoWizardEditors final : public ImportWizardEditors {
public:
    QObject* newEditor(ImportWizardHooks*) override {
        qInfo("no song editor for the import wizard");
        return nullptr;
    }
    QObject* importEditor(ImportWizardHooks*, const QString&, std::shared_ptr<cFolie>) override {
        qInfo("no song editor for the imported song");
        return nullptr;
    }
    // False reports that no song was left unsaved.
    bool schliessenUndSichern(QObject*) override { return false; }
    void unlink(QObject*) override {}
};

} // namespace

ImportWizardEditors& ImportWizardEditors::fallback() {
    // Created on the first call and shared afterwards, so the returned reference stays valid.
    static NoWizardEditors none;
    return none;
}
