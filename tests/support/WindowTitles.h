#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Window titles as the user sees them. Every window of the programs is listed with its caption in
// WindowTitles.cpp (windowCaptions): add each new window there.

// The title the window system shows for a window: its own title, and the application's display name after it
// when the program has set one (Qt's window system layer adds it).
QString shownTitle(const QWidget* window);

// Walks every window shown now (the top-level windows and the child windows of each MDI area) and returns one line
// for each whose shown title differs from its caption, or which has no caption listed. Empty when all agree:
// QCOMPARE(wrongWindowTitles(), QStringList()).
QStringList wrongWindowTitles();
