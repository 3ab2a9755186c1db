#include "Form1.h"
#include "ui_Form1.h"

#include "Class1.h"
#include "Form21.h"
#include "Forms.h"
#include "MDIForm1.h"

#include "CommonRoutines.h"
#include "EndProgram.h"
#include "HelpKey.h"
#include "Sheets.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

namespace {
// The panes' design sizes, in pixels: the splitters' first places and their thickness at rest.
constexpr int kHSplitter1Top = 136;
constexpr int kHSplitter2Top = 256;
constexpr int kVSplitter1Left = 208;
constexpr int kSplitterThickness = 4;

const QString kAdministrator = QStringLiteral("Administrator");
const QString kMyView = QStringLiteral("&My View");
const QString kTeamView = QStringLiteral("&Team View");

void fill(QTreeWidget* list, const QList<trevo::SheetRow>& rows)
{
    for (const trevo::SheetRow& row : rows) {
        auto* item = new QTreeWidgetItem(list);
        for (int i = 0; i < row.cells.size(); ++i) {
            const trevo::SheetCell& cell = row.cells.at(i);
            item->setText(i, cell.text);
            if (cell.value.isValid())
                item->setData(i, Qt::UserRole, cell.value);
            if (cell.bold) {
                QFont font = item->font(i);
                font.setBold(true);
                item->setFont(i, font);
            }
        }
    }
}

void setColumns(QTreeWidget* list, const QStringList& captions)
{
    list->setColumnCount(captions.size());
    list->setHeaderLabels(captions);
}

void setWidths(QTreeWidget* list, const QList<double>& divisors)
{
    const double width = list->width();
    for (int i = 0; i < divisors.size(); ++i)
        list->setColumnWidth(i, static_cast<int>(width / divisors.at(i) + 0.5));
}
} // namespace

Form1::Form1(Forms& forms, QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::Form1>()), m_forms(forms)
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(1000);
    m_ui->setupUi(this); // connects Timer1, Timer2 and the controls' handlers

    // Load
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    data().ServerTime();
    m_ui->fltlblMain->setText(m_ui->fltlblMain->text() + QStringLiteral(": "));
    m_ui->HSplitter1->setGeometry(0, kHSplitter1Top, kVSplitter1Left, kSplitterThickness);
    m_ui->HSplitter2->setGeometry(kVSplitter1Left + kSplitterThickness, kHSplitter2Top, 0, kSplitterThickness);
    m_ui->VSplitter1->setGeometry(kVSplitter1Left, 0, kSplitterThickness, 0);
    for (QWidget* front : {static_cast<QWidget*>(m_ui->ListView3), static_cast<QWidget*>(m_ui->ListView4),
                           static_cast<QWidget*>(m_ui->HSplitter1), static_cast<QWidget*>(m_ui->HSplitter2),
                           static_cast<QWidget*>(m_ui->VSplitter1), static_cast<QWidget*>(m_ui->PicMarkComplete)})
        front->raise();
    Form_Resize();
    ListSettings();

    trevo::onHelpKey(this, [] { ShowHelpTopic(trevo::helpFilePath(), QStringLiteral("4-1Alookattheinterface.htm")); });
    for (QWidget* watched : {static_cast<QWidget*>(m_ui->fraLeftTop), static_cast<QWidget*>(m_ui->fraLeftBottom),
                             static_cast<QWidget*>(m_ui->fraMiddleBottom), static_cast<QWidget*>(m_ui->frunningtime),
                             static_cast<QWidget*>(m_ui->fltlblMain), static_cast<QWidget*>(m_ui->flblbltimer),
                             static_cast<QWidget*>(m_ui->fmblblMain), static_cast<QWidget*>(m_ui->ListView1),
                             static_cast<QWidget*>(m_ui->ListView2), static_cast<QWidget*>(m_ui->ListView3),
                             static_cast<QWidget*>(m_ui->ListView4), static_cast<QWidget*>(m_ui->CmdComplettask),
                             static_cast<QWidget*>(m_ui->Label13), m_ui->ListView1->viewport()})
        watched->installEventFilter(this);
}

