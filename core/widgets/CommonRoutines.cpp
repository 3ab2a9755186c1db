/*
 * These are the routines the windows share: a filter that blocks closes, a process-wide help file
 * setting, a help viewer over the HTML topics of a Help folder, striped lists, and starting a
 * sibling program with a message when it fails. ShowHelpTopic keeps one HelpViewer through a
 * QPointer, puts it under any open modal dialog, and asks it for a topic. The viewer fills its
 * contents from topicsInReadingOrder and keeps the selected row in step with whatever page its
 * browser shows. While a HelpRecorder is active, the calls are recorded and no window appears.
 */
#include "core/widgets/CommonRoutines.h"

#include "core/widgets/ListView.h"

#include "core/platform/ProgramFolder.h"
#include "core/platform/ProgramLaunch.h"
#include "core/widgets/MessageBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

// Refuses the closes that come from the window system (close box, Alt+F4); close() from the program goes through.
class CloseBlocker : public QObject
{
public:
    using QObject::QObject;

protected:
    // Only spontaneous close events, which come from the window system, are swallowed;
    // QWidget::close() sends a non-spontaneous one, so the window's own buttons still close it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && event->spontaneous()) {
            // Ignoring the event keeps the window open, and returning true keeps the event from
            // reaching the widget's closeEvent.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A function-local static holds the setting, so it is built on first use and shared by every
// window in the process.
QString& helpFileSetting()
{
    static QString file;
    return file;
}

// The Help folder holds the topics as HTML files; names are matched without regard to case. A topic may name a
// section of its page after a "#".
QString findTopic(const QDir& folder, const QString& topic)
{
    // Only the part before "#" names the file, so "Orders.htm#Totals" searches for "Orders.htm";
    // "#Totals" alone has an empty page and finds nothing.
    const QString page = topic.section(QLatin1Char('#'), 0, 0);
    if (page.isEmpty())
        return QString();
    // Where two files differ only in case, the first one in the listing wins.
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files)) {
        if (info.fileName().compare(page, Qt::CaseInsensitive) == 0)
            return info.filePath();
    }
    return QString();
}

// The topic's title as its page gives it, else its file name without the extension.
QString topicTitle(const QFileInfo& file)
{
    QFile page(file.filePath());
    if (page.open(QIODevice::ReadOnly)) {
        // Only the first 4096 bytes are searched. The pattern needs at least one non-blank
        // character, so an empty title, or one beyond those bytes, falls back to the file name.
        static const QRegularExpression title(QStringLiteral("<title>\\s*([^<]*\\S)\\s*</title>"),
                                              QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = title.match(QString::fromUtf8(page.read(4096)));
        if (match.hasMatch())
            return match.captured(1).simplified();
    }
    // completeBaseName drops only the last suffix: "orders.v2.htm" gives "orders.v2".
    return file.completeBaseName();
}

// Every topic of the Help folder in reading order: the contents page, the pages it links to in its order, then any
// other page by file name.
QList<QFileInfo> topicsInReadingOrder(const QDir& folder)
{
    // The list holds absolute paths: the index page first, then each linked page once, in the
    // order of its first link.
    QStringList order;
    if (const QString index = findTopic(folder, QStringLiteral("index.htm")); !index.isEmpty()) {
        order << QFileInfo(index).absoluteFilePath();
        QFile page(index);
        if (page.open(QIODevice::ReadOnly)) {
            // The capture stops at a quote or "#", so href="orders.htm#totals" yields
            // "orders.htm"; links into other folders or to sites match no file here and are
            // skipped.
            static const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"),
                                                 QRegularExpression::CaseInsensitiveOption);
            for (const QRegularExpressionMatch& match : link.globalMatch(QString::fromUtf8(page.readAll()))) {
                // Percent-decoding lets "Order%20Entry.htm" find "Order Entry.htm".
                const QString topic = findTopic(folder, QUrl::fromPercentEncoding(match.captured(1).toUtf8()));
                if (!topic.isEmpty() && !order.contains(QFileInfo(topic).absoluteFilePath()))
                    order << QFileInfo(topic).absoluteFilePath();
            }
        }
    }
    QList<QFileInfo> topics;
    // A file is a topic only when its suffix starts with "htm" in any case (htm, HTML); listing by
    // name gives the order that unlinked pages keep.
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        if (file.suffix().startsWith(QLatin1String("htm"), Qt::CaseInsensitive))
            topics << file;
    }
    // An unlinked page ranks order.size(), after every linked page, and stable_sort keeps the name
    // order among such pages. For example, with order [index, b] and files a, b, index, the result
    // is index, b, a.
    auto rank = [&order](const QFileInfo& file) {
        const qsizetype at = order.indexOf(file.absoluteFilePath());
        return at < 0 ? order.size() : at;
    };
    std::stable_sort(topics.begin(), topics.end(),
                     [&rank](const QFileInfo& a, const QFileInfo& b) { return rank(a) < rank(b); });
    return topics;
}

