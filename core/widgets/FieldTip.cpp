#include "core/widgets/FieldTip.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace trevo {

FieldTip::FieldTip(QWidget* field) : QLabel(field, Qt::ToolTip), m_field(field), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("refusalTip"));
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(4);
    setWordWrap(false);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kShownFor);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    field->installEventFilter(this);
}

void FieldTip::showText(const QString& text)
{
    setText(text);
    adjustSize();
    // Just above the field, where the eye is and where it covers nothing the user goes on to (Tab and the next
    // field lead down); below it only where the screen ends above. A window that moves or hides takes it away.
    m_field->window()->installEventFilter(this);
    QPoint place = m_field->mapToGlobal(QPoint(0, -height()));
    const QScreen* screen = m_field->screen();
    if (screen && place.y() < screen->availableGeometry().top())
        place = m_field->mapToGlobal(QPoint(0, m_field->height()));
    move(place);
    show();
    raise();
    m_timer->start();
}

bool FieldTip::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Hide:
    case QEvent::Close:
        hide();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
    case QEvent::WindowDeactivate: // a message box, another window: the note would lie over it
        if (watched != m_field)
            hide();
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

void FieldTip::mousePressEvent(QMouseEvent* event)
{
    hide();
    event->accept();
}

} // namespace trevo
