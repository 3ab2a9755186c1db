#include "client/projectview/Form19.h"
#include "ui_Form19.h"

#include "client/shell/Class1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/ImageList.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/MonthView.h"
#include "core/ProjectSheets.h"
#include "core/widgets/SSTab.h"
#include "core/widgets/Twips.h"

#include <QPainter>
#include <QPainterPath>
#include <QTabBar>

#include <functional>

namespace trevo::client {

using trevo::twipsToPixels;

namespace {

const QString kHelpTopic = QStringLiteral("6-3ViewingProjectDetails.htm");
const QString kCaption = QStringLiteral("Project Name:  ");

// The pictures of the lists: a task row shows 65 (large) and 64 (small) of imglRunSearch, a member 45 of
// imglRunSearch1.
constexpr int kTaskIcon = 65;
constexpr int kTaskSmallIcon = 64;
constexpr int kMemberIcon = 45;

// A 16 x 16 picture drawn by `draw`.
QIcon picture(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixels(16, 16);
    pixels.fill(Qt::transparent);
    {
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    return QIcon(pixels);
}

void drawTask(QPainter& painter)
{
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(6.5, 1.5, 8, 12)); // the note sheet
    for (int line = 4; line <= 10; line += 3)
        painter.drawLine(QPointF(8.5, line + 0.5), QPointF(12.5, line + 0.5));
    QPainterPath arrow; // the red arrow beside it
    arrow.moveTo(0.5, 8.5);
    arrow.lineTo(6.5, 8.5);
    arrow.lineTo(6.5, 5.5);
    arrow.lineTo(10.5, 10.5);
    arrow.lineTo(6.5, 15.5);
    arrow.lineTo(6.5, 12.5);
    arrow.lineTo(0.5, 12.5);
    arrow.closeSubpath();
    painter.setPen(QColor(128, 0, 0));
    painter.setBrush(QColor(220, 0, 0));
    painter.drawPath(arrow);
}

void drawGroup(QPainter& painter)
{
    painter.setPen(QColor(40, 40, 80));
    const QColor colours[] = {QColor(120, 150, 210), QColor(90, 170, 110), QColor(210, 140, 80)};
    const QPointF heads[] = {{4, 4.5}, {12, 4.5}, {8, 6.5}};
    for (int person = 0; person < 3; ++person) {
        painter.setBrush(colours[person]);
        const QPointF head = heads[person];
        painter.drawPie(QRectF(head.x() - 3.5, head.y() + 3, 7, 9), 0, 180 * 16);
        painter.drawEllipse(head, 2.5, 2.5);
    }
}

// An image list of `count` pictures of which only `drawn` are used by the window.
ImageList imageList(int count, const QList<std::pair<int, QIcon>>& drawn)
{
    ImageList images;
    for (int number = 1; number <= count; ++number) {
        QIcon image;
        for (const auto& [at, icon] : drawn) {
            if (at == number)
                image = icon;
        }
        images.Add(image);
    }
    return images;
}

QColor colourOf(trevo::CellColour colour)
{
    switch (colour) {
    case trevo::CellColour::EndOfDay:
        return QColor(255, 0, 0);
    case trevo::CellColour::Total:
        return QColor(64, 0, 0);
    case trevo::CellColour::Normal:
        break;
    }
    return QColor();
}

} // namespace

Form19::Form19(Forms& forms, const QString& project, int empId, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::Form19>()), m_forms(forms), m_project(project), m_empId(empId)
{
    m_ui->setupUi(this);
    // The calendars show their month and year in the strip's band, right of the tabs; the label sits at the start
    // of the Team View tab while that page is in view.
    m_ui->SSTab1->setCornerWidget(m_ui->calendars, Qt::TopRightCorner);
    resize(sizeHint());
    trevo::onHelpKey(this, [] { ShowHelpTopic(trevo::helpFilePath(), kHelpTopic); });

    const Ui::Form19& ui = *m_ui;
    connect(ui.SSTab1, &SSTab::Click, this, [this] {
        beginStep();
        SSTab1_Click();
    });
    connect(ui.SSTab2, &SSTab::Click, this, [this] {
        beginStep();
        SSTab2_Click();
    });
    connect(ui.Expand, &ExpandLabel::Click, this, [this] { Expand_Click(); });
    for (MonthView* calendar : {ui.MonthView1, ui.MonthView2, ui.MonthView3}) {
        connect(calendar, &MonthView::DateClick, this, [this, calendar] {
            beginStep();
            MonthView_Click(calendar);
        });
        connect(calendar, &MonthView::Click, this, [this, calendar] {
            beginStep();
            MonthView_Click(calendar);
        });
    }

    beginStep();
    Form_Load();
    // What the dashboard shows first: the own records of the month and the members, who are listed only now.
    refill(ui.ListView1);
    refill(ui.ListView7);
    // The window opens as wide as those records' columns need: none is cut by the list's edge.
    m_extraWidth = std::max(0, wholeColumnsWidth(ui.ListView1) - ui.ListView1->width());
    resize(sizeHint());
}

Form19::~Form19() = default;

Class1& Form19::data()
{
    return m_data.get(m_forms);
}

QSize Form19::sizeHint() const
{
    return {twipsToPixels(10440) + m_extraWidth, twipsToPixels(7260)};
}

void Form19::Form_Load()
{
    const Ui::Form19& ui = *m_ui;
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::Text3.txt"));
    // One opening of the connections: a database that cannot be opened is told once, by the data-access object.
    Class1& access = data();
    if (!access.connection().isOpen())
        m_told = true;
    access.ServerTime();
    if (!m_project.isEmpty())
        setWindowTitle(QStringLiteral("Project Name:   ") + m_project);
    else
        setWindowTitle(kCaption);
    for (MonthView* calendar : {ui.MonthView1, ui.MonthView2, ui.MonthView3})
        calendar->setValue(access.ServerTimeDate);
    ui.ListView2->hide();
    showPageControls();
    setUpLists();
    ui.ListView1->setVisible(true);
}

void Form19::setUpLists()
{
    const Ui::Form19& ui = *m_ui;
    const ImageList runSearch = imageList(66, {{kTaskSmallIcon, picture(drawTask)}, {kTaskIcon, picture(drawTask)}});
    const ImageList runSearch1 = imageList(61, {{kMemberIcon, picture(drawGroup)}});
    // The lists of pages not shown yet have no width of their own: they take the strip's, less the page's margins.
    // The columns share the room inside a list's frame, beside its scroll bar, so that the last one is not cut.
    layout()->activate();
    const double width = ui.SSTab1->Width() - 300 - pixelsToTwips(rowlessWidth(ui.ListView1));
    // Each list's columns, and the share of the list's width each takes (0: the default width).
    struct Columns
    {
        ListView* list;
        QStringList captions;
        int share;
    };
    const QList<Columns> lists{
        {ui.ListView1, {"Tasks", "Date", "Start Time", "End Time", "Hours", "Owner", "Assigned to "}, 7},
        {ui.ListView2, {"User Name", "Task", "Date", "Start Time", "End Time", "Hours", "Owner", "Assigned to"}, 8},
        {ui.ListView3, {"Date", "Tasks", "Task Hours", "Day Hours"}, 5},
        {ui.ListView4, {"Date", "User Name", "Tasks", "Hours"}, 4},
        {ui.ListView5, {"Date", "Hours"}, 0},
        {ui.ListView6, {"User Name", "Date", "Hours"}, 0},
        {ui.ListView7, {"Project Members"}, 3},
        {ui.ListView8,
         {"Tasks", "Start Date", "End Date", "Priority", "Assigned to", "Owner", "Status", "Marked for Completetion by",
          "Marked Completed by"},
         8},
    };
    for (const Columns& columns : lists) {
        ListView* list = columns.list;
        list->setIcons(list == ui.ListView7 ? runSearch1 : runSearch);
        list->setSmallIcons(list == ui.ListView7 ? runSearch1 : runSearch);
        for (const QString& caption : columns.captions)
            list->ColumnHeaders().Add(caption, columns.share ? width / columns.share : -1);
        list->setView(ListView::lvwReport);
        FormatListView(list);
    }
}

// Only the page's own calendar shows, and the label only on Team View: in its tab, which has room for it only then.
void Form19::showPageControls()
{
    const Ui::Form19& ui = *m_ui;
    const QWidget* page = ui.SSTab1->currentWidget();
    const bool onTeamView = page == ui.tabTeamView;
    QTabBar* tabs = ui.SSTab1->tabBar();
    const int teamTab = ui.SSTab1->indexOf(ui.tabTeamView);
    if (onTeamView && tabs->tabButton(teamTab, QTabBar::LeftSide) != ui.Expand)
        tabs->setTabButton(teamTab, QTabBar::LeftSide, ui.Expand);
    else if (!onTeamView && tabs->tabButton(teamTab, QTabBar::LeftSide))
        tabs->setTabButton(teamTab, QTabBar::LeftSide, nullptr);
    ui.Expand->setVisible(onTeamView);
    ui.MonthView1->setVisible(page == ui.tabMyView);
    ui.MonthView2->setVisible(page == ui.tabSummary);
    ui.MonthView3->setVisible(onTeamView);
}

// Everybody's records lie over the Team View page, or in front of the inner strip's pages while it is shown.
void Form19::placeTeamList(bool expanded)
{
    const Ui::Form19& ui = *m_ui;
    // Below the inner strip's tabs, inside its page frame.
    const int top = expanded ? ui.SSTab2->tabBar()->sizeHint().height() + 6 : 0;
    const int side = expanded ? 6 : 0;
    ui.teamListPlace->setContentsMargins(side, top, side, side);
}

void Form19::showOnly(ListView* shown)
{
    const Ui::Form19& ui = *m_ui;
    for (ListView* list : {ui.ListView1, ui.ListView2, ui.ListView3, ui.ListView4, ui.ListView5, ui.ListView6,
                           ui.ListView7, ui.ListView8})
        list->setVisible(list == shown);
}

ListView* Form19::pageList(const QWidget* page) const
{
    const Ui::Form19& ui = *m_ui;
    const std::pair<const QWidget*, ListView*> pages[]{
        {ui.tabMyView, ui.ListView1},      {ui.tabSummary, ui.ListView3},     {ui.tabTeamView, ui.ListView2},
        {ui.tabTaskView, ui.ListView8},    {ui.tabView, ui.ListView2},        {ui.tabViewSummary, ui.ListView4},
        {ui.tabDateSummary, ui.ListView5}, {ui.tabUserSummary, ui.ListView6}, {ui.tabMembers, ui.ListView7}};
    for (const auto& [shownOn, list] : pages) {
        if (shownOn == page)
            return list;
    }
    return nullptr;
}

void Form19::SSTab1_Click()
{
    const Ui::Form19& ui = *m_ui;
    const QWidget* page = ui.SSTab1->currentWidget();
    // Every page but Team View folds the inner strip away; Team View is entered with it folded.
    ui.SSTab2->hide();
    ui.Expand->setCaption(QStringLiteral("4"));
    if (page == ui.tabTeamView)
        placeTeamList(false);
    ListView* list = pageList(page);
    showPageControls();
    if (!list)
        return;
    showOnly(list);
    refill(list);
}

void Form19::Expand_Click()
{
    const Ui::Form19& ui = *m_ui;
    if (ui.SSTab2->isHidden()) { // the label reads "4" while the inner strip is folded
        ui.SSTab2->show();
        placeTeamList(true);
        ui.Expand->setCaption(QStringLiteral("6"));
        ui.ListView2->show();
    } else {
        ui.SSTab2->hide();
        placeTeamList(false);
        ui.ListView2->show();
        ui.Expand->setCaption(QStringLiteral("4"));
    }
}

void Form19::SSTab2_Click()
{
    const Ui::Form19& ui = *m_ui;
    const QWidget* page = ui.SSTab2->currentWidget();
    if (page == ui.tabView)
        placeTeamList(true);
    ListView* list = pageList(page);
    if (!list)
        return;
    showOnly(list);
    if (list != ui.ListView7) // the members are listed once, when the window opens
        refill(list);
}

void Form19::MonthView_Click(MonthView* clicked)
{
    const Ui::Form19& ui = *m_ui;
    for (MonthView* calendar : {ui.MonthView1, ui.MonthView2, ui.MonthView3}) {
        if (calendar != clicked)
            calendar->setValue(clicked->Value());
    }
    // The calendars steer the lists by date: not Task View's, nor the members.
    const QWidget* page = ui.SSTab1->currentWidget();
    if (page == ui.tabTeamView && !ui.SSTab2->isHidden())
        page = ui.SSTab2->currentWidget();
    if (page == ui.tabTaskView || page == ui.tabMembers)
        return;
    if (ListView* list = pageList(page))
        refill(list);
}

void Form19::refill(ListView* list)
{
    const Ui::Form19& ui = *m_ui;
    Class1& access = data();
    const QDate own = ui.MonthView1->Value().date();
    const QDate totals = ui.MonthView2->Value().date();
    const QDate team = ui.MonthView3->Value().date();
    if (list == ui.ListView1)
        showSheet(list, access.ProjectSheetMonth(m_project, m_empId, own));
    else if (list == ui.ListView2)
        showSheet(list, access.ProjectSheetTeam(m_project, team));
    else if (list == ui.ListView3)
        showSheet(list, access.ProjectSheetMonthSum(m_project, m_empId, totals));
    else if (list == ui.ListView4)
        showSheet(list, access.ProjectSheetTeamSum(m_project, team));
    else if (list == ui.ListView5)
        showSheet(list, access.ProjectSheetDateSum(m_project, team));
    else if (list == ui.ListView6)
        showSheet(list, access.ProjectSheetEmpsSum(m_project, team));
    else if (list == ui.ListView7)
        showSheet(list, access.ProjectTeamMembers(m_project), kMemberIcon, kMemberIcon);
    else if (list == ui.ListView8)
        showSheet(list, access.ProjectTaskView(m_project), kTaskIcon, kTaskSmallIcon);
}

void Form19::showSheet(ListView* list, const trevo::ProjectSheet& sheet, int icon, int smallIcon)
{
    list->ListItems().Clear();
    for (const trevo::ProjectSheetRow& row : sheet.rows) {
        ListItem* item = list->ListItems().Add(row.cells.value(0).text, icon, smallIcon);
        if (!item)
            continue;
        for (int i = 0; i < row.cells.size(); ++i) {
            const trevo::ProjectSheetCell& cell = row.cells.at(i);
            if (i > 0)
                item->setSubItems(i, cell.text);
            // A new row's cells are plain already; every change of a cell costs the list a round of updates.
            ListSubItem sub = item->ListSubItems(i);
            if (cell.bold)
                sub.setBold(true);
            if (cell.colour != trevo::CellColour::Normal)
                sub.setForeColor(colourOf(cell.colour));
        }
    }
    if (!sheet.ok && !m_told) {
        m_told = true;
        trevo::messageBox(QStringLiteral("The project's records cannot be shown at this time (database may be locked "
                                         "by another user or overloaded). Please try later"),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Critical);
    }
}

void Form19::beginStep()
{
    m_told = false;
}

void Form19::on_cmdClose_clicked()
{
    m_data.release();
    close();
}

void Form19::on_cmdHelp_clicked()
{
    ShowHelpTopic(trevo::helpFilePath(), kHelpTopic);
}

} // namespace trevo::client