// The help window, as the help system it stands in for: the contents (every topic of the Help folder) beside the
// topic, Back and Forward through the topics seen, Esc closes it.
class HelpViewer : public QWidget
{
public:
    // WA_DeleteOnClose deletes the viewer when it closes, and the QPointer in ShowHelpTopic then
    // reads null, so the next call builds a new one.
    HelpViewer()
    {
        setObjectName(QStringLiteral("HelpViewer"));
        setWindowTitle(QStringLiteral("Varnel Trevo Help"));
        setAttribute(Qt::WA_DeleteOnClose);
        resize(900, 600);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("helpToolBar"));
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        layout->addWidget(bar);
        auto* splitter = new QSplitter(this);
        layout->addWidget(splitter, 1);
        m_contents = new QListWidget(splitter);
        m_contents->setObjectName(QStringLiteral("contents"));
        m_browser = new QTextBrowser(splitter);
        m_browser->setObjectName(QStringLiteral("topic"));
        m_browser->setOpenLinks(true);
        // Only the browser grows when the window widens; 240 and 660 split the initial 900-pixel
        // width.
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({240, 660});

        m_back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"), m_browser,
                                &QTextBrowser::backward);
        m_back->setObjectName(QStringLiteral("back"));
        m_back->setShortcut(QKeySequence::Back);
        m_forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"),
                                   m_browser, &QTextBrowser::forward);
        m_forward->setObjectName(QStringLiteral("forward"));
        m_forward->setShortcut(QKeySequence::Forward);
        QAction* contents = bar->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                           QStringLiteral("&Contents"), this, [this] { showContentsPage(); });
        contents->setObjectName(QStringLiteral("contentsPage"));
        // Back and Forward start disabled, then follow the browser's history through its
        // availability signals.
        m_back->setEnabled(false);
        m_forward->setEnabled(false);
        connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
        connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
        connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::markTopic);
        // Both activation and a single click open the item, so the list works with the keyboard
        // and with the mouse.
        connect(m_contents, &QListWidget::itemActivated, this, &HelpViewer::openItem);
        connect(m_contents, &QListWidget::itemClicked, this, &HelpViewer::openItem);

        // The action must be added to the widget for its Esc shortcut to work; WindowShortcut
        // makes it fire whichever child of the viewer has focus.
        auto* close = new QAction(this);
        close->setShortcut(Qt::Key_Escape);
        close->setShortcutContext(Qt::WindowShortcut);
        connect(close, &QAction::triggered, this, &QWidget::close);
        addAction(close);
    }

    void showTopic(const QDir& folder, const QString& topic)
    {
        // The list is rebuilt only for a new folder or when it is empty, so repeated help calls
        // reuse it.
        if (folder.absolutePath() != m_folder.absolutePath() || m_contents->count() == 0)
            fillContents(folder);
        // The search path lets relative links and images inside pages resolve against the Help
        // folder.
        m_browser->setSearchPaths({folder.absolutePath()});
        const QString file = findTopic(folder, topic);
        if (!file.isEmpty()) {
            QUrl page = QUrl::fromLocalFile(file);
            // Everything after the first "#" becomes the URL fragment.
            const QString section = topic.section(QLatin1Char('#'), 1);
            page.setFragment(section, QUrl::DecodedMode);
            m_browser->setSource(page);
            if (!section.isEmpty())
                m_browser->scrollToAnchor(section); // also when the page was already there, scrolled elsewhere
        } else
            showContentsPage();
    }

