#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QWidget>

// Finds a control of a window by its name; a missing control ends the test run.
template <class T> T* control(QWidget* window, const char* name)
{
    T* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Picks a sign-out time in an open missed-sign-out dialog (the main client's or another program's copy) and
// presses its OK.
inline void chooseSignOutTime(QWidget* dialog, const QString& hours, const QString& minutes, const QString& half)
{
    control<QComboBox>(dialog, "Combo1")->setCurrentText(hours);
    control<QComboBox>(dialog, "Combo2")->setCurrentText(minutes);
    auto* list = control<QListWidget>(dialog, "List1");
    list->setCurrentItem(list->findItems(half, Qt::MatchExactly).first());
    control<QPushButton>(dialog, "Cmdok")->click();
}
