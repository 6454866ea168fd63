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

TEST(XmlLimits, OtherSyntaxErrorsKeepTheirOwnMessage) {
    QDomDocument doc;
    QString message;
    EXPECT_FALSE(XmlLimits::setContent(doc, QStringLiteral("<a><b></a>"), &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains(QStringLiteral("verschachtelt")));
}

} // namespace
