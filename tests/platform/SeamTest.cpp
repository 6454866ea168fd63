#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include "platform/Seam.h"
#include "shell/ColourChooser.h"
#include "shell/FileChooser.h"

namespace {

class Greeter : public Seam<Greeter> {
public:
    virtual ~Greeter() = default;
    virtual int answer() = 0;
    static Greeter& fallback();
};

struct Fixed : Greeter {
    explicit Fixed(int n) : n(n) {}
    int answer() override { return n; }
    int n;
};

Greeter& Greeter::fallback() {
    static Fixed none(0);
    return none;
}

} // namespace

// Scopes nest and put back what was there; a reset of all seams drops even an implementation
// that a test left installed, as the test main does before every test.
TEST(Seam, ScopesNestAndResetAllReturnsToTheFallback) {
    EXPECT_EQ(Greeter::current().answer(), 0);
    EXPECT_FALSE(Greeter::isInstalled());
    Fixed one(1), two(2);
    {
        Greeter::Scope outer(one);
        EXPECT_EQ(Greeter::current().answer(), 1);
        {
            Greeter::Scope inner(two);
            EXPECT_EQ(Greeter::current().answer(), 2);
        }
        EXPECT_EQ(Greeter::current().answer(), 1);
    }
    EXPECT_EQ(Greeter::current().answer(), 0);

    Greeter::install(&two); // left behind, as by a test that failed before removing it
    Seams::resetAll();
    EXPECT_EQ(Greeter::current().answer(), 0);
    EXPECT_FALSE(Greeter::isInstalled());
}

namespace {

struct AnsweringFileChooser final : FileChooser {
    QString openFile(const FileChoice&) override { return QStringLiteral("left behind"); }
    QString openFolder(const FileChoice&) override { return QStringLiteral("left behind"); }
};

struct AnsweringColourChooser final : ColourChooser {
    std::optional<QColor> chooseColour(const QColor&, const QString&, QObject*) override {
        return QColor(Qt::green);
    }
};

} // namespace

// The choosers' fakes do not outlive their test: the first of these two tests leaves both
// installed, as a test that failed before removing them would, and the second, run next in the
// same program, meets the fallbacks again because the test main resets every seam before each
// test. Alone each passes trivially; the third runs the pair in one program, in order.
TEST(ChooserSeamsAcrossTests, FakesLeftInstalled) {
    static AnsweringFileChooser files;
    static AnsweringColourChooser colours;
    FileChooser::install(&files);
    ColourChooser::install(&colours);
    EXPECT_EQ(FileChooser::current().openFile({}), QStringLiteral("left behind"));
}

TEST(ChooserSeamsAcrossTests, TheNextTestMeetsTheFallbacks) {
    EXPECT_FALSE(FileChooser::isInstalled());
    EXPECT_FALSE(ColourChooser::isInstalled());
    EXPECT_EQ(FileChooser::current().openFile({.title = QStringLiteral("Datei")}), QString());
    EXPECT_EQ(FileChooser::current().openFolder({.title = QStringLiteral("Ordner")}), QString());
    EXPECT_EQ(ColourChooser::current().chooseColour(Qt::red, QStringLiteral("Farbe"), nullptr),
              std::nullopt);
}

TEST(ChooserSeams, AFakeLeftInstalledIsGoneInTheNextTest) {
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=ChooserSeamsAcrossTests.*")});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString out = QString::fromUtf8(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 2 tests."))) << out.toStdString();
}
