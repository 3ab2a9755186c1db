#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <initializer_list>
#include <optional>

class QWidget;

// What the windows of projects and tasks share.
namespace projects {

// A list or a look-up that could not be read; the window stays as it was and usable.
void tellReadFailure(QWidget* parent);

// The keyboard order of these controls, one after the other.
void setTabChain(std::initializer_list<QWidget*> controls);

// A stored date as the lists and boxes show it: "12/9/2026"; an empty text for none.
QString dateText(const std::optional<QDate>& date);

} // namespace projects
