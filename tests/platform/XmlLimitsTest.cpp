#include <QBuffer>
#include <QDomDocument>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "platform/XmlLimits.h"
#include "support/HostileXml.h"

namespace {

// Reads the text to its end with the limits; the reader's error text, empty when none.
QString readThrough(const QByteArray& text) {
    QXmlStreamReader reader(text);
    XmlLimits limits;
    while (!reader.atEnd()) {
        reader.readNext();
        limits.check(reader);
    }
    return reader.errorString();
}

TEST(XmlLimits, NestingAndDeclaredEntitiesAreRefusedThePredefinedOnesStay) {
    const QByteArray decl = HostileXml::entityDeclaration("t");
    const struct Case {
        QByteArray text;
        const char* refusal; // part of the error text; nullptr: read whole
    } cases[] = {
        {HostileXml::nested(XmlLimits::maxDepth), nullptr},
        {HostileXml::nested(XmlLimits::maxDepth + 1), "verschachtelt"},
        {HostileXml::nested(50'000), "verschachtelt"},
        // Siblings do not add up.
        {"<r>" + QByteArray("<a><b/></a>").repeated(1000) + "</r>", nullptr},
        {"<t>&amp;&lt;&gt;&quot;&apos;&#228;&#x263A;</t>", nullptr},
        {decl + "<t>" + HostileXml::entityReferences(100'000) + "</t>", "Entitäten"},
        {decl + "<t>kein Bezug</t>", "Entitäten"},
        {"<!DOCTYPE t [\n<!ENTITY x SYSTEM \"file:///etc/passwd\">\n]>\n<t>&x;</t>", "Entitäten"},
        // A document type without declarations is harmless.
        {"<!DOCTYPE t>\n<t>a</t>", nullptr},
    };
    for (const Case& c : cases) {
        const QString error = readThrough(c.text);
        if (c.refusal)
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
        else
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();

        QDomDocument doc;
        QString message;
        int line = 0;
        int column = 0;
        EXPECT_EQ(XmlLimits::setContent(doc, QString::fromUtf8(c.text), &message, &line, &column),
                  c.refusal == nullptr)
            << message.toStdString();
        if (c.refusal) {
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.refusal))) << message.toStdString();
            EXPECT_GT(line, 0);
            EXPECT_TRUE(doc.documentElement().isNull());
        }
    }
}

// The reader's element names up to its error, and the error text.
struct ReadOutcome {
    QStringList elements;
    QString error;
};
ReadOutcome readAdmitted(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&buffer);
    ReadOutcome out;
    XmlEvents events;
    events.start = [&](const QString& name, const QXmlStreamAttributes&) { out.elements << name; };
    XmlLimits::read(reader, events);
    out.error = reader.errorString();
    return out;
}

TEST(XmlLimits, StartTagsWithTooManyAttributesAreRefusedBeforeReading) {
    using HostileXml::crowded;
    const int limit = XmlLimits::maxAttributes;
    const QByteArray many = QByteArray(" x=\"a=b\"").repeated(limit + 50);
    const struct Case {
        QByteArray text;
        bool refused;
    } cases[] = {
        {"<r>" + crowded(limit) + "</r>", false},
        {"<r>" + crowded(limit + 1) + "</r>", true},
        {"<r>" + crowded(200'000) + "</r>", true},
        // Many elements with a few attributes each are what files hold.
        {"<r>" + crowded(3).repeated(2000) + "</r>", false},
        // "=" in values, texts, comments, character data and instructions begins no attribute.
        {"<r v=\"" + QByteArray("=").repeated(1000) + "\" w='" + QByteArray("=").repeated(1000) +
             "'>" + QByteArray("=").repeated(1000) + "</r>",
         false},
        {"<r><!--<a " + many + "--><![CDATA[<a " + many + "]]><?p <a " + many + "?></r>", false},
        // A comment does not hide a crowded tag after it.
        {"<r><!-- x -->" + crowded(limit + 1) + "</r>", true},
    };
    for (const Case& c : cases) {
        const ReadOutcome out = readAdmitted(c.text);
        EXPECT_EQ(out.error.contains(QStringLiteral("Attribute")), c.refused)
            << out.error.toStdString() << " " << c.text.left(60).toStdString();
        if (c.refused) {
            EXPECT_TRUE(out.elements.isEmpty());
        }

        QDomDocument doc;
        QString message;
        int line = 0;
        EXPECT_EQ(XmlLimits::setContent(doc, QString::fromUtf8(c.text), &message, &line),
                  !c.refused)
            << message.toStdString();
        if (c.refused) {
            EXPECT_EQ(line, 1);
        }
    }

    // Encoded in UTF-16 the tag is found just the same, with or without a byte-order mark.
    const QString crowdedText = QString::fromLatin1("<r>\n" + crowded(limit + 1) + "</r>");
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        for (const auto flags :
             {QStringConverter::Flag::WriteBom, QStringConverter::Flag::Default}) {
            QStringEncoder encoder(encoding, flags);
            const QByteArray bytes = encoder.encode(crowdedText);
            EXPECT_TRUE(XmlLimits::crowded(bytes));
            EXPECT_TRUE(readAdmitted(bytes).error.contains(QStringLiteral("Attribute")));
        }
    }
    QDomDocument doc;
    int line = 0;
    int column = 0;
    EXPECT_FALSE(XmlLimits::setContent(doc, crowdedText, nullptr, &line, &column));
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 1);
}

// Qt's reader compares each attribute declared in a document type with all before it, before
// the first element: 40,000 declarations kept every reader busy for seconds without an error.
TEST(XmlLimits, ADocumentTypeWithAnInternalSubsetIsRefusedBeforeReading) {
    const struct Case {
        QByteArray text;
        bool refused;
    } cases[] = {
        {HostileXml::attributeLists(20'000, "r") + "<r/>", true},
        {HostileXml::attributeLists(1, "r") + "<r/>", true},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [ ]>\n<r/>", true},
        {"<!DOCTYPE r SYSTEM \"r.dtd\" [<!ELEMENT r EMPTY>]><r/>", true},
        // Without a subset it declares nothing; a "[" in its identifiers opens none.
        {"<!DOCTYPE r>\n<r/>", false},
        {"<!DOCTYPE r SYSTEM 'r[1].dtd'>\n<r/>", false},
        // A document type in a comment or in character data is none.
        {"<!-- <!DOCTYPE r [ ]> --><r><![CDATA[<!DOCTYPE r [ ]>]]></r>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(80).toStdString());
        const ReadOutcome out = readAdmitted(c.text);
        EXPECT_EQ(out.error.contains(QStringLiteral("Dokumenttyp")), c.refused)
            << out.error.toStdString();
        EXPECT_EQ(out.elements.isEmpty(), c.refused);
        EXPECT_EQ(XmlLimits::crowded(c.text), c.refused);

        QDomDocument doc;
        QString message;
        EXPECT_EQ(XmlLimits::setContent(doc, QString::fromUtf8(c.text), &message), !c.refused)
            << message.toStdString();
        EXPECT_EQ(message.contains(QStringLiteral("Dokumenttyp")), c.refused);
    }
    // The same in UTF-16, as a file saved by another editor would be.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray utf16 = encoder.encode(QString::fromLatin1(cases[0].text));
    EXPECT_TRUE(readAdmitted(utf16).error.contains(QStringLiteral("Dokumenttyp")));
}

// The reader decodes what follows a declaration in the encoding it names: in UTF-7 or EBCDIC
// the markup is no ASCII, so a scan of the bytes would see neither a document type nor an
// attribute, while the reader (as these premises show) reads both.
TEST(XmlLimits, AnEncodingThatHidesMarkupFromTheScanIsRefusedByName) {
    using HostileXml::inEbcdic;
    using HostileXml::inUtf7;
    const QByteArray subset = HostileXml::attributeLists(1, "r") + "<r/>";
    const QByteArray attributes = HostileXml::crowded(XmlLimits::maxAttributes + 1, "r");
    const auto utf16 = [](QStringConverter::Encoding encoding, const QString& text) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    // After its declaration the reader decodes these bytes as UTF-8, not as the UTF-16 that
    // the scan saw.
    const QByteArray utf8InUtf16 =
        utf16(QStringConverter::Utf16LE,
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>"));
    const struct Case {
        const char* name;
        QByteArray bytes;
        const char* refusal; // the encoding named in the message; nullptr: read whole
    } cases[] = {
        {"UTF-7, Dokumenttyp", inUtf7(subset), "\"UTF-7\""},
        {"UTF-7, Attribute", inUtf7(attributes), "\"UTF-7\""},
        {"EBCDIC, Dokumenttyp", inEbcdic(subset), "\"IBM037\""},
        {"EBCDIC, Attribute", inEbcdic(attributes), "\"IBM037\""},
        {"utf-7 klein, mit Leerzeichen", "<?xml version='1.0'  encoding = 'utf-7' ?><r/>",
         "\"utf-7\""},
        {"UTF-16 verlangt in ASCII", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>",
         "\"UTF-16\""},
        {"UTF-8 verlangt in UTF-16", utf8InUtf16, "\"UTF-8\""},
        {"ohne Deklaration", "<r/>", nullptr},
        {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>Gro\xC3\x9F</r>", nullptr},
        {"utf-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r/>", nullptr},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>Gro\xDF</r>", nullptr},
        {"US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<r/>", nullptr},
        {"UTF-16LE, UTF-16 verlangt",
         utf16(QStringConverter::Utf16LE,
               QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>")),
         nullptr},
        {"UTF-16BE, UTF-16BE verlangt",
         utf16(QStringConverter::Utf16BE,
               QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16BE\"?><r/>")),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refusal && QByteArrayView(c.name).endsWith("Dokumenttyp")) {
            QXmlStreamReader plain(c.bytes);
            while (!plain.atEnd() && plain.readNext() != QXmlStreamReader::DTD) {
            }
            ASSERT_EQ(plain.tokenType(), QXmlStreamReader::DTD) << "premise";
        }
        if (c.refusal && QByteArrayView(c.name).endsWith("Attribute")) {
            QXmlStreamReader plain(c.bytes);
            while (!plain.atEnd() && plain.readNext() != QXmlStreamReader::StartElement) {
            }
            ASSERT_EQ(plain.attributes().size(), XmlLimits::maxAttributes + 1) << "premise";
        }
        EXPECT_EQ(XmlLimits::crowded(c.bytes), c.refusal != nullptr);
        const ReadOutcome out = readAdmitted(c.bytes);
        if (c.refusal) {
            EXPECT_TRUE(out.error.contains(QStringLiteral("Zeichenkodierung ") +
                                           QString::fromLatin1(c.refusal)))
                << out.error.toStdString();
            EXPECT_TRUE(out.elements.isEmpty());
        } else {
            EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
            EXPECT_EQ(out.elements, QStringList{"r"});
        }
    }
}

// The reader decodes the document again at every "encoding" of its declaration and reads on
// with the last; it takes a character reference in the name as the character. The scan must
// see the declaration the reader sees, so anything but "version", "encoding", "standalone"
// in this order, each once, is refused before reading.
TEST(XmlLimits, TheScanAndTheReaderSeeOneDeclaration) {
    using HostileXml::inUtf7;
    const QByteArray attributes = HostileXml::crowded(XmlLimits::maxAttributes + 1, "r");
    const auto behind = [](const QByteArray& declaration, const QByteArray& body) {
        // The body as UTF-7 writes its markup, behind the declaration given.
        QByteArray utf7 = inUtf7(body);
        return declaration + utf7.mid(utf7.indexOf("?>") + 2);
    };
    QStringEncoder ebcdic("IBM037");
    const struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason; // part of the message
    } hostile[] = {
        {"UTF-8, dann UTF-7",
         behind("<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"UTF-7\"?>", attributes),
         "nennt \"encoding\" mehr als einmal"},
        {"ISO-8859-1, dann utf-7",
         behind("<?xml version='1.0' encoding='ISO-8859-1' encoding='utf-7'?>", attributes),
         "nennt \"encoding\" mehr als einmal"},
        {"US-ASCII, dann EBCDIC",
         "<?xml version=\"1.0\" encoding=\"US-ASCII\" encoding=\"IBM037\"?>" +
             QByteArray(ebcdic.encode(QString::fromLatin1(attributes))),
         "nennt \"encoding\" mehr als einmal"},
        {"UTF-7 als Zeichenreferenz",
         behind("<?xml version=\"1.0\" encoding=\"UTF&#45;7\"?>", attributes),
         "Zeichenkodierung \"UTF&#45;7\", die Chorallumiant nicht kennt"},
    };
    for (const Case& c : hostile) {
        SCOPED_TRACE(c.name);
        QXmlStreamReader plain(c.bytes);
        while (!plain.atEnd() && plain.readNext() != QXmlStreamReader::StartElement) {
        }
        ASSERT_EQ(plain.attributes().size(), XmlLimits::maxAttributes + 1) << "premise";
        EXPECT_TRUE(XmlLimits::crowded(c.bytes));
        const ReadOutcome out = readAdmitted(c.bytes);
        EXPECT_TRUE(out.error.contains(QString::fromUtf8(c.reason))) << out.error.toStdString();
        EXPECT_TRUE(out.elements.isEmpty());
    }

    // Every sequence of two to four pseudo-attributes: only "version", then "encoding" when
    // present, then "standalone" when present, is a declaration. Whatever else the reader
    // might make of the others, the scan refuses them by the name out of place.
    const QByteArray values[] = {"version=\"1.0\"", "encoding=\"UTF-8\"", "standalone=\"yes\""};
    const QList<QList<int>> accepted = {{0, 1}, {0, 2}, {0, 1, 2}};
    QList<QList<int>> sequences = {{}};
    for (int length = 1; length <= 4; ++length) {
        QList<QList<int>> longer;
        for (const QList<int>& s : std::as_const(sequences))
            if (s.size() == length - 1)
                for (int k = 0; k < 3; ++k)
                    longer.append(s + QList<int>{k});
        sequences += longer;
    }
    int refused = 0;
    for (const QList<int>& sequence : std::as_const(sequences)) {
        if (sequence.size() < 2)
            continue;
        QByteArray declaration = "<?xml";
        for (const int k : sequence)
            declaration += " " + values[k];
        const QByteArray bytes = declaration + "?>\n<r/>";
        SCOPED_TRACE(bytes.toStdString());
        const bool ok = accepted.contains(sequence);
        EXPECT_EQ(XmlLimits::crowded(bytes), !ok);
        const ReadOutcome out = readAdmitted(bytes);
        if (ok) {
            EXPECT_EQ(out.elements, QStringList{"r"}) << out.error.toStdString();
            continue;
        }
        ++refused;
        EXPECT_TRUE(out.elements.isEmpty());
        EXPECT_TRUE(out.error.startsWith(QStringLiteral("Die XML-Deklaration der Datei nennt \"")))
            << out.error.toStdString();
        // A text is refused alike, though its reader ignores the encoding.
        QDomDocument doc;
        QString message;
        EXPECT_FALSE(XmlLimits::setContent(doc, QString::fromLatin1(bytes), &message));
        EXPECT_EQ(message, out.error);
    }
    EXPECT_EQ(refused, 3 * 3 + 3 * 3 * 3 + 3 * 3 * 3 * 3 - 3);

    const struct Plain {
        QByteArray bytes;
        const char* reason; // part of the message; nullptr: read
    } plain[] = {
        {"<?xml version=\"1.0\" Encoding=\"UTF-8\"?><r/>", "nennt \"Encoding\", wo nur"},
        {"<?xml version=\"1.0\" foo=\"bar\"?><r/>", "nennt \"foo\", wo nur"},
        {"<?xml encoding=\"UTF-8\"?><r/>", "nennt \"encoding\", wo nur"},
        {"<?xml version=\"1.0\"encoding=\"UTF-8\"?><r/>", "fehlerhaft"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"<r/>", "fehlerhaft"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8><r/>", "fehlerhaft"},
        {"<?xml ?><r/>", "fehlerhaft"},
        {"<?xml version=\"1.0\" encoding=\"UTF 8\"?><r/>", "\"UTF 8\", die Chorallumiant nicht"},
        {"<?xml version=\"1.0\" encoding=\"x-unbekannt\"?><r/>",
         "\"x-unbekannt\", die Chorallumiant nicht"},
        {"<?xml\tversion = '1.0'\n encoding\t=\"UTF-8\"  standalone='no' ?>\n<r/>", nullptr},
        // Not at the start, an "xml" instruction is no declaration (the reader stops at it).
        {"<!-- a --><?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"UTF-7\"?><r/>", nullptr},
        {"<?xml-stylesheet href=\"a\" href=\"b\"?><r/>", nullptr},
    };
    for (const Plain& c : plain) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(XmlLimits::crowded(c.bytes), c.reason != nullptr);
        const QString error = readAdmitted(c.bytes).error;
        if (c.reason) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        }
    }
}

// Files from other programs declare the encoding they were written in; every one whose markup
// is ASCII is read, and the scan looks at the text as the reader decodes it.
TEST(XmlLimits, EncodingsWhoseMarkupIsAsciiAreReadAsTheReaderDecodesThem) {
    const QByteArray crowdedTag = HostileXml::crowded(XmlLimits::maxAttributes + 1, "r");
    const auto declared = [](const char* encoding, const QByteArray& body) {
        return "<?xml version=\"1.0\" encoding=\"" + QByteArray(encoding) + "\"?>\n" + body;
    };
    // In ISO-2022-JP an escape switches to two-byte characters: the quote byte inside one is
    // no quote to the reader, so a scan of the bytes takes every "=" after it as inside a value.
    const QByteArray jisQuote = "<r x=\"\x1B$B\"!\x1B(B\"" + crowdedTag.mid(2);
    const struct Case {
        const char* name;
        QByteArray bytes;
        const char* text;   // the text the reader reads in <r>; nullptr: refused
        const char* reason; // part of the refusal
    } cases[] = {
        {"windows-1252",
         declared("windows-1252", "<r>Gr\xF6\xDF"
                                  "e \x84Lied\x93 \x80</r>"),
         "Größe „Lied“ €", nullptr},
        {"ISO-8859-15", declared("ISO-8859-15", "<r>\xC4rger \xA4</r>"), "Ärger €", nullptr},
        {"Windows-1250", declared("Windows-1250", "<r>\x8A\xE8</r>"), "Šč", nullptr},
        {"KOI8-R", declared("KOI8-R", "<r>\xF0\xC5\xD3\xCE\xD1</r>"), "Песня", nullptr},
        {"UTF-8 mit Marke", "\xEF\xBB\xBF" + declared("UTF-8", "<r>Gro\xC3\x9F</r>"), "Groß",
         nullptr},
        {"windows-1252, Attribute", declared("windows-1252", crowdedTag), nullptr, "Attribute"},
        {"ISO-2022-JP, Anführungszeichen im Zeichen", declared("ISO-2022-JP", jisQuote), nullptr,
         "Attribute"},
        {"UTF-8-Marke, windows-1252 verlangt",
         "\xEF\xBB\xBF" + declared("windows-1252", "<r>Gr\xF6\xDF"
                                                   "e</r>"),
         nullptr, "Zeichenkodierung \"windows-1252\", ist aber anders"},
        {"UTF-8-Marke, UTF-7 verlangt", "\xEF\xBB\xBF" + HostileXml::inUtf7(crowdedTag), nullptr,
         "Zeichenkodierung \"UTF-7\", ist aber anders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reason && QByteArrayView(c.reason) == "Attribute") {
            QXmlStreamReader premise(c.bytes);
            while (!premise.atEnd() && premise.readNext() != QXmlStreamReader::StartElement) {
            }
            ASSERT_GT(premise.attributes().size(), XmlLimits::maxAttributes) << "premise";
        }
        EXPECT_EQ(XmlLimits::crowded(c.bytes), c.text == nullptr);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&buffer);
        QString text;
        XmlEvents events;
        events.text = [&](const QString& t) { text += t; };
        XmlLimits::read(reader, events);
        if (c.text) {
            EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
            EXPECT_EQ(text.trimmed(), QString::fromUtf8(c.text));
        } else {
            EXPECT_TRUE(reader.errorString().contains(QString::fromUtf8(c.reason)))
                << reader.errorString().toStdString();
            EXPECT_TRUE(text.isEmpty());
        }
    }
    // The scan of the bytes alone would not see the tag of the ISO-2022-JP case.
    EXPECT_FALSE(XmlLimits::crowded(jisQuote));
}

TEST(XmlLimits, OtherSyntaxErrorsKeepTheirOwnMessage) {
    QDomDocument doc;
    QString message;
    EXPECT_FALSE(XmlLimits::setContent(doc, QStringLiteral("<a><b></a>"), &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains(QStringLiteral("verschachtelt")));
}

} // namespace
