#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Finds a control of a window by its name; a missing control ends the test run.
template <class T> T* control(QWidget* window, const char* name)
{
    T* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Types a login name and a password into a login window (the main client's or the reception desk's) and presses
// its Login.
inline void logInWith(QWidget* loginWindow, const QString& name, const QString& password)
{
    control<QLineEdit>(loginWindow, "txtLogin")->setText(name);
    control<QLineEdit>(loginWindow, "txtpassword")->setText(password);
    control<QPushButton>(loginWindow, "Cmdlogin")->click();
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

// The named control that holds the focus (a picker's or a combo box's edit field stands for its control).
inline QString focusedControl()
{
    QWidget* widget = QApplication::focusWidget();
    while (widget && (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))))
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

// The controls Tab goes through in a window from its control `first`, at most `most` of them, `first` last when
// Tab comes round to it; "(stays)" where Tab does not move on.
inline QStringList tabRound(QWidget* window, const QString& first, int most)
{
    QApplication::setActiveWindow(window->window());
    control<QWidget>(window, qPrintable(first))->setFocus(Qt::TabFocusReason);
    QStringList round;
    for (int step = 0; step < most; ++step) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        if (QApplication::focusWidget() == before) {
            round << QStringLiteral("(stays)");
            break;
        }
        round << focusedControl();
        if (round.last() == first)
            break;
    }
    return round;
}
