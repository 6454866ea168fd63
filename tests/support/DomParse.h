#pragma once
// The element tree of a piece of XML that a test writes inline.

#include <QDomDocument>
#include <QString>
#include <gtest/gtest.h>

// Parses `xml` into `doc` and returns its root element; text that does not parse fails the
// test and is named in the failure.
inline QDomElement parse(QDomDocument& doc, const QString& xml) {
    EXPECT_TRUE(bool(doc.setContent(xml))) << qPrintable(xml);
    return doc.documentElement();
}
