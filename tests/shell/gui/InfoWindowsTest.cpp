/*
 * Drives the tips list and the information windows it opens through real mouse and key events. A
 * double click on a topic closes the single tips window and opens an information window for that
 * topic, and each further topic adds another. Closing takes effect with a delay, so the tests wait
 * for a window to go before they count or reopen. The fixture closes what is left over, so that
 * the next test starts without a tips window.
 */
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include "app/InfoTopics.h"
#include "app/gui/winTipps.h"
#include "shell/gui/winInfo.h"
#include "text/StyleMarkup.h"
#include "widgets/myStyleEditField.h"

namespace {

// Takes visible windows only, so one that is closed but not yet deleted is not counted.
QList<winInfo*> infoWindows() {
    QList<winInfo*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* info = qobject_cast<winInfo*>(w); info && info->isVisible())
            out << info;
    return out;
}

struct InfoWindows : ::testing::Test {
    // Waits for the deletion, because instance() would otherwise hand the dying tips window to the
    // next test.
    ~InfoWindows() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<winInfo*>(w) || qobject_cast<winTipps*>(w))
                w->close();
        EXPECT_SOON(!winTipps::existing());
    }

    // Looks the row up by its text in column 2. The single click selects the row first, since a
    // double click without a selection opens nothing. A failed ASSERT leaves only this helper, not
    // the calling test.
    void doubleClickTopic(const QString& inhalt) {
        winTipps* tips = winTipps::instance();
        const auto items = tips->ListBox1->findItems(inhalt, Qt::MatchExactly, 2);
        ASSERT_EQ(items.size(), 1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tips));
        const QPoint at = tips->ListBox1->visualItemRect(items.first()).center();
        QTest::mouseClick(tips->ListBox1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tips->ListBox1->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

TEST_F(InfoWindows, TipsListShowsTheTopics) {
    winTipps* tips = winTipps::instance();
    EXPECT_EQ(winTipps::instance(), tips);
    EXPECT_TRUE(tips->isVisible());
    EXPECT_EQ(tips->windowTitle(), QString("Chorallumiant: Tipps"));
    EXPECT_EQ(tips->size(), QSize(481, 196));
    EXPECT_EQ(tips->StaticText1->text(), QString("Wählen Sie aus den folgenden Themen:"));
    ASSERT_EQ(tips->ListBox1->topLevelItemCount(), 8);
    EXPECT_TRUE(tips->ListBox1->isColumnHidden(0));
    EXPECT_EQ(tips->ListBox1->headerItem()->text(2), QString("Inhalt"));
    // The hidden column 0 carries the key of the topic, the same kind of key that InfoTopics::find
    // takes.
    EXPECT_EQ(tips->ListBox1->topLevelItem(3)->text(0), QString("8"));
}

TEST_F(InfoWindows, DoubleClickOpensTheTopicAndClosesTheTips) {
    doubleClickTopic("Vorlagen");
    EXPECT_SOON(!winTipps::existing());
    auto windows = infoWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->ef->toPlainText().startsWith("Vorlagen benutzen\n\nWenn Sie"));

    doubleClickTopic("Tastenkürzel während der Show");
    EXPECT_SOON(!winTipps::existing());
    windows = infoWindows();
    ASSERT_EQ(windows.size(), 2);
    // topLevelWidgets() promises no order, so the new window is searched for among both.
    bool found = false;
    for (winInfo* w : windows)
        found |= w->ef->toPlainText().startsWith("Tastaturkürzel während der Show\n");
    EXPECT_TRUE(found);

    // The same topic again gives a window of its own.
    doubleClickTopic("Vorlagen");
    EXPECT_SOON(infoWindows().size() == 3);
}

TEST_F(InfoWindows, DoubleClickWithoutSelectionOnlyCloses) {
    winTipps* tips = winTipps::instance();
    tips->ListBox1->clearSelection();
    tips->ListBox1_DoubleClick();
    EXPECT_SOON(!winTipps::existing());
    EXPECT_TRUE(infoWindows().isEmpty());
}

TEST_F(InfoWindows, InfoShowsTheStartOfAReadOnlyText) {
    // There is no delete here because closing the window deletes it.
    auto* info = new winInfo;
    EXPECT_FALSE(info->isVisible());
    const InfoTopic& topic = *InfoTopics::find("8");
    info->showInfo(topic.text, topic.markup);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->windowTitle(), QString("Chorallumiant: Informationen"));
    EXPECT_EQ(info->size(), QSize(466, 250));
    EXPECT_TRUE(info->ef->isReadOnly());
    EXPECT_EQ(info->ef->textCursor().position(), 0);
    EXPECT_EQ(info->ef->textCursor().selectionEnd(), 0);
    EXPECT_EQ(info->ef->verticalScrollBar()->value(), 0);
    // Without this the scroll value of 0 above would prove nothing, as a short text cannot scroll.
    EXPECT_TRUE(info->ef->verticalScrollBar()->maximum() > 0);

    QTest::keyClicks(info->ef, "xyz");
    EXPECT_FALSE(info->ef->toPlainText().contains("xyz"));

    // Sizes are scaled by the field's width against the markup's 446 pixels.
    QTextCursor c(info->ef->document());
    // charFormat() describes the character before the cursor, so position 1 reads the first one.
    // At a field width of 363, size 24 becomes 24 * 363 / 446, about 19.5 before rounding.
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().font().pixelSize(), StyleMarkup::fromReferenceSize(24, 363));
    EXPECT_TRUE(c.charFormat().fontItalic());

    QTest::keyClick(info, Qt::Key_Escape);
    EXPECT_SOON(infoWindows().isEmpty());
}

TEST_F(InfoWindows, OkClosesTheInfoWindow) {
    auto* info = new winInfo;
    info->showInfo(InfoTopics::welcomeText(), InfoTopics::welcomeMarkup());
    // The pointer turns null only when the window is destroyed, so hiding alone would not pass.
    QPointer<winInfo> guard(info);
    QTest::mouseClick(info->PushButton1, Qt::LeftButton);
    EXPECT_SOON(!guard);
}
