#include <QDomDocument>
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

TEST(XmlLimits, OtherSyntaxErrorsKeepTheirOwnMessage) {
    QDomDocument doc;
    QString message;
    EXPECT_FALSE(XmlLimits::setContent(doc, QStringLiteral("<a><b></a>"), &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains(QStringLiteral("verschachtelt")));
}

} // namespace
