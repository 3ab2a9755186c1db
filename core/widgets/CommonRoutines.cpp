#include "CommonRoutines.h"

#include "ListView.h"

#include "MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramLaunch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Refuses the closes that come from the window system (close box, Alt+F4); close() from the program goes through.
class CloseBlocker : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QString& helpFileSetting()
{
    static QString file;
    return file;
}

// The Help folder holds the topics as HTML files; names are matched without regard to case.
QString findTopic(const QDir& folder, const QString& topic)
{
    if (topic.isEmpty())
        return QString();
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files)) {
        if (info.fileName().compare(topic, Qt::CaseInsensitive) == 0)
            return info.filePath();
    }
    return QString();
}

class HelpViewer : public QWidget
{
public:
    HelpViewer()
    {
        setObjectName(QStringLiteral("HelpViewer"));
        setWindowTitle(QStringLiteral("Varnel Trevo Help"));
        setAttribute(Qt::WA_DeleteOnClose);
        resize(720, 540);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_browser = new QTextBrowser(this);
        m_browser->setOpenLinks(true);
        layout->addWidget(m_browser);
    }

    void showTopic(const QDir& folder, const QString& topic)
    {
        m_browser->setSearchPaths({folder.absolutePath()});
        const QString file = findTopic(folder, topic);
        if (!file.isEmpty()) {
            m_browser->setSource(QUrl::fromLocalFile(file));
        } else {
            const QString index = findTopic(folder, QStringLiteral("index.htm"));
            if (!index.isEmpty())
                m_browser->setSource(QUrl::fromLocalFile(index));
            else
                m_browser->setHtml(QStringLiteral("<p>The help topic could not be found.</p>"));
        }
    }

private:
    QTextBrowser* m_browser;
};

} // namespace

void DisableCloseButton(QWidget* window)
{
    if (!window)
        return;
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
    window->installEventFilter(new CloseBlocker(window));
}

void ShowHelpTopic(const QString& helpFile, const QString& topic)
{
    if (trevo::HelpRecorder* recorder = trevo::HelpRecorder::active()) {
        recorder->calls.append({helpFile, topic});
        return;
    }
    static QPointer<HelpViewer> viewer;
    if (!viewer)
        viewer = new HelpViewer;
    // A modal dialog blocks every window but its own: while one is open the viewer belongs to it, so that it shows
    // above the dialog and can be read and scrolled.
    QWidget* modal = QApplication::activeModalWidget();
    if (viewer->parentWidget() != modal)
        viewer->setParent(modal, Qt::Window);
    viewer->showTopic(QFileInfo(helpFile).dir(), topic);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

void FormatListView(QWidget* list, QColor first, QColor second)
{
    if (auto* listView = qobject_cast<ListView*>(list)) {
        listView->setStripes(first, second);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(list)) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Base, first);
        palette.setColor(QPalette::AlternateBase, second);
        view->setPalette(palette);
        view->setAlternatingRowColors(true);
    }
}

namespace trevo {

void setApplicationHelpFile(const QString& helpFile)
{
    helpFileSetting() = helpFile;
}

QString applicationHelpFile()
{
    return helpFileSetting();
}

void startProgramOrTell(const QString& program, const QString& missing, const QString& failed)
{
    switch (startProgramBeside(program)) {
    case LaunchResult::Started:
        break;
    case LaunchResult::Missing:
        messageBox(missing + QStringLiteral(" (%1).").arg(QDir::toNativeSeparators(programFolder())), MsgButtons::Ok,
                   MsgIcon::Exclamation);
        break;
    case LaunchResult::Failed:
        messageBox(failed, MsgButtons::Ok, MsgIcon::Critical);
        break;
    }
}

QString helpFilePath(const QString& fileName)
{
    return QDir(programFolder()).filePath(QStringLiteral("Help/") + fileName);
}

} // namespace trevo
