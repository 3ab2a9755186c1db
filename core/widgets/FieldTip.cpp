#include "core/widgets/FieldTip.h"

#include <QEvent>
#include <QMouseEvent>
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
    // Below the field, where the eye is; a window that moves or hides takes the note away.
    m_field->window()->installEventFilter(this);
    move(m_field->mapToGlobal(QPoint(0, m_field->height())));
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
