// The help set: every topic the programs open is there, beside the programs too; from those topics the links lead
// to every page, and no link or section named leads nowhere.
#include "core/widgets/CommonRoutines.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>
#include <QtTest>

using namespace trevo;

namespace {
const QDir kSource(QStringLiteral(TREVO_SOURCE_DIR));
const QDir kHelp(kSource.filePath(QStringLiteral("help")));

QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList pages()
{
    return kHelp.entryList({QStringLiteral("*.htm")}, QDir::Files);
}

// Every topic name written in the programs' code ("page.htm" or "page.htm#section").
QSet<QString> codeTopics()
{
    const QRegularExpression topicName(QStringLiteral("\"([^\"\\n]+\\.htm(#[^\"\\n]*)?)\""));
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
    return topics;
}

// The sections a page can be opened at.
QSet<QString> anchorsOf(const QString& page)
{
    static const QRegularExpression anchor(QStringLiteral("<a\\s+name=\"([^\"]+)\""));
    QSet<QString> names;
    for (const QRegularExpressionMatch& match : anchor.globalMatch(read(kHelp.filePath(page))))
        names.insert(match.captured(1));
    return names;
}

// The help window the last ShowHelpTopic opened.
QWidget* shownViewer()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("HelpViewer") && window->isVisible())
            return window;
    return nullptr;
}

// Where a topic or link leads: a page of the Help folder, named exactly as the file is (links are followed by
// the file system), and a section that page has. Empty when it leads somewhere.
QString fault(const QString& from, const QUrl& target)
{
    if (!target.scheme().isEmpty() || target.path().contains(QLatin1Char('/')))
        return from + QStringLiteral(" -> not a page of the help: ") + target.toString();
    const QString page = target.path().isEmpty() ? from : target.path();
    if (!pages().contains(page))
        return from + QStringLiteral(" -> no page ") + page;
    if (target.hasFragment() && !anchorsOf(page).contains(target.fragment()))
        return from + QStringLiteral(" -> no section ") + target.fragment() + QStringLiteral(" in ") + page;
    return QString();
}
} // namespace

class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts without a help window (and so with no history in it).
    void cleanup()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("HelpViewer"))
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every topic the programs name is a page of the set (at a section it has), and is copied beside the programs.
    void everyTopicInTheCodeHasItsPage()
    {
        const QSet<QString> topics = codeTopics();
        QVERIFY2(topics.size() >= 5, "the code's topic names were not found");
        const QDir beside(QStringLiteral(TREVO_BIN_DIR "/Help"));
        for (const QString& topic : topics) {
            const QUrl target(topic);
            const QString problem = fault(QStringLiteral("code"), target);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QVERIFY2(beside.exists(target.path()), qPrintable(QStringLiteral("not beside the programs: ") + topic));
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

    // Following the links from the pages the programs open reaches every page; no link of any page leads nowhere.
    void everyPageIsReachedByLinks()
    {
        const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
        QStringList toVisit;
        for (const QString& topic : codeTopics())
            toVisit.append(QUrl(topic).path());
        QSet<QString> reached;
        while (!toVisit.isEmpty()) {
            const QString page = toVisit.takeLast();
            if (reached.contains(page))
                continue;
            reached.insert(page);
            const QString text = read(kHelp.filePath(page));
            QVERIFY2(text.contains(QLatin1String("<title>")) && text.contains(QLatin1String("<h1>")), qPrintable(page));
            for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
                const QUrl target(match.captured(1));
                const QString problem = fault(page, target);
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
                if (!target.path().isEmpty())
                    toVisit.append(target.path());
            }
        }
        for (const QString& page : pages())
            QVERIFY2(reached.contains(page), qPrintable(QStringLiteral("no link leads to ") + page));
    }

    // The contents page lists every page.
    void contentsListEveryPage()
    {
        const QString contents = read(kHelp.filePath(QStringLiteral("index.htm")));
        for (const QString& page : pages()) {
            if (page != QLatin1String("index.htm"))
                QVERIFY2(contents.contains(QStringLiteral("href=\"%1\"").arg(page)),
                         qPrintable(QStringLiteral("not in the contents: ") + page));
        }
    }

    // The help window's contents are in the contents page's reading order: that page, then its links in turn.
    void contentsFollowTheContentsPage()
    {
        const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)\""));
        QStringList order{QStringLiteral("index.htm")};
        for (const QRegularExpressionMatch& match : link.globalMatch(read(kHelp.filePath(QStringLiteral("index.htm")))))
            order << match.captured(1);
        QCOMPARE(order.size(), pages().size());

        ShowHelpTopic(kHelp.filePath(QStringLiteral("Trevo.chm")), QStringLiteral("5-0Reports.htm"));
        QWidget* viewer = shownViewer();
        QVERIFY(viewer);
        auto* contents = viewer->findChild<QListWidget*>(QStringLiteral("contents"));
        QStringList listed;
        for (int i = 0; i < contents->count(); ++i)
            listed << QFileInfo(contents->item(i)->data(Qt::UserRole).toString()).fileName();
        QCOMPARE(listed, order);
    }

    // A topic with a section opens its page there, also when the page is already shown further up.
    void topicOpensAtItsSection()
    {
        const QString helpFile = kHelp.filePath(QStringLiteral("Trevo.chm"));
        for (int round = 0; round < 2; ++round) {
            ShowHelpTopic(helpFile, QStringLiteral("4-1Alookattheinterface.htm"));
            QWidget* viewer = shownViewer();
            QVERIFY(viewer);
            auto* topic = viewer->findChild<QTextBrowser*>(QStringLiteral("topic"));
            topic->resize(400, 200); // the page is longer than the window
            topic->verticalScrollBar()->setValue(0);
            ShowHelpTopic(helpFile, QStringLiteral("4-1Alookattheinterface.htm#sign-in-module"));
            QCOMPARE(topic->source().fileName(), QStringLiteral("4-1Alookattheinterface.htm"));
            QVERIFY2(topic->verticalScrollBar()->value() > 0, "the page was not opened at its section");
        }
    }

    // The help window behaves as the help system it stands in for: its contents list every topic, Back returns to
    // the topic seen before, Esc closes it.
    void helpWindowBackContentsEsc()
    {
        const QString helpFile = kSource.filePath(QStringLiteral("help/Trevo.chm"));
        ShowHelpTopic(helpFile, QStringLiteral("4-1Alookattheinterface.htm"));
        QWidget* viewer = shownViewer();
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
