/*
 * Esc, reject and unload all end in a close; closeEvent always accepts it, and m_unloaded lets
 * only the first close release the data and emit unloaded, however many closes follow.
 */
#include "core/widgets/ChildDialog.h"

#include "core/widgets/CancelButton.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

namespace trevo {

void ChildDialog::unload()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void ChildDialog::reject()
{
    unload();
}

void ChildDialog::keyPressEvent(QKeyEvent* event)
{
    if (!trevo::pressCancelButton(this, event))
        QDialog::keyPressEvent(event);
}

void ChildDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_unloaded)
        return;
    m_unloaded = true;
    releaseData();
    emit unloaded();
}

} // namespace trevo
