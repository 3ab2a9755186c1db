#pragma once

#include <QLabel>

class QTimer;

namespace trevo {

// A note beside a field, in a tooltip's colours, telling why what the user entered was not taken. A tooltip hides at
// the first change of focus, which is just when such a note is needed (the user left the field with Tab or a click),
// so this one stays until it has been read: it goes after a while, on a click on it, when hide() is called (the
// field is typed in again), or when the field or its window hides, moves or is no longer the active one.
class FieldTip : public QLabel
{
    Q_OBJECT
public:
    // How long the note stays, in milliseconds.
    static constexpr int kShownFor = 10000;

    explicit FieldTip(QWidget* field);

    void showText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* m_field;
    QTimer* m_timer;
};

} // namespace trevo