private:
    void fillContents(const QDir& folder)
    {
        m_folder = folder;
        m_contents->clear();
        for (const QFileInfo& file : topicsInReadingOrder(folder)) {
            auto* item = new QListWidgetItem(topicTitle(file), m_contents);
            item->setData(Qt::UserRole, file.absoluteFilePath());
        }
    }

    void showContentsPage()
    {
        // The index page is preferred, then the first topic in reading order, then a fixed message
        // when the folder has no topics.
        const QString index = findTopic(m_folder, QStringLiteral("index.htm"));
        if (!index.isEmpty())
            m_browser->setSource(QUrl::fromLocalFile(index));
        else if (m_contents->count() > 0)
            openItem(m_contents->item(0));
        else
            m_browser->setHtml(QStringLiteral("<p>The help topic could not be found.</p>"));
    }

    void openItem(QListWidgetItem* item)
    {
        if (item)
            m_browser->setSource(QUrl::fromLocalFile(item->data(Qt::UserRole).toString()));
    }

    // The contents follow the topic shown, however it was reached (a link, Back).
    void markTopic(const QUrl& source)
    {
        // Paths are compared in absolute form, as fillContents stored them, so a page reached
        // through a relative link still marks its row; a page not in the list clears the
        // selection.
        const QString shown = QFileInfo(source.toLocalFile()).absoluteFilePath();
        for (int i = 0; i < m_contents->count(); ++i) {
            if (m_contents->item(i)->data(Qt::UserRole).toString() == shown) {
                m_contents->setCurrentRow(i);
                return;
            }
        }
        m_contents->clearSelection();
    }

    QDir m_folder;
    QListWidget* m_contents;
    QTextBrowser* m_browser;
    QAction* m_back;
    QAction* m_forward;
};

} // namespace

namespace trevo {

void DisableCloseButton(QWidget* window)
{
    // A null window is ignored.
    if (!window)
        return;
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
    // The filter is a child of the window and is deleted with it; removing the close box alone
    // would still let Alt+F4 through.
    window->installEventFilter(new CloseBlocker(window));
}

void ShowHelpTopic(const QString& helpFile, const QString& topic)
{
    // While a recorder is active, the call is stored and nothing is shown.
    if (trevo::HelpRecorder* recorder = trevo::HelpRecorder::active()) {
        recorder->calls.append({helpFile, topic});
        return;
    }
    // The viewer outlives each call. The pointer turns null when the viewer deletes itself on
    // close, or when it is deleted along with a dialog it was parented to.
    static QPointer<HelpViewer> viewer;
    if (!viewer)
        viewer = new HelpViewer;
    // A modal dialog blocks every window but its own: while one is open the viewer belongs to it, so that it shows
    // above the dialog and can be read and scrolled.
    QWidget* modal = QApplication::activeModalWidget();
    // The parent changes only when the modal dialog changed. With no dialog, modal is null and the
    // viewer becomes top-level again; Qt::Window keeps it a separate window rather than a child
    // drawn inside the dialog.
    if (viewer->parentWidget() != modal)
        viewer->setParent(modal, Qt::Window);
    // Only the folder of helpFile is used, so any set name in it leads to the same topics.
    viewer->showTopic(QFileInfo(helpFile).dir(), topic);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

void FormatListView(QWidget* list, QColor first, QColor second)
{
    // A ListView is tried first. Any other item view gets Base and AlternateBase in its palette,
    // with alternating rows on.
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

void setApplicationHelpFile(const QString& helpFile)
{
    helpFileSetting() = helpFile;
}

QString applicationHelpFile()
{
    return helpFileSetting();
}

void startProgramOrTell(const QString& program, const QString& missing, const QString& failed, LaunchWindow window)
{
    // Started shows nothing. Missing appends the program folder in native separators, so "X is not
    // installed" becomes "X is not installed (<folder>)." Failed shows its text as given, with a
    // critical icon.
    switch (startProgramBeside(program, window)) {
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
    // The path is joined with "/" under the program folder.
    return QDir(programFolder()).filePath(QStringLiteral("Help/") + fileName);
}

} // namespace trevo
