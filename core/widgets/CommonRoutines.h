#pragma once

#include "core/platform/ActiveWhileAlive.h"
#include "core/platform/ProgramLaunch.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace trevo {

// Routines every window of the programs uses.

// Takes away the window's Close command: the title bar's close box and Alt+F4 no longer close it; the window can
// still be closed by its own buttons.
void DisableCloseButton(QWidget* window);

// Opens a topic of the help set. `helpFile` names the set ("<program folder>/Help/Trevo.chm"); every name of the
// set leads to the topics of the Help folder beside the programs, whatever its letter case. A topic followed by
// "#name" opens the page at its anchor "name".
void ShowHelpTopic(const QString& helpFile, const QString& topic);

// Striped rows: the first row in `first`, the next in `second`, and so on. `list` is a ListView (striped in its
// report view; its icon views show the first colour) or any item view; other widgets are left as they are.
void FormatListView(QWidget* list, QColor first = QColor(255, 255, 255), QColor second = QColor(247, 247, 247));

// The application's help file, as each window sets it when it loads (F1 with no handler of its own opens it).
void setApplicationHelpFile(const QString& helpFile);
QString applicationHelpFile();

// Starts another program of the system from the program's folder; when it is not there the user is told
// `missing` (the folder follows in parentheses), when it cannot be run `failed`.
void startProgramOrTell(const QString& program, const QString& missing, const QString& failed,
                        LaunchWindow window = LaunchWindow::Normal);

// "<program folder>/Help/Trevo.chm", the path the windows pass to ShowHelpTopic.
QString helpFilePath(const QString& fileName = QStringLiteral("Trevo.chm"));

// While one lives, ShowHelpTopic records its calls instead of opening the viewer.
class HelpRecorder : public ActiveWhileAlive<HelpRecorder>
{
public:
    QList<QPair<QString, QString>> calls; // help file, topic
};

} // namespace trevo
