#pragma once

#include <QToolBar>

class QAction;

namespace trevo {

// A toolbar whose buttons are reached by number, from 1, in the order they stand (a separator takes a number
// too). Each button has a caption, a key (the objectName of its action), a tool tip, and its own visibility and
// enabled state. A click passes the button's number and key. Buttons may be added in code or in a .ui form
// (each <addaction> is one button).
class IndexedToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit IndexedToolBar(QWidget* parent = nullptr);

    // Appends a button; returns its number.
    int addButton(const QString& key, const QString& toolTip, const QIcon& icon = QIcon(),
                  const QString& caption = QString());
    int addSeparatorButton();

    int buttonCount() const;
    // The button's action; nullptr for a number outside 1 to buttonCount().
    QAction* button(int index) const;
    bool isSeparatorButton(int index) const;
    // The button's tool button on the bar (to place a pop-up under it); nullptr for a separator.
    QWidget* buttonWidget(int index) const;

    QString key(int index) const;
    QString caption(int index) const;
    void setCaption(int index, const QString& caption);
    QString toolTipOf(int index) const;

    bool isButtonVisible(int index) const;
    void setButtonVisible(int index, bool visible);
    void setButtonsVisible(int first, int last, bool visible);
    // A hidden button cannot be clicked; it keeps its own enabled state for when it is shown again.
    bool isButtonEnabled(int index) const;
    void setButtonEnabled(int index, bool enabled);

    // A click as the user makes it: nothing happens for a separator, a hidden or disabled button, or while the
    // bar itself is hidden.
    void clickButton(int index);

signals:
    void buttonClick(int index, const QString& key);

private:
    void onTriggered(QAction* action);
};

} // namespace trevo
