/*
 * Checks the update check without a network: the form that is sent, the reading of the server's
 * answer, and the German texts made from it. Answers are built as byte arrays and passed to
 * UpdateCheck::read, whose Answer the message functions then turn into text. The last test covers
 * the choice of the address to open, which depends on the server's own address.
 */
#include <gtest/gtest.h>

#include "shell/UpdateCheck.h"

using UpdateCheck::Answer;

namespace {

// Puts the children into the root element, with an attribute on its start tag, an XML header
// before it and a stray line after it. Cases built this way therefore also require read() to cut
// the root element out of its surroundings.
QByteArray answerWith(const QByteArray& children) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chorallumiantupdate a=\"1\">" + children +
           "</chorallumiantupdate>\nX-Powered-By: etwas";
}

// The notes in an update element travel as Base64 of UTF-8 text, so the umlaut in "Schöner" only
// comes back if the decoded bytes are read as UTF-8.
QByteArray b64(const QString& text) {
    return text.toUtf8().toBase64();
}

} // namespace

TEST(UpdateCheckRequest, FormBodyAndEncoding) {
    EXPECT_EQ(UpdateCheck::formBody(),
              QByteArray("user=chorallumiant&version=00300.000091&system=MacOSX"));
    EXPECT_EQ(UpdateCheck::formEncode("a b.c"), QByteArray("a+b.c"));
    // Stricter than QUrl::toPercentEncoding, which leaves the hyphen, underscore and tilde as they
    // are: here they are escaped too. The hex digits are upper case, and a line break becomes
    // %0D%0A.
    EXPECT_EQ(
        UpdateCheck::formEncode("%&=,/\\[]{}`~-_()*^$#!+\r\n"),
        QByteArray("%25%26%3D%2C%2F%5C%5B%5D%7B%7D%60%7E%2D%5F%28%29%2A%5E%24%23%21%2B%0D%0A"));
}

TEST(UpdateCheckAnswer, ReadsTheAnswer) {
    struct Case {
        const char* name;
        QByteArray body;
        Answer::Kind kind;
        QString version;
        QString notes;
        QString downloadpath;
    };
    // The program's own version is 00300.000091, as in the form body, and only a higher one counts
    // as Newer. Of repeated elements the last one wins: 00300.000090 replaces 00300.000099, so
    // that answer is UpToDate. The update elements differ: each is decoded and appended without a
    // separator, and &BR; becomes a line break, so three of them give "Neu\nSchönerMehr". An
    // answer without a current version is UpToDate, but an empty download path makes the answer
    // Invalid.
    const Case cases[] = {
        {"empty body", "", Answer::NoAnswer, "", "", ""},
        {"equal version", answerWith("<currentversion>00300.000091</currentversion>"),
         Answer::UpToDate, "", "", ""},
        {"higher in the last digit", answerWith("<currentversion>00300.000092</currentversion>"),
         Answer::Newer, "", "", ""},
        {"lower version", answerWith("<currentversion>00299.999999</currentversion>"),
         Answer::UpToDate, "", "", ""},
        {"no current version", answerWith("<currentversionstring>9</currentversionstring>"),
         Answer::UpToDate, "9", "", ""},
        {"last repeated value counts",
         answerWith("<currentversion>00300.000099</currentversion><currentversionstring>3.1"
                    "</currentversionstring><currentversionstring>3.2</currentversionstring>"
                    "<currentversion>00300.000090</currentversion>"),
         Answer::UpToDate, "3.2", "", ""},
        {"two updates joined",
         answerWith("<currentversion>00300.000100</currentversion><update>" + b64("Neu&BR;") +
                    "</update><other>x</other><update>" + b64("Schöner") + "</update>" +
                    "<update>" + b64("Mehr") + "</update><downloadpath>https://h/x" +
                    "</downloadpath>"),
         Answer::Newer, "", "Neu\nSchönerMehr", "https://h/x"},
        {"nested element is no direct child",
         answerWith("<box><currentversion>00300.000099</currentversion></box>"), Answer::UpToDate,
         "", "", ""},
        {"missing start tag", "<x>00300.000099</chorallumiantupdate>", Answer::Invalid, "", "", ""},
        {"missing end tag", "<chorallumiantupdate><currentversion>1", Answer::Invalid, "", "", ""},
        {"malformed inside", answerWith("<currentversion>1</update>"), Answer::Invalid, "", "", ""},
        {"empty download path", answerWith("<downloadpath></downloadpath>"), Answer::Invalid, "",
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer a = UpdateCheck::read(c.body);
        EXPECT_EQ(a.kind, c.kind);
        // For an invalid answer only the kind is compared; the text it keeps for the user is
        // covered by the next test.
        if (c.kind == Answer::Invalid)
            continue;
        EXPECT_EQ(a.versionText, c.version);
        EXPECT_EQ(a.notes, c.notes);
        EXPECT_EQ(a.downloadpath, c.downloadpath);
    }
}

TEST(UpdateCheckAnswer, MessagesShowTheCutAnswer) {
    // The root tags are intact and only the content is malformed, so the message quotes the root
    // element without the XML header and the trailing line. "Fehler 500" below has no root
    // element, so there the whole body is quoted.
    const Answer cut = UpdateCheck::read(answerWith("<currentversion>1</update>"));
    EXPECT_EQ(UpdateCheck::invalidMessage(cut),
              QString("Der Server hat ungültig geantwortet:\n\n<chorallumiantupdate a=\"1\">"
                      "<currentversion>1</update></chorallumiantupdate>"));
    const Answer whole = UpdateCheck::read("Fehler 500");
    EXPECT_EQ(UpdateCheck::invalidMessage(whole),
              QString("Der Server hat ungültig geantwortet:\n\nFehler 500"));
    EXPECT_EQ(UpdateCheck::noAnswerMessage(),
              QString("Es konnte nicht auf neuere Versionen kontrolliert werden, da der Server "
                      "nicht antwortet.\n\nMöglicherweise besteht keine Verbindung zum Internet."));

    // Filled by hand, without read(): newerText takes the available version and the notes from the
    // answer, while the version in use is the program's own.
    Answer newer;
    newer.versionText = "3.1";
    newer.notes = "A\nB";
    EXPECT_EQ(UpdateCheck::newerText(newer),
              QString("Es ist eine neuere Programmversion erhältlich:\nVerfügbare Version: 3.1\n"
                      "Verwendete Version: 3.0.6\n\nA\nB"));
}

// The answer is not authenticated: only an https address on the update host is opened.
TEST(UpdateCheckAnswer, DownloadAddressStaysOnTheUpdateHost) {
    // The server address has a port, but the second case without one is still accepted, so the
    // port is not compared. Scheme and whole host must match: a host that merely begins with the
    // server's name leads to the fallback, as do plain http and a relative path. The upper-case
    // host passes and comes out in lower case, because QUrl normalises host names.
    const QUrl server("https://update.example.org:8443");
    const QString fallback = "https://update.example.org:8443/index.php";
    const struct {
        const char* downloadpath;
        QString opened;
    } cases[] = {
        {"", fallback},
        {"https://update.example.org/laden/3.1.zip", "https://update.example.org/laden/3.1.zip"},
        {"https://UPDATE.example.org/x", "https://update.example.org/x"},
        {"http://update.example.org/x", fallback},
        {"https://evil.example.com/x", fallback},
        {"https://update.example.org.evil.com/x", fallback},
        {"file:///etc/passwd", fallback},
        {"javascript:alert(1)", fallback},
        {"/relative/path", fallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateCheck::downloadAddress(c.downloadpath, server).toString(), c.opened)
            << c.downloadpath;
}
