/*
 * Forwards every ConsoleState call to each part added with add, in the order they were added; with
 * no parts, each call does nothing. The list does not own its parts, so each must outlive it.
 */
#include "server/ConsoleState.h"

namespace trevo::server {

void ConsoleStates::showConnected(bool connected)
{
    for (ConsoleState* state : m_states)
        state->showConnected(connected);
}

void ConsoleStates::showUsersNo(const QString& text)
{
    for (ConsoleState* state : m_states)
        state->showUsersNo(text);
}

void ConsoleStates::showDuration(const QString& text)
{
    for (ConsoleState* state : m_states)
        state->showDuration(text);
}

void ConsoleStates::startClock()
{
    for (ConsoleState* state : m_states)
        state->startClock();
}

void ConsoleStates::stopClock()
{
    for (ConsoleState* state : m_states)
        state->stopClock();
}

void ConsoleStates::setGateCycle(bool on)
{
    for (ConsoleState* state : m_states)
        state->setGateCycle(on);
}

// Parts that keep the base askForDataSource, such as the tray menu, do nothing here.
void ConsoleStates::askForDataSource()
{
    for (ConsoleState* state : m_states)
        state->askForDataSource();
}

void ConsoleStates::showGateCycle(const QString& failure)
{
    for (ConsoleState* state : m_states)
        state->showGateCycle(failure);
}

void ConsoleStates::clearGateFailure()
{
    for (ConsoleState* state : m_states)
        state->clearGateFailure();
}

} // namespace trevo::server