Form1::~Form1() = default;

Class1& Form1::data()
{
    return m_data.get(m_forms);
}

void Form1::setUser(const trevo::LoggedInUser& user)
{
    m_user = user;
    const QString id = QString::number(user.empId);
    m_ui->Labname1->setText(user.fullName());
    m_ui->fmtlblMain->setText(QStringLiteral("Attendance Sheet: ") + user.fullName());
    m_ui->txtId->setText(id);
    m_ui->LabId->setText(id);
    m_ui->Text1->setText(user.permission);
    m_ui->LblLogin->setText(user.loginName);
}

void Form1::startTimer()
{
    m_timer->start();
}

void Form1::stopTimer()
{
    m_timer->stop();
}

bool Form1::timerActive() const
{
    return m_timer->isActive();
}

QDate Form1::monthViewDate() const
{
    return m_ui->MonthView2->selectedDate();
}

QDate Form1::dayPickerDate() const
{
    return m_ui->DTPicker1->date();
}

void Form1::setServerDate(const QDateTime& serverTime)
{
    setCalendarMonth(serverTime);
    const QSignalBlocker quiet(m_ui->DTPicker1);
    m_ui->DTPicker1->setDate(serverTime.date());
}

void Form1::setCalendarMonth(const QDateTime& serverTime)
{
    const QSignalBlocker quiet(m_ui->MonthView2);
    m_ui->MonthView2->setSelectedDate(serverTime.date());
    m_ui->MonthView2->setCurrentPage(serverTime.date().year(), serverTime.date().month());
}

void Form1::setProjectListToolTip(const QString& text)
{
    m_ui->ListView1->setToolTip(text);
}

void Form1::setCompanyCaption(const QString& name)
{
    m_ui->LabCompany->setText(name);
}

void Form1::showAttendanceSheet(const trevo::Sheet& sheet)
{
    m_ui->ListView2->clear();
    fill(m_ui->ListView2, sheet.rows);
}

void Form1::showOwnDaySheet(const trevo::Sheet& sheet)
{
    m_ui->ListView3->clear();
    fill(m_ui->ListView3, sheet.rows);
}

void Form1::showProjects(const trevo::ProjectsInProgress& projects)
{
    m_ui->ListView1->clear();
    m_ui->ListView4->clear();
    m_ui->ProComb->clear();
    if (projects.noProjectAssigned)
        new QTreeWidgetItem(m_ui->ListView1, QStringList{trevo::kNoProjectAssigned});
    QList<trevo::SheetRow> rows;
    for (const trevo::ProjectRow& project : projects.projects)
        rows << project.row;
    fill(m_ui->ListView1, rows);
    for (int i = 0; i < projects.projects.size(); ++i) {
        const bool department = projects.projects.at(i).smallIcon == trevo::kDepartmentIcon;
        m_ui->ListView1->topLevelItem(i)->setIcon(
            0, style()->standardIcon(department ? QStyle::SP_DirIcon : QStyle::SP_FileDialogDetailedView));
        m_ui->ProComb->addItem(projects.projects.at(i).name);
    }
    m_ui->ProComb->setCurrentIndex(-1);
    fill(m_ui->ListView4, projects.membersLog.rows);
}

