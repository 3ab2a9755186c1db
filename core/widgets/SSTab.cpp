/*
 * Turns the tab widget's page change into Click, carrying the page current before, and gives its
 * size and place in twips.
 */
#include "core/widgets/SSTab.h"

#include "core/widgets/Twips.h"

#include <QTabBar>

namespace trevo {

SSTab::SSTab(QWidget* parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this](int tab) {
        // m_current starts at -1, so the first page made current raises no Click; setTab still
        // updates m_current, which keeps later Clicks right.
        const int previous = std::exchange(m_current, tab);
        if (!m_setting && previous >= 0)
            emit Click(previous);
    });
}

void SSTab::setTab(int tab)
{
    m_setting = true;
    setCurrentIndex(tab);
    m_setting = false;
}

int SSTab::Width() const
{
    return trevo::pixelsToTwips(width());
}

int SSTab::Height() const
{
    return trevo::pixelsToTwips(height());
}

int SSTab::TabHeight() const
{
    return trevo::pixelsToTwips(tabBar()->sizeHint().height());
}

void SSTab::Move(double left, double top, double width, double height)
{
    trevo::moveTwips(this, left, top, width, height);
}

} // namespace trevo
