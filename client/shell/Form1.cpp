#include "client/shell/Form1.h"
#include "ui_Form1.h"

#include "client/shell/Class1.h"
#include "core/widgets/Form21.h"
#include "client/shell/Forms.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/ListView.h"
#include "core/Sheets.h"
#include "core/widgets/Splitter.h"
#include "core/widgets/Twips.h"

#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace trevo::client {

namespace {
// The splitters' first places, in twips.
constexpr int kHSplitter1Top = 2040;
constexpr int kHSplitter2Top = 3840;
constexpr int kVSplitter1Left = 3120;

// imglRunSearch: the projects list shows picture 3 as a large icon, 28 (a project) or 47 (a department run as a
// project) as a small one.
ImageList runSearchImages(const QStyle* style)
{
    ImageList images;
    for (int number = 1; number <= trevo::kDepartmentIcon; ++number) {
        if (number == 3 || number == trevo::kProjectIcon)
            images.Add(style->standardIcon(QStyle::SP_FileDialogDetailedView));
        else if (number == trevo::kDepartmentIcon)
            images.Add(style->standardIcon(QStyle::SP_DirIcon));
        else
            images.Add(QIcon());
    }
    return images;
}

// Adds the rows, their texts and their bold cells, after what the list already holds.
void fill(ListView* list, const QList<trevo::SheetRow>& rows, int icon = 0, const QList<int>& smallIcons = {})
{
    for (int r = 0; r < rows.size(); ++r) {
        const QList<trevo::SheetCell>& cells = rows.at(r).cells;
        ListItem* item = list->ListItems().Add(cells.isEmpty() ? QString() : cells.first().text, icon,
                                               r < smallIcons.size() ? smallIcons.at(r) : 0);
        if (!item)
            continue;
        for (int i = 0; i < cells.size(); ++i) {
            if (i > 0)
                item->setSubItems(i, cells.at(i).text);
            if (cells.at(i).bold)
                item->ListSubItems(i).setBold(true);
        }
    }
}

void addColumns(ListView* list, const QStringList& captions)
{
    for (const QString& caption : captions)
        list->ColumnHeaders().Add(caption);
}

// Column widths as parts of a list's width W (twips): W / divisor each.
void setWidths(ListView* list, double width, const QList<double>& divisors)
{
    for (int i = 0; i < divisors.size(); ++i)
        list->ColumnHeaders().Item(i + 1).setWidth(std::round(width / divisors.at(i)));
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
    // Until the login sets them to the server's date, the calendars show the workstation's.
    setServerDate(QDateTime::currentDateTime());
    m_ui->fltlblMain->setText(m_ui->fltlblMain->text() + QStringLiteral(": "));
    m_ui->HSplitter1->setPosition(kHSplitter1Top);
    m_ui->HSplitter2->setPosition(kHSplitter2Top);
    m_ui->VSplitter1->setPosition(kVSplitter1Left);
    for (Splitter* splitter : {m_ui->HSplitter1, m_ui->HSplitter2, m_ui->VSplitter1})
        splitter->setDragFlag(&SplitterDrag);
    // The four title strips are as high as the two that hold the calendars.
    const int strip = std::max(m_ui->fmtStrip->sizeHint().height(), m_ui->fmbStrip->sizeHint().height());
    for (QWidget* title : {static_cast<QWidget*>(m_ui->fltlblMain), static_cast<QWidget*>(m_ui->flblbltimer),
                           static_cast<QWidget*>(m_ui->fmtStrip), static_cast<QWidget*>(m_ui->fmbStrip)})
        title->setFixedHeight(strip);
    // The long date shows whole, with room for the drop-down button.
    m_ui->DTPicker1->setMinimumWidth(m_ui->DTPicker1->sizeHint().width() + trevo::twipsToPixels(600));
    m_ui->ListView1->setIcons(runSearchImages(style()));
    m_ui->ListView1->setSmallIcons(runSearchImages(style()));
    ListSettings();

    trevo::onHelpKey(this, [] { ShowHelpTopic(trevo::helpFilePath(), QStringLiteral("4-1Alookattheinterface.htm")); });
    for (QWidget* watched : {static_cast<QWidget*>(m_ui->fraLeftTop), static_cast<QWidget*>(m_ui->fraLeftBottom),
                             static_cast<QWidget*>(m_ui->fraMiddleBottom), static_cast<QWidget*>(m_ui->frunningtime),
                             static_cast<QWidget*>(m_ui->fltlblMain), static_cast<QWidget*>(m_ui->flblbltimer),
                             static_cast<QWidget*>(m_ui->fmblblMain), static_cast<QWidget*>(m_ui->ListView1),
                             static_cast<QWidget*>(m_ui->ListView2), static_cast<QWidget*>(m_ui->ListView3),
                             static_cast<QWidget*>(m_ui->ListView4), static_cast<QWidget*>(m_ui->CmdComplettask),
                             static_cast<QWidget*>(m_ui->Label13)})
        watched->installEventFilter(this);
}

Form1::~Form1() = default;

Class1& Form1::data()
{
    return m_data.get(m_forms);
}

void Form1::setUser(const trevo::LoggedInUser& user)
{
    clearPreviousUser();
    m_user = user;
    const QString id = QString::number(user.empId);
    m_ui->Labname1->setText(user.fullName());
    m_ui->fmtlblMain->setText(QStringLiteral("Attendance Sheet: ") + user.fullName());
    m_ui->txtId->setText(id);
    m_ui->LabId->setText(id);
    m_ui->Text1->setText(user.permission);
    m_ui->LblLogin->setText(user.loginName);
    // The company's name as stored; the label keeps its text when it cannot be read.
    if (const std::optional<QVariant> company = data().DisplayOneField(trevo::TableField::CompanyName))
        setCompanyName(company->toString());
}

// A login starts from a dashboard with nothing of the user before: his lists, his project and task choices, the
// record he had running and the tab he looked at go (the New Task dialog starts afresh at each opening). The login
// fills them again.
void Form1::clearPreviousUser()
{
    for (ListView* list : {m_ui->ListView1, m_ui->ListView2, m_ui->ListView3, m_ui->ListView4})
        list->ListItems().Clear();
    m_ui->ProComb->clear();
    setTaskItems({});
    for (QLabel* label : {m_ui->Label2, m_ui->Label3, m_ui->Label5, m_ui->Label6})
        label->clear();
    setClockRunning(false);
    m_ui->SSTab1->setCurrentIndex(0);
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
    return m_ui->MonthView2->Value().date();
}

QDate Form1::dayPickerDate() const
{
    return m_ui->DTPicker1->Value().date();
}

void Form1::setServerDate(const QDateTime& serverTime)
{
    setCalendarMonth(serverTime);
    m_ui->DTPicker1->setValue(serverTime);
}

void Form1::setCalendarMonth(const QDateTime& serverTime)
{
    m_ui->MonthView2->setValue(serverTime);
}

void Form1::setProjectListToolTip(const QString& text)
{
    m_ui->ListView1->setToolTip(text);
}

void Form1::setCompanyName(const QString& name)
{
    m_ui->LabCompany->setText(name);
}

void Form1::showAttendanceSheet(const trevo::Sheet& sheet)
{
    m_ui->ListView2->ListItems().Clear();
    fill(m_ui->ListView2, sheet.rows);
}

void Form1::showOwnDaySheet(const trevo::Sheet& sheet)
{
    m_ui->ListView3->ListItems().Clear();
    fill(m_ui->ListView3, sheet.rows);
}

void Form1::showProjects(const trevo::ProjectsInProgress& projects)
{
    m_ui->ListView1->ListItems().Clear();
    m_ui->ListView4->ListItems().Clear();
    m_ui->ProComb->clear();
    if (projects.noProjectAssigned)
        m_ui->ListView1->ListItems().Add(trevo::kNoProjectAssigned);
    QList<trevo::SheetRow> rows;
    QList<int> smallIcons;
    for (const trevo::ProjectRow& project : projects.projects) {
        rows << project.row;
        smallIcons << project.smallIcon;
        m_ui->ProComb->addItem(project.name);
    }
    fill(m_ui->ListView1, rows, 3, smallIcons);
    m_ui->ProComb->setCurrentIndex(-1);
    fill(m_ui->ListView4, projects.membersLog.rows);
}

bool Form1::fillAttendanceSheet(Class1& data)
{
    const MonthSheet read = data.DailyAttend(m_user.empId, monthViewDate());
    showAttendanceSheet(read.sheet);
    return read.clockRead && read.sheet.ok;
}

bool Form1::fillOwnDaySheet(Class1& data)
{
    const trevo::Sheet sheet = data.ProjectSheet(m_user.empId, dayPickerDate());
    showOwnDaySheet(sheet);
    return sheet.ok;
}

bool Form1::fillProjects(Class1& data)
{
    const std::optional<trevo::ProjectsInProgress> projects = m_user.isAdministrator()
                                                                  ? data.GetUserProject1(dayPickerDate())
                                                                  : data.GetUserProject(m_user.empId, dayPickerDate());
    showProjects(projects.value_or(trevo::ProjectsInProgress()));
    return projects && projects->membersLog.ok;
}

void Form1::ListSettings()
{
    addColumns(m_ui->ListView1, {QStringLiteral("Name"), QStringLiteral("In Progress Tasks"),
                                 QStringLiteral("Completed Tasks"), QStringLiteral("Deadline")});
    addColumns(m_ui->ListView2, {QStringLiteral("Date"), QStringLiteral("Time In"), QStringLiteral("Time Out"),
                                 QStringLiteral("Hours"), QStringLiteral("Short Leaves"), QStringLiteral("Leaves"),
                                 QStringLiteral("Status"), QStringLiteral("Marked by")});
    const QStringList record{
        QStringLiteral("Project"),    QStringLiteral("Task"),        QStringLiteral("Date"),
        QStringLiteral("Start Time"), QStringLiteral("End Time"),    QStringLiteral("Hours"),
        QStringLiteral("Added by"),   QStringLiteral("Assigned to"), QStringLiteral("Corrections")};
    addColumns(m_ui->ListView3, record);
    addColumns(m_ui->ListView4, QStringList{QStringLiteral("Name")} + record);
    for (ListView* list : {m_ui->ListView1, m_ui->ListView2, m_ui->ListView3, m_ui->ListView4})
        FormatListView(list, QColor(255, 255, 255), QColor(247, 247, 247));
}

// The columns take their least widths from the lists' widths once the window shows at its size, and keep them.
void Form1::sizeColumns()
{
    const QWindow* frame = window()->windowHandle();
    if (m_columnsSized || !frame || !frame->isExposed() || m_ui->ListView2->width() < 100 ||
        m_ui->ListView3->width() < 100)
        return;
    m_columnsSized = true;
    setWidths(m_ui->ListView2, m_ui->ListView2->Width(), {4, 4.5, 5, 6.5, 4.5, 5, 5, 5});
    // The two lists of the tabs lie in the same place; the hidden one has no size of its own yet.
    const double timesheet = m_ui->ListView3->Width();
    setWidths(m_ui->ListView3, timesheet, QList<double>(9, 4.8));
    setWidths(m_ui->ListView4, timesheet, QList<double>(10, 5.1));
}

// Once the frame shows on the screen at its size (not the size it has before the window manager maximises it), the
// projects list gets the height that the Timer pane leaves free, and at least its design height, and the width its
// columns need. Later resizing moves no splitter.
void Form1::placeProjectsSplitter()
{
    const QWindow* frame = window()->windowHandle();
    if (m_projectsPlaced || !frame || !frame->isExposed() || height() < 100)
        return;
    m_projectsPlaced = true;
    Ui::Form1& ui = *m_ui;
    // The left column is as wide as the projects list's columns need, captions and names whole (beside a scroll
    // bar), so that none is cut at first sight: at least its design width, at most half the window.
    const int columns = wholeColumnsWidth(ui.ListView1);
    const int left = trevo::pixelsToTwips(std::min(columns, width() / 2));
    if (left > kVSplitter1Left)
        ui.VSplitter1->setPosition(left);

    QLayout* timer = ui.timerBody->layout();
    const int timerWidth = ui.fraLeftBottom->width();
    int needed = timer->hasHeightForWidth() ? timer->heightForWidth(timerWidth) : timer->sizeHint().height();
    // Room for the running task's lines too, which show while a task runs.
    if (ui.frunningtime->isHidden())
        needed += ui.frunningtime->sizeHint().height() + timer->spacing();
    needed += ui.flblbltimer->height();
    const int top = trevo::pixelsToTwips(ui.HSplitter1->height() - needed - ui.HSplitter1->handleWidth());
    if (top > kHSplitter1Top)
        ui.HSplitter1->setPosition(top);
}

void Form1::timet()
{
    RefreshTick = 0;
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeProjectsSplitter();
    sizeColumns();
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWindow* frame = window()->windowHandle(); frame && frame != m_frameWatched) {
        frame->installEventFilter(this);
        m_frameWatched = frame;
    }
    placeProjectsSplitter();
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
    MDIForm1* main = m_forms.main();
    // Each check goes on only when the one before it succeeded; every cycle starts afresh.
    const bool open = object.connection().isOpen();
    object.UpdateStatus(m_user.loginName);
    // An account deactivated meanwhile ends the session here.
    if (!open || !main->sessionStillActive(object))
        return;
    const bool dayChecked = main->checkDay(object, m_user.empId);
    if (trevo::programEnding() || !dayChecked)
        return;
    if (checkRunningRecord(object))
        main->showOnlineUsers(object);
}

void Form1::on_DTPicker1_Change()
{
    const QWidget* tab = m_ui->SSTab1->currentWidget();
    if (tab == m_ui->tabMyView)
        fillOwnDaySheet(data());
    else if (tab == m_ui->tabTeamView)
        fillProjects(data());
}

void Form1::on_MonthView2_DateClick()
{
    fillAttendanceSheet(data());
}

void Form1::on_MonthView2_Click()
{
    fillAttendanceSheet(data());
}

// The project window shows the selected project of the list (no project when none is selected).
void Form1::on_ListView1_Click()
{
    const ListItem* selected = m_ui->ListView1->SelectedItem();
    emit projectWindowRequested(selected ? selected->Text() : QString());
}

void Form1::on_ListView1_DblClick()
{
    on_ListView1_Click();
}

void Form1::showHint(const QString& text)
{
    if (MDIForm1* main = m_forms.loadedMain())
        main->showHint(text);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frameWatched) {
        if (event->type() == QEvent::Expose) {
            placeProjectsSplitter();
            sizeColumns();
        }
        return false;
    }
    const Ui::Form1& ui = *m_ui;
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

} // namespace trevo::client
