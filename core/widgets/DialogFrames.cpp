/*
 * Under X11, gives every dialog a toolbar window type ahead of its dialog type, so the window
 * manager leaves off Minimise and Maximise. frameDialogs reads the running window manager's
 * announced name through XCB and, on an exact match, creates one DialogFramer owned by the
 * application. The framer rewrites _NET_WM_WINDOW_TYPE on each dialog's Show event.
 */
#include "core/widgets/DialogFrames.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace trevo {

#if QT_CONFIG(xcb)
namespace {

struct FreeReply
{
    // XCB replies are allocated with malloc and must be released with free, which this deleter
    // does.
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // Passing 0 for only_if_exists creates the atom when it is missing; a failed reply yields
    // XCB_ATOM_NONE.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The running window manager's name, as it announces itself (_NET_SUPPORTING_WM_CHECK).
QByteArray windowManagerName(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return {};
    const ReplyPtr<xcb_get_property_reply_t> check(xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    // The property must hold at least one 32-bit window id before it is read.
    if (!check || check->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(check.get()) < 4)
        return {};
    const xcb_window_t wm = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
    const ReplyPtr<xcb_get_property_reply_t> name(xcb_get_property_reply(
        c, xcb_get_property(c, 0, wm, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 0, 64), nullptr));
    if (!name)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                      xcb_get_property_value_length(name.get()));
}

class DialogFramer : public QObject
{
public:
    DialogFramer(QApplication& app, xcb_connection_t* c) : QObject(&app), m_connection(c)
    {
        m_types[0] = atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR");
        m_types[1] = atom(c, "_NET_WM_WINDOW_TYPE_DIALOG");
        m_typeProperty = atom(c, "_NET_WM_WINDOW_TYPE");
        app.installEventFilter(this);
    }

protected:
    // A widget's Show comes after its window exists and before the window is mapped, which is when the window
    // manager reads the type.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Only top-level dialogs whose native window already exists are changed, since winId()
            // on an uncreated widget would create one.
            if (widget->isWindow() && widget->windowType() == Qt::Dialog && widget->testAttribute(Qt::WA_WState_Created))
                xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(widget->winId()),
                                    m_typeProperty, XCB_ATOM_ATOM, 32, 2, m_types);
        }
        // Returning false lets the Show event go on to the widget unchanged.
        return false;
    }

private:
    xcb_connection_t* m_connection;
    xcb_atom_t m_types[2];
    xcb_atom_t m_typeProperty;
};

} // namespace
#endif

void frameDialogs(QApplication& app)
{
#if QT_CONFIG(xcb)
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    if (windowManagerName(x11->connection()) == "Openbox")
        new DialogFramer(app, x11->connection());
#else
    Q_UNUSED(app);
#endif
}

} // namespace trevo
