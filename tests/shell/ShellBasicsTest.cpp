/*
 * Covers the small services the rest of the shell relies on: exception names, checked access, file
 * types and filters, the double-click time, the application state and the question dialogs. App()
 * and FakeDialogs::instance() hand out shared objects, so the steps inside a test build on each
 * other and their order matters. The folder and system checks depend on the machine and therefore
 * compare with values found at run time or only with a lower limit.
 */
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/FileTypes.h"
#include "shell/SystemInfo.h"
#include "shell/UserDialogs.h"
#include "support/FakeDialogs.h"

namespace {

TEST(ExceptionNames, EachKindIsNamedAndSubKindsBeforeTheirBase) {
    // Some kinds are reported under another name: a plain TqScriptException and std::runtime_error
    // both become RuntimeException, and std::bad_alloc becomes OutOfMemoryException. The derived
    // RegEx, script and XML kinds have to be recognised before their base, or they would be
    // reported under the base's name.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { throw RegExSearchPatternException(); }, "RegExSearchPatternException"},
        {[] { throw RegExException(); }, "RegExException"},
        {[] { throw TqScriptAlreadyRunningException(); }, "TqScriptAlreadyRunningException"},
        {[] { throw TqScriptException(); }, "RuntimeException"},
        {[] { throw XmlReaderException(); }, "XMLReaderException"},
        {[] { throw XmlDomException(); }, "XMLDOMException"},
        {[] { throw XmlException(); }, "XMLException"},
        {[] { throw NilObjectException(); }, "NilObjectException"},
        {[] { throw OutOfBoundsException(); }, "OutOfBoundsException"},
        {[] { throw RuntimeException("x"); }, "RuntimeException"},
        {[] { throw std::bad_alloc(); }, "OutOfMemoryException"},
        {[] { throw std::runtime_error("x"); }, "RuntimeException"}};
    for (const auto& [raise, name] : cases) {
        try {
            raise();
            FAIL() << name;
        } catch (const std::exception& e) {
            // The exception is caught by reference, so its real type is still there to be named;
            // catching by value would cut it down to std::exception.
            EXPECT_EQ(Constant::getExceptionTypeName(e), name);
        }
    }
}

TEST(ExceptionNames, CheckedAccessThrowsTheNamedKinds) {
    QStringList list{"a"};
    EXPECT_EQ(checkedAt(list, 0), "a");
    // With one element, index 1 is already past the end; a negative index has to throw as well
    // instead of reading before the list.
    EXPECT_THROW(checkedAt(list, 1), OutOfBoundsException);
    EXPECT_THROW(checkedAt(list, -1), OutOfBoundsException);
    std::shared_ptr<int> none;
    EXPECT_THROW(checkedDeref(none), NilObjectException);
}

// File choosers offer the expected files first and open in a folder that exists, never in the
// folder the program was started from.
TEST(FileTypes, ChoosersFilterAndStartInAnExistingFolder) {
    for (const QString& filter :
         {FileTypes::pictureFilter(), FileTypes::movieFilter(), FileTypes::ccliFilter()}) {
        EXPECT_FALSE(filter.startsWith("Alle Dateien")) << filter.toStdString();
        EXPECT_TRUE(filter.endsWith(";;Alle Dateien (*)")) << filter.toStdString();
    }
    EXPECT_TRUE(FileTypes::pictureFilter().contains("*.jpg"));
    EXPECT_TRUE(FileTypes::movieFilter().contains("*.mp4"));
    for (const char* songSelect : {"*.txt", "*.usr", "*.bin"})
        EXPECT_TRUE(FileTypes::ccliFilter().contains(songSelect)) << songSelect;
    // The documents folder where it exists, else home: never a folder the chooser cannot show.
    const QString writable = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Worked out the same way on the running machine, because a documents folder need not exist
    // there.
    const QString documents = QFileInfo(writable).isDir() ? writable : QDir::homePath();
    EXPECT_TRUE(QFileInfo(FileTypes::chooserFolder(QString())).isDir());
    EXPECT_EQ(FileTypes::chooserFolder(QString()), documents);
    EXPECT_EQ(FileTypes::chooserFolder("/no/such/folder"), documents);
    EXPECT_EQ(FileTypes::chooserFolder(QDir::tempPath()), QDir::tempPath());
}

TEST(FileTypes, NamesExtensionsAndFilters) {
    EXPECT_EQ(FileTypes::ChorallumiantShow().Name, "Chorallumiant Show");
    EXPECT_EQ(FileTypes::ChorallumiantShow().filter(), "Chorallumiant Show (*.chsw)");
    EXPECT_EQ(FileTypes::ChorallumiantFolie().Extensions, ".rare");
    EXPECT_EQ(FileTypes::Voreinstellungen().Extensions, ".prefs");
    // This type has no extension to filter by, so its filter is a bare star and it matches
    // whatever name it is given.
    EXPECT_EQ(FileTypes::byName("special/any").filter(), "special/any (*)");
    // The extension is compared without regard to case, so .CHSW counts as .chsw.
    EXPECT_TRUE(FileTypes::ChorallumiantShow().matches("Gottesdienst.CHSW"));
    EXPECT_FALSE(FileTypes::ChorallumiantShow().matches("lied.rare"));
    EXPECT_TRUE(FileTypes::SpecialAny().matches("anything.bin"));
    EXPECT_EQ(FileTypes::byName("text").MacType, "TEXT");
    EXPECT_EQ(FileTypes::byName("helperapp").MacCreator, "QzSw");
}

