#pragma once

#include <QLabel>

namespace trevo::client {

// The label that shows or hides the project window's inner tab strip. Its caption is a symbol-font letter, as the
// window names it: "4" a triangle pointing right (strip hidden), "6" one pointing down (strip shown). The triangle
// is drawn in the colour of an active title bar on a transparent background.
class ExpandLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ExpandLabel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_caption;
};

} // namespace trevo::client
