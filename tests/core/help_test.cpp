// The help set: every topic the programs open is there, beside the programs too, and the contents page leads to
// every page, whose links all lead somewhere.
#include "widgets/CommonRoutines.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>
#include <QtTest>

using namespace trevo;

namespace {
const QDir kSource(QStringLiteral(TREVO_SOURCE_DIR));

QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList pages()
{
    return QDir(kSource.filePath(QStringLiteral("help"))).entryList({QStringLiteral("*.htm")}, QDir::Files);
}
} // namespace

class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    // Every topic name written in the programs' code names a page of the set.
    void everyTopicInTheCodeHasItsPage()
    {
        const QRegularExpression topicName(QStringLiteral("\"([^\"\\n]+\\.htm)\""));
        QSet<QString> topics;
        for (const QString& folder : kSource.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (folder == QLatin1String("tests") || folder.startsWith(QLatin1String("build")) ||
                folder == QLatin1String("help"))
                continue;
            QDirIterator files(kSource.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString text = read(files.next());
                for (const QRegularExpressionMatch& match : topicName.globalMatch(text))
                    topics.insert(match.captured(1));
            }
        }
        QVERIFY2(topics.size() >= 5, "the code's topic names were not found");
        const QStringList present = pages();
        const QDir beside(QStringLiteral(TREVO_BIN_DIR "/Help"));
        for (const QString& topic : topics) {
            QVERIFY2(present.contains(topic), qPrintable(topic));
            QVERIFY2(beside.exists(topic), qPrintable(QStringLiteral("not beside the programs: ") + topic));
        }
    }

    // The topics the windows of the whole product name, built or not yet.
    void theProductsTopicsAreThere()
    {
        const QStringList present = pages();
        for (const char* topic :
             {"1-Getting Started.htm", "3-InstallingVarnelTrevo.htm", "4-0-1LoggingOnfor the firsttime.htm",
              "4-1Alookattheinterface.htm", "4-2PerformingCommonTasks.htm", "5-0Reports.htm",
              "6-1A-Editinginformation.htm", "6-1Records.htm", "6-2-0ManagingPendingRequests.htm",
              "6-2-1AssignProjects.htm", "6-2ManagingProjects.htm", "6-3ViewingProjectDetails.htm",
              "6-4ManagingTasks.htm", "6-51-UserSearchEdit.htm", "6-5UserManagement.htm",
              "6-6Reports-Administration.htm", "New Company.htm", "Reports Management.htm"})
            QVERIFY2(present.contains(QLatin1String(topic)), topic);
    }

    // The contents page links every page, and no link of any page leads nowhere.
    void contentsAndLinks()
    {
        const QDir help(kSource.filePath(QStringLiteral("help")));
        const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        QSet<QString> linkedFromContents;
        for (const QString& page : pages()) {
            const QString text = read(help.filePath(page));
            QVERIFY2(text.contains(QLatin1String("<title>")) && text.contains(QLatin1String("<h1>")), qPrintable(page));
            for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
                const QString target = QUrl(match.captured(1)).path();
                QVERIFY2(help.exists(target), qPrintable(page + QStringLiteral(" -> ") + target));
                if (page == QLatin1String("index.htm"))
                    linkedFromContents.insert(target);
            }
        }
        for (const QString& page : pages()) {
            if (page != QLatin1String("index.htm"))
                QVERIFY2(linkedFromContents.contains(page), qPrintable(QStringLiteral("not in the contents: ") + page));
        }
    }

    // The help window behaves as the help system it stands in for: its contents list every topic, Back returns to
    // the topic seen before, Esc closes it.
    void helpWindowBackContentsEsc()
    {
        const QString helpFile = kSource.filePath(QStringLiteral("help/Trevo.chm"));
        ShowHelpTopic(helpFile, QStringLiteral("4-1Alookattheinterface.htm"));
        QWidget* viewer = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("HelpViewer") && window->isVisible())
                viewer = window;
        QVERIFY(viewer);
        auto* contents = viewer->findChild<QListWidget*>(QStringLiteral("contents"));
        auto* topic = viewer->findChild<QTextBrowser*>(QStringLiteral("topic"));
        auto* back = viewer->findChild<QAction*>(QStringLiteral("back"));
        QCOMPARE(contents->count(), pages().size());
        const QUrl first = topic->source();
        QVERIFY(first.toLocalFile().endsWith(QLatin1String("4-1Alookattheinterface.htm")));
        QVERIFY(contents->currentItem()); // the contents show where the reader is
        QVERIFY(!back->isEnabled());

        const int other = contents->currentRow() == 0 ? 1 : 0;
        emit contents->itemActivated(contents->item(other));
        QVERIFY(topic->source() != first);
        QCOMPARE(contents->currentRow(), other);
        QVERIFY(back->isEnabled());
        back->trigger();
        QCOMPARE(topic->source(), first);

        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QPointer<QWidget> alive(viewer);
        QTest::keyClick(topic, Qt::Key_Escape);
        QTRY_VERIFY(!alive || !alive->isVisible());
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
