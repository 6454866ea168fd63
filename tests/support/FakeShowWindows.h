#pragma once
// Show preparation windows that record what they are asked, and a registry of them (frontmost
// first) installed for its own lifetime. neu() and open() put a new window at the front; a
// window deleted by a test leaves the registry.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "library/cRareNode.h"
#include "show/ShowWindows.h"

class FakeShowWindow : public QObject, public ShowPreparationWindow {
public:
    explicit FakeShowWindow(QString title = QStringLiteral("Neue Show"))
        : title(std::move(title)) {}

    QString title;
    QStringList appended; // file names of the songs appended, in order
    QList<int> starts;    // the first items that startShow was called with
    QStringList changed;  // changedSomeRare
    QList<int> listRefreshes;
    int timerStarts = 0;
    int raised = 0;
    int returns = 0;
    bool isSaved = true;
    bool startAnswer = true;
    std::shared_ptr<cShow> shown;
    int screen = 0;
    TemplateChooserPane* pane = nullptr; // the item settings pane, when the test gives one

    QString Title() const override { return title; }
    void setTitle(const QString& t) override { title = t; }
    QObject* sheetParent() override { return nullptr; }
    void startOpenTimer() override { ++timerStarts; }
    QObject* windowObject() override { return this; }
    std::shared_ptr<cShow> show() const override { return shown; }
    void bringToFront() override { ++raised; }
    int screenIndex() const override { return screen; }
    void appendRare(const std::shared_ptr<cRareNode>& song) override {
        appended << song->filename();
    }
    bool startShow(int firstItem) override {
        starts << firstItem;
        return startAnswer;
    }
    void changedSomeRare(const QString& fileName) override { changed << fileName; }
    bool saved() const override { return isSaved; }
    void setSaved(bool s) override { isSaved = s; }
    void aktuaListe(int row) override { listRefreshes << row; }
    void returnFromShow() override { ++returns; }
    TemplateChooserPane* templatePane() override { return pane; }
};

class FakeShowWindows final : public ShowWindows {
public:
    // Windows made with neu() or open(), and what made them.
    QStringList made;
    // When set, neu() and open() throw it as creating a real window can.
    bool failCreate = false;

    // Adds an open window behind the others.
    FakeShowWindow& addBack(const QString& title) {
        windows_.push_back(std::make_unique<FakeShowWindow>(title));
        return *windows_.back();
    }
    FakeShowWindow& at(int index) { return *windows_.at(size_t(index)); }
    int count() const { return int(windows_.size()); }
    // Closes a window as the user would.
    void close(int index) { windows_.erase(windows_.begin() + index); }

    QList<ShowPreparationWindow*> frontToBack() override {
        QList<ShowPreparationWindow*> list;
        for (auto& w : windows_)
            list << w.get();
        return list;
    }
    ShowPreparationWindow* neu() override { return make(QStringLiteral("neu")); }
    ShowPreparationWindow* open() override { return make(QStringLiteral("open")); }

private:
    ShowPreparationWindow* make(const QString& how) {
        if (failCreate)
            throw std::runtime_error("no window");
        made << how;
        windows_.insert(windows_.begin(), std::make_unique<FakeShowWindow>());
        return windows_.front().get();
    }
    std::vector<std::unique_ptr<FakeShowWindow>> windows_;
    Scope installed_{*this};
};
