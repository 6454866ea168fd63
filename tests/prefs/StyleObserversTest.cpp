#include <QList>
#include <gtest/gtest.h>
#include <memory>

#include "prefs/csShowStyleChangedReceiver.h"
#include "prefs/prefs.h"

namespace {

struct Counter : csShowStyleChangedReceiver {
    int told = 0;
    std::function<void()> onTold;
    void updatedStyle() override {
        ++told;
        if (onTold)
            onTold();
    }
};

// Registers in its constructor and unregisters in its destructor, as song foils do.
struct SelfRegistering : Counter {
    qint32 ShowChangedHandlerID;
    SelfRegistering() { ShowChangedHandlerID = prefs::registerShowStyleChangedHandler(this); }
    ~SelfRegistering() override { prefs::unregisterShowStyleChangedHandler(ShowChangedHandlerID); }
};

TEST(StyleObservers, IdsCountUpAndAreNeverGivenTwice) {
    Counter a, b, c;
    const qint32 first = prefs::registerShowStyleChangedHandler(&a);
    EXPECT_EQ(prefs::registerShowStyleChangedHandler(&b), first + 1);
    prefs::unregisterShowStyleChangedHandler(first);
    prefs::unregisterShowStyleChangedHandler(first);      // twice: no effect
    prefs::unregisterShowStyleChangedHandler(first + 99); // never given: no effect
    EXPECT_EQ(prefs::registerShowStyleChangedHandler(&c), first + 2);
    prefs::notifyStyleChanged();
    EXPECT_EQ(a.told, 0);
    EXPECT_EQ(b.told, 1);
    EXPECT_EQ(c.told, 1);
    prefs::unregisterShowStyleChangedHandler(first + 1);
    prefs::unregisterShowStyleChangedHandler(first + 2);
}

TEST(StyleObservers, EverySetterStoresUnchangedAndNotifiesEachTime) {
    SelfRegistering r;
    const std::tuple<void (*)(qint32), qint32 (*)(), qint32> cases[] = {
        {prefs::setVorlage_Show_MaxVergroesserung, prefs::Vorlage_Show_MaxVergroesserung, 1000},
        {prefs::setVorlage_Show_MaxVerkleinerung, prefs::Vorlage_Show_MaxVerkleinerung, -5},
        {prefs::setVorlage_Show_FontStep, prefs::Vorlage_Show_FontStep, 3}};
    int expected = 0;
    for (const auto& [set, get, value] : cases) {
        set(value);
        set(value); // the same value again still notifies
        expected += 2;
        EXPECT_EQ(get(), value);
        EXPECT_EQ(r.told, expected);
    }
}

TEST(StyleObservers, UnregisteringInsideThePassDisturbsNoOne) {
    auto a = std::make_unique<SelfRegistering>();
    SelfRegistering b, c;
    Counter late;
    qint32 lateId = -1;
    // b unregisters a (still told in this pass) and registers a new receiver (told next pass).
    b.onTold = [&] {
        prefs::unregisterShowStyleChangedHandler(c.ShowChangedHandlerID);
        if (lateId < 0)
            lateId = prefs::registerShowStyleChangedHandler(&late);
    };
    prefs::notifyStyleChanged();
    EXPECT_EQ(a->told, 1);
    EXPECT_EQ(b.told, 1);
    EXPECT_EQ(c.told, 1);
    EXPECT_EQ(late.told, 0);
    prefs::notifyStyleChanged();
    EXPECT_EQ(late.told, 1);
    EXPECT_EQ(c.told, 1);
    prefs::unregisterShowStyleChangedHandler(lateId);
}

TEST(StyleObservers, DestroyedReceiversAreNeverCalled) {
    Counter survivor;
    const qint32 id = prefs::registerShowStyleChangedHandler(&survivor);
    // Destroyed without unregistering, and destroyed by another receiver during a pass.
    auto forgotten = std::make_unique<Counter>();
    prefs::registerShowStyleChangedHandler(forgotten.get());
    forgotten.reset();
    auto victim = std::make_unique<Counter>();
    const qint32 victimId = prefs::registerShowStyleChangedHandler(victim.get());
    Counter killer;
    killer.onTold = [&] { victim.reset(); };
    const qint32 killerId = prefs::registerShowStyleChangedHandler(&killer);
    // The map lists by id, so the killer runs after the victim; register the victim again
    // after the killer so that one entry of it comes later in the pass.
    auto* raw = victim.get();
    const qint32 victimId2 = prefs::registerShowStyleChangedHandler(raw);
    prefs::notifyStyleChanged(); // ASan would catch a call on the destroyed victim
    EXPECT_EQ(survivor.told, 1);
    EXPECT_EQ(killer.told, 1);
    // A nil receiver takes an id and is skipped.
    const qint32 nilId = prefs::registerShowStyleChangedHandler(nullptr);
    prefs::notifyStyleChanged();
    EXPECT_EQ(survivor.told, 2);
    for (qint32 i : {id, victimId, killerId, victimId2, nilId})
        prefs::unregisterShowStyleChangedHandler(i);
}

TEST(StyleObservers, ACopyIsAReceiverOfItsOwn) {
    auto original = std::make_unique<Counter>();
    Counter copy(*original);
    const qint32 id = prefs::registerShowStyleChangedHandler(&copy);
    original.reset(); // the copy's life does not end with the original's
    prefs::notifyStyleChanged();
    EXPECT_EQ(copy.told, 1);
    prefs::unregisterShowStyleChangedHandler(id);
}

} // namespace
