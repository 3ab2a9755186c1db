/*
 * Centres windows by their frame, so the title bar counts, and brings a window to the front.
 */
#include "core/widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace trevo {

void centreOnScreen(QWidget* window)
{
    if (!window)
        return;
    // A window not yet placed on a screen falls back to the primary one.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void bringToFront(QWidget* window)
{
    if (!window)
        return;
    // A minimised window is restored before it is raised.
    window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace trevo
