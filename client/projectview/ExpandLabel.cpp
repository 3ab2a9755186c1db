/*
 * A clickable QLabel that draws its caption in the palette's active Highlight colour on a
 * transparent background and emits Click when the left button is released over it. setCaption
 * keeps the caption as given, so Caption() returns it, and shows a triangle for the two known
 * captions or the text itself for any other. The constructor starts it on "4".
 */
#include "client/projectview/ExpandLabel.h"

#include <QMouseEvent>

namespace trevo::client {

ExpandLabel::ExpandLabel(QWidget* parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Active, QPalette::Highlight));
    setPalette(colours);
    setCaption(QStringLiteral("4"));
}

void ExpandLabel::setCaption(const QString& caption)
{
    m_caption = caption;
    // The two letters of the symbol font that the window uses, as the triangles they stand for.
    if (caption == QLatin1String("4"))
        setText(QStringLiteral("\u25B6"));
    else if (caption == QLatin1String("6"))
        setText(QStringLiteral("\u25BC"));
    else
        setText(caption);
}

void ExpandLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Testing the release point against rect() means a press dragged off the label before release
    // is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

} // namespace trevo::client