TEST(SystemInfo, DoubleClickIntervalInTicks) {
    // The expected values fit ms * 60 / 1000 rounded down: 500 gives 30 and 34 gives 2 (from
    // 2.04). For 16 the result would be 0, and there, as for 0 and negative input, 100 is expected
    // instead.
    const std::pair<int, int> cases[] = {{0, 100}, {16, 100}, {34, 2}, {500, 30}, {-100, 100}};
    for (const auto& [ms, ticks] : cases)
        EXPECT_EQ(SystemInfo::doubleClickTicksFromMs(ms), ticks) << ms;
    SystemInfo::getDoubleClickTime();
    EXPECT_GE(App().doubleClickTime, 2);
    EXPECT_FALSE(SystemInfo::gibBetriebssystemName().isEmpty());
}

TEST(AppState, StartsWithTheSevenLanguagesInOrder) {
    // The order is part of the contract: each language's code equals its position, from 0 for
    // Deutsch to 6 for Türkisch.
    EXPECT_EQ(App().sprachen.keys(),
              (QStringList{"Deutsch", "Englisch", QString::fromUtf8("Französisch"), "Latein",
                           "Spanisch", "Portugisisch", QString::fromUtf8("Türkisch")}));
    for (int code = 0; code < 7; ++code)
        EXPECT_EQ(App().sprachen.entries()[code].value, code);
}

TEST(AppState, BooksCategoriesAndLanguagesOnlyGrow) {
    AppState& a = App();
    // Empty names must not count as new: both flags stay false and no book is added.
    a.buchappend("");
    a.kategorieappend("");
    a.kategorieappend("", 2);
    a.sprachenappend("");
    EXPECT_FALSE(a.buecheraktua);
    EXPECT_FALSE(a.kategorieaktua);
    EXPECT_TRUE(a.buecher.isEmpty());

    a.buchappend("EG");
    EXPECT_TRUE(a.buecheraktua);
    // Cleared by hand so that the next call could be seen setting it. "eg" equals "EG" apart from
    // case, so the flag stays false and the count stays 1.
    a.buecheraktua = false;
    a.buchappend("eg");
    EXPECT_FALSE(a.buecheraktua);
    EXPECT_EQ(a.buecher.count(), 1);

    a.kategorien.insert("user", 2);
    a.kategorien.insert("deleted", 0);
    a.kategorien.insert("old", -1);
    // An explicit 1 lifts 0 and -1 to 1 but does not lower the 2. The names already exist, so
    // kategorieaktua stays false.
    a.kategorieappend("user", 1);
    a.kategorieappend("deleted", 1);
    a.kategorieappend("old", 1);
    EXPECT_EQ(a.kategorien.value("user"), 2);
    EXPECT_EQ(a.kategorien.value("deleted"), 1);
    EXPECT_EQ(a.kategorien.value("old"), 1);
    EXPECT_FALSE(a.kategorieaktua);

    a.kategorien.insert("deleted", 0);
    a.kategorien.insert("old", -1);
    // Without a value the call is weaker: -1 still becomes 1, but 0 stays 0. Only the unknown name
    // "neu" is added, with value 1, and sets the flag.
    a.kategorieappend("deleted");
    a.kategorieappend("old");
    EXPECT_EQ(a.kategorien.value("deleted"), 0);
    EXPECT_EQ(a.kategorien.value("old"), 1);
    a.kategorieappend("neu");
    EXPECT_EQ(a.kategorien.value("neu"), 1);
    EXPECT_TRUE(a.kategorieaktua);

    // The lookup ignores case, so the existing entry keeps its code 0. A language outside the
    // first seven gets 4711 instead of the next free position.
    a.sprachenappend("deutsch");
    EXPECT_EQ(a.sprachen.value("Deutsch"), 0);
    a.sprachenappend("Klingonisch");
    EXPECT_EQ(a.sprachen.value("klingonisch"), 4711);

    EXPECT_EQ(a.gibFolie("lied"), nullptr);
}

TEST(UserDialogs, BothQuestionFormsReachTheInstalledDialogs) {
    auto& fake = FakeDialogs::instance();
    // Queues one answer, which the first question uses up. The second question has none waiting
    // and is expected to return 0.
    fake.answerNext(2);
    EXPECT_EQ(defaultDialog("Abbrechen", "Löschen", "", "Wirklich löschen?", "", 1, false, 0, 0),
              2);
    QObject parent;
    // The extra arguments, starting with the parent, select the form that is asked within a
    // window; the checks below tell the two apart by withinWindow.
    EXPECT_EQ(defaultDialog(" ", " ", "Nicht sichern", "Sichern?", "", 1, false, 0, 1, &parent, "s",
                            ".a", "d"),
              0);
    ASSERT_EQ(fake.questions.size(), 2);
    EXPECT_FALSE(fake.questions[0].withinWindow);
    EXPECT_EQ(fake.questions[0].caption1, QString::fromUtf8("Löschen"));
    EXPECT_TRUE(fake.questions[1].withinWindow);
    EXPECT_EQ(fake.questions[1].parent, &parent);
    EXPECT_EQ(fake.questions[1].keys1, ".a");
}

} // namespace
