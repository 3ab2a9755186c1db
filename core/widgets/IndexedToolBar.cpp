/*
 * A toolbar whose actions are addressed by their 1-based position, with separators counted. Every
 * lookup goes through button(), which returns nullptr outside the range, so each getter returns an
 * empty value and each setter does nothing for a bad number. The enabled state is also kept in a
 * dynamic property, so it can still be read while the action is hidden. clickButton triggers the
 * action, so a click from code and one from the user both reach buttonClick through onTriggered
 * and pass the same checks.
 */
#include "core/widgets/IndexedToolBar.h"

#include <QAction>

namespace trevo {

namespace {
// A hidden action reports itself disabled; its own state is kept here so that showing it brings it back.
const char* const kEnabled = "indexedToolBarEnabled";
} // namespace

IndexedToolBar::IndexedToolBar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    // Every trigger, whether from the bar itself or from clickButton, passes through onTriggered
    // before buttonClick is emitted.
    connect(this, &QToolBar::actionTriggered, this, &IndexedToolBar::onTriggered);
}

int IndexedToolBar::addButton(const QString& key, const QString& toolTip, const QIcon& icon, const QString& caption)
{
    QAction* action = addAction(icon, caption);
    action->setObjectName(key);
    action->setToolTip(toolTip);
    // The new action stands last, so the count is its number: on an empty bar the first button
    // returns 1.
    return buttonCount();
}

int IndexedToolBar::addSeparatorButton()
{
    addSeparator();
    return buttonCount();
}

int IndexedToolBar::buttonCount() const
{
    return int(actions().size());
}

QAction* IndexedToolBar::button(int index) const
{
    const QList<QAction*> all = actions();
    if (index < 1 || index > all.size())
        return nullptr;
    return all.at(index - 1);
}

bool IndexedToolBar::isSeparatorButton(int index) const
{
    const QAction* action = button(index);
    return action && action->isSeparator();
}

QWidget* IndexedToolBar::buttonWidget(int index) const
{
    QAction* action = button(index);
    if (!action || action->isSeparator())
        return nullptr;
    return widgetForAction(action);
}

QString IndexedToolBar::key(int index) const
{
    const QAction* action = button(index);
    return action ? action->objectName() : QString();
}

QString IndexedToolBar::caption(int index) const
{
    const QAction* action = button(index);
    return action ? action->text() : QString();
}

void IndexedToolBar::setCaption(int index, const QString& caption)
{
    if (QAction* action = button(index))
        action->setText(caption);
}

QString IndexedToolBar::toolTipOf(int index) const
{
    const QAction* action = button(index);
    return action && !action->isSeparator() ? action->toolTip() : QString();
}

bool IndexedToolBar::isButtonVisible(int index) const
{
    const QAction* action = button(index);
    return action && action->isVisible();
}

void IndexedToolBar::setButtonVisible(int index, bool visible)
{
    if (QAction* action = button(index))
        action->setVisible(visible);
}

void IndexedToolBar::setButtonsVisible(int first, int last, bool visible)
{
    for (int index = first; index <= last; ++index)
        setButtonVisible(index, visible);
}

bool IndexedToolBar::isButtonEnabled(int index) const
{
    const QAction* action = button(index);
    if (!action)
        return false;
    if (action->isVisible())
        return action->isEnabled();
    const QVariant own = action->property(kEnabled);
    // With no property, setButtonEnabled was never called for this action, and a hidden button
    // then reads as enabled.
    return !own.isValid() || own.toBool();
}

void IndexedToolBar::setButtonEnabled(int index, bool enabled)
{
    if (QAction* action = button(index)) {
        action->setProperty(kEnabled, enabled);
        action->setEnabled(enabled);
    }
}

void IndexedToolBar::clickButton(int index)
{
    QAction* action = button(index);
    // isVisibleTo(window()) asks whether the bar is shown within its own window, so a bar hidden
    // inside a visible window refuses the click.
    if (!action || action->isSeparator() || !action->isVisible() || !isButtonEnabled(index) || !isVisibleTo(window()))
        return;
    action->trigger();
}

void IndexedToolBar::onTriggered(QAction* action)
{
    // indexOf gives -1 for an action no longer on the bar, which makes the index 0 and drops the
    // click. The third action gives 2 + 1 = 3.
    const int index = int(actions().indexOf(action)) + 1;
    if (index < 1 || action->isSeparator() || !action->isVisible() || !isButtonEnabled(index))
        return;
    emit buttonClick(index, action->objectName());
}

} // namespace trevo
