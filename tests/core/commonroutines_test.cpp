// The routines every window uses: no Close command, help topics, striped lists, message boxes.
#include "tests/support/Fixture.h"
#include "core/widgets/CommonRoutines.h"
#include "core/widgets/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

using namespace trevo;

namespace {
QTextBrowser* helpBrowser()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowTitle() == QLatin1String("Varnel Trevo Help"))
            return top->findChild<QTextBrowser*>();
    }
    return nullptr;
}

// The close event the window system sends when the user clicks the close box or presses Alt+F4.
bool closeBoxAccepted(QWidget* window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window, &event); // as QTest does: sendEvent would clear the spontaneous mark
    return event.isAccepted();
}

void writeTopic(const QString& name, const QByteArray& html)
{
    QFile file(QDir(Fixture::instance().programFolder()).filePath(QStringLiteral("Help/") + name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(html);
}
} // namespace

class CommonRoutinesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fixture::instance(); }

    // The title bar's close box (a close that comes from the window system) is refused; the program's own close
    // goes through.
    void disableCloseButton()
    {
        QWidget plain;
        QVERIFY(closeBoxAccepted(&plain)); // what a close box does to a window without the routine

        QWidget window;
        DisableCloseButton(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!closeBoxAccepted(&window));
        QVERIFY(window.isVisible());
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        DisableCloseButton(nullptr); // ignored
    }

    void helpOpensTheTopicWhateverItsCase()
    {
        writeTopic(QStringLiteral("3-InstallingVarnelTrevo.htm"), "<html><body><p>Installing</p></body></html>");
        writeTopic(QStringLiteral("index.htm"), "<html><body><p>Contents</p></body></html>");
        ShowHelpTopic(helpFilePath(), QStringLiteral("3-installingvarneltrevo.HTM"));
        QTextBrowser* browser = helpBrowser();
        QVERIFY(browser);
        QVERIFY(browser->source().toLocalFile().endsWith(QLatin1String("Help/3-InstallingVarnelTrevo.htm")));
        QVERIFY(browser->toPlainText().contains(QLatin1String("Installing")));

        // Another name of the help set leads to the same topics; a missing topic shows the contents.
        ShowHelpTopic(helpFilePath(QStringLiteral("trevo help.chm")), QStringLiteral("No such topic.htm"));
        QCOMPARE(helpBrowser(), browser);
        QVERIFY(browser->toPlainText().contains(QLatin1String("Contents")));
        browser->window()->close();
    }

    // Help asked for from a modal dialog (F1 in a report dialog, the New Task dialog) is not blocked by it: the
    // reader's keys reach the topic. Once the dialog is gone the viewer stands on its own again.
    void helpAboveAModalDialog()
    {
        writeTopic(QStringLiteral("5-0Reports.htm"), "<html><body><p>Reports</p></body></html>");
        auto* dialog = new QDialog;
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        ShowHelpTopic(helpFilePath(), QStringLiteral("5-0Reports.htm"));
        QTextBrowser* browser = helpBrowser();
        QVERIFY(browser);
        QVERIFY(QTest::qWaitForWindowExposed(browser->window()));
        browser->setFocus();
        QTest::keyClick(browser->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("Reports"));

        delete dialog;
        ShowHelpTopic(helpFilePath(), QStringLiteral("5-0Reports.htm"));
        browser = helpBrowser();
        QVERIFY(browser && !browser->window()->parentWidget());
        browser->window()->close();
    }

    void helpRecorderTakesTheCalls()
    {
        HelpRecorder recorder;
        ShowHelpTopic(helpFilePath(), QStringLiteral("topic.htm"));
        QCOMPARE(recorder.calls.size(), 1);
        QCOMPARE(recorder.calls.first().first, QDir(Fixture::instance().programFolder()).filePath("Help/Trevo.chm"));
        QCOMPARE(recorder.calls.first().second, QStringLiteral("topic.htm"));
        QVERIFY(!helpBrowser());
    }

    void stripedRows()
    {
        QTreeWidget list;
        FormatListView(&list);
        QVERIFY(list.alternatingRowColors());
        QCOMPARE(list.palette().color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(list.palette().color(QPalette::AlternateBase), QColor(247, 247, 247));
        FormatListView(nullptr); // ignored
    }

    void messageRecorderAnswersFromItsScript()
    {
        MessageRecorder recorder;
        recorder.script(MsgAnswer::No);
        QCOMPARE(messageBox(QStringLiteral("Sure?"), MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::No);
        QCOMPARE(messageBox(QStringLiteral("Done"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Tapon")),
                 MsgAnswer::Ok);
        QCOMPARE(recorder.texts(), (QStringList{QStringLiteral("Sure?"), QStringLiteral("Done")}));
        QCOMPARE(recorder.records().first().title, QStringLiteral("Varnel Trevo"));
        QCOMPARE(recorder.records().last().title, QStringLiteral("Tapon"));
        QVERIFY(recorder.records().last().icon == MsgIcon::Information);
    }
};

QTEST_MAIN(CommonRoutinesTest)
#include "commonroutines_test.moc"
