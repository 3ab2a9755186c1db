#pragma once

#include <QFrame>
#include <QSplitter>
#include <QSplitterHandle>

namespace trevo {

// A splitter between two panes (a Qt splitter: it lays its two panes out itself). Its bar moves with any mouse
// button; while it is dragged a thin dark line follows the pointer and the panes stay, and on release the bar is
// kept at or beyond its lower limit and then at or before its upper limit (the splitter's inner size less a
// margin), the panes follow and released() is emitted. The limits are also the panes' minimum sizes, so that no
// pane is squeezed below them (nor below what its own controls need) when the window gets smaller. Extra room goes
// to the second pane: resizing the window moves no bar. Sizes and limits are in twips.
//
// A splitter whose panes lie above and below each other (a horizontal bar) has the vertical orientation.
class Splitter : public QSplitter
{
    Q_OBJECT
    Q_PROPERTY(int restThickness READ restThickness WRITE setRestThickness)
    Q_PROPERTY(bool dragThicknessOnPress READ dragThicknessOnPress WRITE setDragThicknessOnPress)
    Q_PROPERTY(int lowerLimit READ lowerLimit WRITE setLowerLimit)
    Q_PROPERTY(int upperMargin READ upperMargin WRITE setUpperMargin)

public:
    // The line's thickness while the bar is dragged.
    static constexpr int kDragThickness = 4;

    explicit Splitter(QWidget* parent = nullptr);

    int restThickness() const { return m_restThickness; }
    void setRestThickness(int twips);
    // Whether the press already gives the drag thickness (otherwise the first move does).
    bool dragThicknessOnPress() const { return m_dragOnPress; }
    void setDragThicknessOnPress(bool on) { m_dragOnPress = on; }
    int lowerLimit() const { return m_lowerLimit; }
    void setLowerLimit(int twips);
    int upperMargin() const { return m_upperMargin; }
    void setUpperMargin(int twips);

    // The window's one drag flag, shared by all its splitters; each splitter has its own until one is given.
    void setDragFlag(bool* flag) { m_drag = flag ? flag : &m_ownFlag; }
    bool dragging() const { return *m_drag; }

    // The bar the user drags, and the line that follows the pointer while he does.
    QSplitterHandle* bar() const { return handle(1); }
    QFrame* dragLine() const { return m_line; }

    // The bar's top (horizontal bar) or left edge (vertical bar), and its thickness.
    int position() const;
    void setPosition(double twips);
    int thickness() const;

    // Where a bar released at `position` ends: the lower limit first, then the upper (inner size less margin),
    // which wins when the window is too small for both.
    static int clampPosition(int position, int lowerLimit, int innerSize, int upperMargin);

signals:
    void released();

protected:
    QSplitterHandle* createHandle() override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SplitterBar;
    void press();
    void dragTo(int pixels);
    void release(int pixels);
    void placeLine(int pixels, int twips);
    int along(const QPoint& point) const;
    void applyLimits();

    int m_restThickness = 60;
    bool m_dragOnPress = true;
    int m_lowerLimit = 0;
    int m_upperMargin = 0;
    bool m_ownFlag = false;
    bool* m_drag = &m_ownFlag;
    QFrame* m_line = nullptr;
    bool m_addingLine = false;
};

// The bar of a Splitter: the drag with any button, as the splitter describes it.
class SplitterBar : public QSplitterHandle
{
    Q_OBJECT
public:
    SplitterBar(Qt::Orientation orientation, Splitter* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Splitter* owner() const { return static_cast<Splitter*>(splitter()); }
    int pointer(const QMouseEvent* event) const; // in the splitter, along its orientation
};

} // namespace trevo
