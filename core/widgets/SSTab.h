#pragma once

#include <QTabWidget>

namespace trevo {

// The tab strip of the windows: pages with captions, the controls of a page showing only while it is current.
class SSTab : public QTabWidget
{
    Q_OBJECT
    Q_PROPERTY(int Tab READ Tab WRITE setTab)

public:
    explicit SSTab(QWidget* parent = nullptr);

    // The caption of the current page, as designed ("&My View").
    QString Caption() const { return tabText(currentIndex()); }
    void setCaption(const QString& caption) { setTabText(currentIndex(), caption); }
    // The current page, from 0. Setting it does not raise Click.
    int Tab() const { return currentIndex(); }
    void setTab(int tab);

    // Size and place in twips; TabHeight is the height of the row of tabs.
    int Width() const;
    int Height() const;
    int TabHeight() const;
    void Move(double left, double top, double width, double height);

signals:
    // The user made another page current; the argument is the page that was current before.
    void Click(int previousTab);

private:
    int m_current = -1;
    bool m_setting = false;
};

} // namespace trevo