void Form1::Form_Resize()
{
    Ui::Form1& ui = *m_ui;
    const int sw = width();
    const int sh = height();
    const int vl = ui.VSplitter1->x();
    const int vw = ui.VSplitter1->width();
    const int h1t = ui.HSplitter1->y();
    const int h1h = ui.HSplitter1->height();
    const int h2t = ui.HSplitter2->y();
    const int h2h = ui.HSplitter2->height();
    const int r = vl + vw;
    const int rw = std::max(0, sw - r);

    ui.VSplitter1->setGeometry(vl, 0, vw, sh);
    ui.HSplitter1->setGeometry(0, h1t, vl, h1h);
    ui.HSplitter2->setGeometry(r, h2t, rw, h2h);
    ui.fraLeftTop->setGeometry(0, 0, vl, h1t);
    ui.fraLeftBottom->setGeometry(0, h1t + h1h, vl, std::max(0, sh - h1t - h1h));
    ui.fraMiddleTop->setGeometry(r, 0, rw, h2t);
    ui.fraMiddleBottom->setGeometry(r, h2t + h2h, rw, std::max(0, sh - h2t - h2h));

    // Title strips as high as the date picker that sits in one of them.
    const int strip = std::max(20, ui.DTPicker1->sizeHint().height());
    ui.fltlblMain->setGeometry(0, 0, vl, strip);
    ui.ListView1->setGeometry(0, strip, vl, std::max(0, h1t - strip));
    ui.fmtlblMain->setGeometry(0, 0, rw, strip);
    ui.MonthView2->setGeometry(rw / 2 + 13, 0, std::max(0, rw - rw / 2 - 13), strip);
    ui.ListView2->setGeometry(0, strip, rw, std::max(0, h2t - strip));
    const int bottom = ui.fraMiddleBottom->height();
    ui.fmblblMain->setGeometry(0, 0, rw, strip);
    const int tabs = ui.SSTab1->tabBar()->sizeHint().height();
    ui.SSTab1->setGeometry(0, strip, rw, tabs);
    ui.DTPicker1->setGeometry(rw / 2, 0, std::min(ui.DTPicker1->sizeHint().width() + 40, rw - rw / 2), strip);
    ui.ListView3->setGeometry(0, strip + tabs, rw, std::max(0, bottom - strip - tabs));
    ui.ListView4->setGeometry(ui.ListView3->geometry());
    ui.flblbltimer->setGeometry(0, 0, vl, strip);
    ui.timerBody->setGeometry(0, strip, vl, std::max(0, ui.fraLeftBottom->height() - strip));
}

void Form1::ListSettings()
{
    setColumns(m_ui->ListView1, {QStringLiteral("Name"), QStringLiteral("In Progress Tasks"),
                                 QStringLiteral("Completed Tasks"), QStringLiteral("Deadline")});
    setColumns(m_ui->ListView2, {QStringLiteral("Date"), QStringLiteral("Time In"), QStringLiteral("Time Out"),
                                 QStringLiteral("Hours"), QStringLiteral("Short Leaves"), QStringLiteral("Leaves"),
                                 QStringLiteral("Status"), QStringLiteral("Marked by")});
    const QStringList record{
        QStringLiteral("Project"),    QStringLiteral("Task"),        QStringLiteral("Date"),
        QStringLiteral("Start Time"), QStringLiteral("End Time"),    QStringLiteral("Hours"),
        QStringLiteral("Added by"),   QStringLiteral("Assigned to"), QStringLiteral("Corrections")};
    setColumns(m_ui->ListView3, record);
    setColumns(m_ui->ListView4, QStringList{QStringLiteral("Name")} + record);
    for (QTreeWidget* list : {m_ui->ListView1, m_ui->ListView2, m_ui->ListView3, m_ui->ListView4})
        FormatListView(list);
}

// The columns take their widths from the lists' widths once the window has its size, and keep them.
void Form1::sizeColumns()
{
    if (m_columnsSized || m_ui->ListView2->width() < 100)
        return;
    m_columnsSized = true;
    setWidths(m_ui->ListView2, {4, 4.5, 5, 6.5, 4.5, 5, 5, 5});
    setWidths(m_ui->ListView3, QList<double>(9, 4.8));
    setWidths(m_ui->ListView4, QList<double>(10, 5.1));
}

void Form1::timet()
{
    RefreshTick = 0;
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
    sizeColumns();
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Resize();
    sizeColumns();
}

