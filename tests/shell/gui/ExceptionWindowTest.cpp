/*
 * Covers both ends of the path of an unhandled exception. The shell's guarded delivery turns
 * whatever is thrown into a text report for a callback, and the window shows such a report and
 * mails it through a URL. A recording URL opener and a recording callback take the place of
 * browser and window.
 */
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "app/gui/AppWiring.h"
#include "platform/Exceptions.h"
#include "shell/gui/AppShell.h"
#include "shell/gui/WinException.h"
#include "support/RecordingUrlOpener.h"

namespace {

TEST(WinException, ShowsTheReportAndMailsIt) {
    RecordingUrlOpener browser;
    QList<QUrl>& opened = browser.opened;
    WinException w("Typ: X\nNummer: 0 & mehr #1\n");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), "Programmfehler");
    EXPECT_TRUE(w.efError->isReadOnly());
    QTest::mouseClick(w.pbEmail, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    // The text must be percent-encoded in the URL, or the & and # in it would end the value early;
    // line feeds arrive as BR tags.
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue("BODY", QUrl::FullyDecoded),
              "Typ: X<BR>Nummer: 0 & mehr #1<BR>");
    EXPECT_TRUE(w.isVisible()); // the window stays open after the mail
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST(UnhandledException, EscapingExceptionsReachTheWindowAndTheProgramGoesOn) {
    QStringList reports;
    AppServices services = AppWiring::appServices();
    services.showException = [&](const QString& report) { reports << report; };
    AppShell shell(services);
    EXPECT_TRUE(shell.deliverGuarded([]() -> bool { throw OutOfBoundsException("weg", 3); }));
    // An int is no std::exception, yet it must be caught and reported too.
    EXPECT_TRUE(shell.deliverGuarded([]() -> bool { throw 42; }));
    EXPECT_FALSE(shell.deliverGuarded([] { return false; }));
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[0].startsWith("Typ: OutOfBoundsException\nNummer: 3\nMessage: weg\n"));
    EXPECT_TRUE(reports[1].startsWith("Typ: RuntimeException\n"));
}

} // namespace
