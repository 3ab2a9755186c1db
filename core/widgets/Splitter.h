#pragma once

#include <QFrame>

namespace trevo {

// A splitter bar between two panes of a window. A horizontal bar moves up and down, a vertical one sideways. Any
// mouse button drags it and only the bar moves; on release it takes its rest thickness, is kept at or beyond its
// lower limit and then at or before its upper limit (the parent's inner size less a margin), and emits released()
// so that the window lays itself out. Sizes and limits are in twips.
class Splitter : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(int restThickness READ restThickness WRITE setRestThickness)
    Q_PROPERTY(bool dragThicknessOnPress READ dragThicknessOnPress WRITE setDragThicknessOnPress)
    Q_PROPERTY(int lowerLimit READ lowerLimit WRITE setLowerLimit)
    Q_PROPERTY(int upperMargin READ upperMargin WRITE setUpperMargin)

public:
    // The bar's thickness while it is dragged.
    static constexpr int kDragThickness = 4;

    explicit Splitter(QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    int restThickness() const { return m_restThickness; }
    void setRestThickness(int twips);
    // Whether the press already gives the drag thickness (otherwise the first move does).
    bool dragThicknessOnPress() const { return m_dragOnPress; }
    void setDragThicknessOnPress(bool on) { m_dragOnPress = on; }
    int lowerLimit() const { return m_lowerLimit; }
    void setLowerLimit(int twips) { m_lowerLimit = twips; }
    int upperMargin() const { return m_upperMargin; }
    void setUpperMargin(int twips) { m_upperMargin = twips; }

    // The window's one drag flag, shared by all its splitters; each splitter has its own until one is given.
    void setDragFlag(bool* flag) { m_drag = flag ? flag : &m_ownFlag; }
    bool dragging() const { return *m_drag; }

    // The bar's top (horizontal) or left edge (vertical) in its parent.
    int position() const;
    void setPosition(double twips);
    int thickness() const;

    // Where a bar released at `position` ends: the lower limit first, then the upper (inner size less margin),
    // which wins when the window is too small for both.
    static int clampPosition(int position, int lowerLimit, int innerSize, int upperMargin);

signals:
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setThickness(int twips);
    void setBarColour(QPalette::ColorRole role);

    Qt::Orientation m_orientation = Qt::Horizontal;
    int m_restThickness = 60;
    bool m_dragOnPress = true;
    int m_lowerLimit = 0;
    int m_upperMargin = 0;
    bool m_ownFlag = false;
    bool* m_drag = &m_ownFlag;
};

} // namespace trevo
