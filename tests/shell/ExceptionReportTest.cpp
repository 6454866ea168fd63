/*
 * Compares the German error report, the mailto link made from it and the handler guard with what a
 * user should get. Layout and mail body are compared as whole strings, so one lost blank line
 * fails. The guard test reads the shared FakeDialogs instance and expects exactly one message
 * there, so its list has to be empty when the test starts.
 */
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "shell/AppInfo.h"
#include "shell/ExceptionReport.h"
#include "support/FakeDialogs.h"

namespace {

const QString tail = "\n\nBetriebssystem: Linux Test\n\n\nchorallumiant Version: 3.0.6 "
                     "(00300.000091)\n";

TEST(ExceptionReport, LayoutWithAndWithoutMessageAndStack) {
    NilObjectException bare;
    EXPECT_EQ(ExceptionReport::build(bare, "Linux Test"),
              "Typ: NilObjectException\nNummer: 0\n\nAufgetreten im Modul: \n" + tail);

    OutOfBoundsException full("Index 5", 17);
    // The stack is printed last entry first: A, B, C has to appear as C, B, A.
    full.Stack = {"A", "B", "C"};
    EXPECT_EQ(ExceptionReport::build(full, "Linux Test"),
              "Typ: OutOfBoundsException\nNummer: 17\nMessage: Index 5\n\nAufgetreten im "
              "Modul: \nC\nB\nA\n" +
                  tail);
}

TEST(ExceptionReport, MailBodyUsesBrLineEnds) {
    const QString report = ExceptionReport::build(NilObjectException(), "Linux Test");
    const QUrl url = ExceptionReport::mailLink(report);
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), AppInfo::supportAddress);
    const QString body = QUrlQuery(url).queryItemValue("BODY", QUrl::FullyDecoded);
    EXPECT_EQ(body, "Typ: NilObjectException<BR>Nummer: 0<BR><BR>Aufgetreten im Modul: "
                    "<BR><BR><BR>Betriebssystem: Linux Test<BR><BR><BR>chorallumiant Version: "
                    "3.0.6 (00300.000091)<BR>");
}

TEST(ExceptionReport, MailBodySurvivesDelimitersPercentAndUmlauts) {
    // The literal %41 must come back as typed, not decoded to the letter A.
    const QString texts[] = {"a & b = c", "Lied #3?", "100% sicher %41", "Grüße + Übung", "x\r\ny"};
    for (const QString& text : texts) {
        const QUrl url = ExceptionReport::mailLink(text);
        ASSERT_TRUE(url.isValid()) << text.toStdString();
        // Parsing the encoded text again shows whether delimiters were escaped: a bare # would
        // start a fragment, a bare & would split BODY into two items.
        const QUrl reparsed(url.toString(QUrl::FullyEncoded));
        EXPECT_FALSE(reparsed.hasFragment()) << text.toStdString();
        const QUrlQuery q(reparsed);
        EXPECT_EQ(q.queryItems().size(), 1) << text.toStdString();
        QString expected = text;
        expected.replace("\r\n", "<BR>");
        EXPECT_EQ(q.queryItemValue("BODY", QUrl::FullyDecoded), expected) << text.toStdString();
    }
}

TEST(ExceptionReport, HandlerGuardShowsFehlerInAndStopsTheException) {
    bool after = false;
    // An exception that got past the guard would end the test before the second handler runs.
    guardHandler("winFehler", "lbFehler", "DoubleClick", [] { throw OutOfBoundsException(); });
    guardHandler("main", "lbFolien", "Change", [&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Fehler in winFehler:lbFehler:DoubleClick"});
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
}

} // namespace