// A tick while a message or dialog of the running cycle (or the missed-sign-out dialog of another check) waits
// for the user does nothing: the cycle never runs inside itself.
bool Form1::cycleBlocked() const
{
    if (m_inCycle)
        return true;
    const Form21* dialog = m_forms.loadedMissedSignOut();
    return dialog && dialog->isVisible();
}

void Form1::on_Timer1_timeout()
{
    if (cycleBlocked())
        return;
    if (++RefreshTick != 6)
        return;
    cycle();
    timet();
}

void Form1::cycle()
{
    const QScopedValueRollback running(m_inCycle, true);
    Class1& object = data();
    // Every cycle starts afresh: a step that failed in an earlier one (the clock, say) does not silence the checks
    // for good.
    object.Got = object.cn.isOpen();
    object.UpdateStatus(m_user.loginName);
    if (object.Got)
        object.AttendanceCheck(m_user.empId);
    if (trevo::programEnding())
        return;
    if (object.Got)
        object.Checked();
    if (object.Got)
        object.OnlineUsers();
}

void Form1::on_SSTab1_currentChanged(int index)
{
    const bool myView = m_ui->SSTab1->tabText(index) == kMyView;
    m_ui->ListView3->setVisible(myView);
    m_ui->ListView4->setVisible(!myView);
}

void Form1::on_DTPicker1_dateChanged(const QDate&)
{
    const QString tab = m_ui->SSTab1->tabText(m_ui->SSTab1->currentIndex());
    if (tab == kMyView)
        data().ProjectSheet();
    else if (tab == kTeamView)
        m_ui->Text1->text() == kAdministrator ? data().GetUserProject1() : data().GetUserProject();
}

void Form1::on_MonthView2_clicked(const QDate&)
{
    data().DailyAttend();
}

// The calendar's arrows move its date into the month they show.
void Form1::on_MonthView2_currentPageChanged(int year, int month)
{
    const QDate selected = m_ui->MonthView2->selectedDate();
    const QDate first(year, month, 1);
    {
        const QSignalBlocker quiet(m_ui->MonthView2);
        m_ui->MonthView2->setSelectedDate(first.addDays(std::min(selected.day(), first.daysInMonth()) - 1));
    }
    data().DailyAttend();
}

void Form1::requestProjectWindow()
{
    const QTreeWidgetItem* selected = m_ui->ListView1->currentItem();
    emit projectWindowRequested(selected && selected->isSelected() ? selected->text(0) : QString());
}

void Form1::showHint(const QString& text)
{
    if (MDIForm1* main = m_forms.loadedMain())
        main->showHint(text);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    const Ui::Form1& ui = *m_ui;
    if (watched == ui.ListView1->viewport()) {
        if ((event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            QTimer::singleShot(0, this, &Form1::requestProjectWindow); // once the list has selected the row
        return false;
    }
    if (watched == ui.Label13 && event->type() == QEvent::MouseButtonRelease) {
        emit leaveRequestWindowRequested();
        return false;
    }
    if (event->type() != QEvent::Enter)
        return false;
    if (watched == ui.fltlblMain)
        showHint(QStringLiteral("View of the projects in progress."));
    else if (watched == ui.flblbltimer)
        showHint(QStringLiteral("Timer"));
    else if (watched == ui.fmblblMain)
        showHint(QStringLiteral("Project sheet"));
    else if (watched == ui.ListView1)
        showHint(QStringLiteral("Shows projects in progress. Click to view further details."));
    else if (watched == ui.ListView2)
        showHint(QStringLiteral("View of the Attendance sheet."));
    else if (watched == ui.ListView3)
        showHint(QStringLiteral("Your project sheet."));
    else if (watched == ui.ListView4)
        showHint(QStringLiteral("Team project sheet."));
    else if (watched == ui.CmdComplettask)
        showHint(QStringLiteral("Mark the task as complete."));
    else if (watched != ui.Label13)
        showHint(QStringLiteral("Ready"));
    return false;
}
