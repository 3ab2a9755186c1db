/*
 * Drives the "Manage Projects" window. Choosing a tab shows only that page's command button and
 * reads that page's project list again from the data-access object. Each list item carries the
 * project's RecordId as its data. Choosing a project, or leaving the list, looks that id up and
 * fills the page's boxes. The page's command sends the chosen id and the administrator to the
 * register, tells the outcome, and then reads the list again. A NotAllowed outcome ends the
 * handler at once through refuseAdministrator. Mouse-move hints pass through the event filter to
 * the main window's status bar.
 */
#include "client/projects/Form13.h"
#include "ui_Form13.h"

#include "client/projects/ProjectWindows.h"
#include "client/shell/Class1.h"
#include "client/shell/FailureMessages.h"
#include "client/shell/Form1.h"
#include "client/shell/Forms.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/KeyFilter.h"
#include "core/widgets/MessageBox.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace trevo::client {

namespace {

const QString kHelpTopic = QStringLiteral("6-2ManagingProjects.htm");
const QString kReady = QStringLiteral("Ready");

// The RecordId of the project chosen in the list, if any.
std::optional<qint64> chosen(const QComboBox* list)
{
    // An index of -1 is what fillProjects and clear() leave behind, so nothing counts as chosen
    // until the user picks.
    if (list->currentIndex() < 0)
        return std::nullopt;
    // fillProjects stored the RecordId as the item's data.
    return list->currentData().toLongLong();
}

} // namespace

Form13::Form13(Forms& forms, int administratorId, QWidget* parent)
    : AdminWindow(forms, administratorId, parent), m_ui(std::make_unique<Ui::Form13>())
{
    m_ui->setupUi(this);
    installKeyFilter(m_ui->Text1, NameRule::ListName);
    installProperCase(m_ui->Text1);
    installKeyFilter(m_ui->Text2, NameRule::FreeText);
    onHelpKey(this, [] { ShowHelpTopic(helpFilePath(), kHelpTopic); });
    for (QPlainTextEdit* box : {m_ui->Text2, m_ui->Text3, m_ui->Text4, m_ui->Text5})
        limitLength(box, 255);
    // The department list is shown only while Option2 is chosen (see optionChosen).
    m_ui->CombDepart->hide();
    // Save stays disabled until a name is typed or a department is picked.
    m_ui->Cmdsave->setEnabled(false);

    // Each page's keyboard order, from top to bottom as the page shows its fields (the deadline before the
    // description), then the page's command, Close and Help; the controls of the other pages are hidden and so
    // left out. The In Progress page's locked boxes are no stops.
    projects::setTabChain({m_ui->Option1, m_ui->Option2,     m_ui->Text1,     m_ui->CombDepart, m_ui->DTPicker1,
                           m_ui->Text2,   m_ui->Combo1,      m_ui->Text3,     m_ui->Combo2,     m_ui->Text4,
                           m_ui->Combo3,  m_ui->Text6,       m_ui->Combo4,    m_ui->DTPicker2,  m_ui->Text5,
                           m_ui->Cmdsave, m_ui->CmdComplete, m_ui->CmdReopen, m_ui->CmdReset,   m_ui->CmdClose,
                           m_ui->CmdHelp});

    connect(m_ui->SSTab1, &QTabWidget::currentChanged, this, [this] { pageChosen(); });
    // toggled fires when Option1 is checked and when it is unchecked, so this one connection
    // covers a switch in either direction.
    connect(m_ui->Option1, &QRadioButton::toggled, this, [this] { optionChosen(); });
    connect(m_ui->Text1, &QLineEdit::textChanged, this, [this] { m_ui->Cmdsave->setEnabled(true); });
    connect(m_ui->CombDepart, &QComboBox::activated, this, [this] { m_ui->Cmdsave->setEnabled(true); });
    connect(m_ui->Combo1, &QComboBox::activated, this, [this] { InProgressProjectInfo(); });
    connect(m_ui->Combo2, &QComboBox::activated, this, [this] {
        CompletedProjectInfo();
        m_ui->CmdReopen->setEnabled(true);
    });
    connect(m_ui->Combo3, &QComboBox::activated, this, [this] { delayedProjectChosen(); });
    // Combo1 and Combo2 are filtered for FocusOut, so that leaving them looks the project up (see
    // eventFilter).
    for (QWidget* list : {m_ui->Combo1, m_ui->Combo2})
        list->installEventFilter(this);

    // The status-bar hints follow the mouse.
    QList<QWidget*> areas{this, m_ui->SSTab1, m_ui->SSTab1->tabBar(), m_ui->Text1};
    // Each page widget is added, so moving over a page's empty area sets the hint back to Ready.
    for (int page = 0; page < m_ui->SSTab1->count(); ++page)
        areas << m_ui->SSTab1->widget(page);
    for (QWidget* area : areas) {
        // Without mouse tracking, MouseMove reaches the filter only while a button is held down.
        area->setMouseTracking(true);
        area->installEventFilter(this);
    }
}

Form13::~Form13() = default;

bool Form13::Load()
{
    setApplicationHelpFile(helpFilePath() + QStringLiteral("::text3.txt"));
    data().conection();
    if (!administratorStill())
        return false;
    // The pickers start from the workstation's date when the server's cannot be read; they only offer a choice.
    const QDate today = serverTimeOrWorkstation(data().readServerTime()).date();
    m_ui->DTPicker1->setValue(today);
    m_ui->DTPicker2->setValue(today);
    m_ui->SSTab1->setTab(0);
    // Called directly, so that the command buttons and the list are set even when no page change
    // is signalled.
    pageChosen();
    return true;
}

// ---- Pages ----

void Form13::pageChosen()
{
    const int page = m_ui->SSTab1->currentIndex();
    m_ui->Cmdsave->setVisible(page == 0);
    m_ui->CmdComplete->setVisible(page == 1);
    m_ui->CmdReopen->setVisible(page == 2);
    m_ui->CmdReset->setVisible(page == 3);
    // The New Project page has nothing to list.
    switch (page) {
    case 1:
        fillProjects(m_ui->Combo1, data().InProgressProject());
        break;
    case 2:
        fillProjects(m_ui->Combo2, data().ComletedProject());
        break;
    case 3:
        fillProjects(m_ui->Combo3, data().DelayedProject());
        break;
    default:
        break;
    }
}

void Form13::fillProjects(QComboBox* list, const std::optional<QList<ProjectEntry>>& found)
{
    // On a failed read, the list keeps its old entries and only the failure is told.
    if (!found) {
        projects::tellReadFailure(this);
        return;
    }
    list->clear();
    for (const ProjectEntry& project : *found)
        list->addItem(project.name, project.recordId);
    list->setCurrentIndex(-1);
}

std::optional<ProjectDetails> Form13::chosenProject(const QComboBox* list)
{
    const std::optional<qint64> id = chosen(list);
    if (!id)
        return std::nullopt;
    // The project is read by RecordId, so two projects with the same name cannot be confused.
    const Lookup<ProjectDetails> project = readProject(data().connection(), *id);
    if (!project) {
        projects::tellReadFailure(this);
        return std::nullopt;
    }
    return *project;
}

// ---- New Project ----

void Form13::optionChosen()
{
    const bool project = m_ui->Option1->isChecked();
    // For a project, the department list is emptied and hidden. For a department, the name box is
    // emptied, so a hidden name cannot be saved, and the department names are read again each
    // time.
    if (project) {
        m_ui->CombDepart->clear();
        m_ui->CombDepart->hide();
        m_ui->Text1->show();
    } else {
        m_ui->Text1->hide();
        m_ui->Text1->clear();
        m_ui->CombDepart->clear();
        m_ui->CombDepart->addItems(data().DepartmentForProject().rows);
        m_ui->CombDepart->setCurrentIndex(-1);
        m_ui->CombDepart->show();
    }
    // Only a project takes a deadline; in the In Progress page a department shows "A department
    // has no deadline."
    m_ui->DTPicker1->setEnabled(project);
}

void Form13::on_Cmdsave_clicked()
{
    // An empty description is saved as kNone, and the box shows it too.
    if (m_ui->Text2->toPlainText().isEmpty())
        m_ui->Text2->setPlainText(kNone);
    NewProjectRequest request;
    request.department = m_ui->Option2->isChecked();
    // A department with none picked gives an empty name, which the check below catches.
    request.name = request.department
                       ? (m_ui->CombDepart->currentIndex() < 0 ? QString() : m_ui->CombDepart->currentText())
                       : m_ui->Text1->text();
    request.description = m_ui->Text2->toPlainText();
    // The picker's date is sent even for a department, while the picker is disabled.
    request.deadline = m_ui->DTPicker1->Value().date();

    // A project without a name could never be chosen again and would count as a duplicate of every later one.
    if (request.name.trimmed().isEmpty()) {
        if (request.department) {
            messageBox(QStringLiteral("Please select a department."), MsgButtons::Ok, MsgIcon::Exclamation, kTitle,
                       this);
            m_ui->CombDepart->setFocus();
        } else {
            messageBox(QStringLiteral("Please enter the name of the project."), MsgButtons::Ok, MsgIcon::Exclamation,
                       kTitle, this);
            m_ui->Text1->setFocus();
        }
        return;
    }

    Class1& object = data();
    const NewProjectResult result = object.NewProject(administrator(), request);
    switch (result.outcome) {
    case NewProjectOutcome::Added:
        // Told after the commit: the project is there whatever the answer.
        if (request.department) {
            m_ui->Text2->clear();
            m_ui->Cmdsave->setEnabled(false);
            const MsgAnswer another =
                messageBox(QStringLiteral("Department is successfully added as a project. Do you want to add another?"),
                           MsgButtons::YesNo, MsgIcon::Information, kTitle, this);
            vrclose = another == MsgAnswer::Yes ? QStringLiteral("open") : QStringLiteral("close");
        } else {
            m_ui->Text1->clear();
            m_ui->Text2->clear();
            m_ui->Cmdsave->setEnabled(false);
            messageBox(QStringLiteral("New project successfully added."), MsgButtons::Ok, MsgIcon::Information, kTitle,
                       this);
        }
        // The dashboard's projects are read again only when something was added.
        m_forms.dashboard()->fillProjects(object);
        break;
    case NewProjectOutcome::Duplicate:
        messageBox(QStringLiteral("This project already exists"), MsgButtons::Ok, MsgIcon::Critical, kTitle, this);
        // Save stays off until the name is edited or a department is picked again.
        m_ui->Cmdsave->setEnabled(false);
        break;
    case NewProjectOutcome::NoServerTime:
        clockUnread(this);
        break;
    case NewProjectOutcome::NotAllowed:
        refuseAdministrator();
        // Returning here skips the vrclose check below.
        return;
    // NoName shares the general failure message; the empty-name check above normally comes first.
    case NewProjectOutcome::NoName:
    case NewProjectOutcome::Failed:
        messageBox(QStringLiteral("This project cannot be added at this time. Please try later."), MsgButtons::Ok,
                   MsgIcon::Critical, kTitle, this);
        break;
    }
    // vrclose keeps its value from any earlier department answer. After a No, therefore, a
    // duplicate or failed Save still shows its message and then closes the window.
    if (vrclose == QLatin1String("close"))
        unload();
}

// ---- In Progress ----

void Form13::InProgressProjectInfo()
{
    // Only the description is cleared before the lookup; the type and deadline boxes keep their
    // text when the lookup gives nothing.
    m_ui->Text3->clear();
    const std::optional<ProjectDetails> project = chosenProject(m_ui->Combo1);
    if (!project)
        return;
    m_ui->Text3->setPlainText(project->description);
    m_ui->TxtProjectType->setText(project->type);
    // Any type other than kProjectType is treated as a department, which has no deadline, and it
    // cannot be completed from here.
    if (project->type != kProjectType) {
        m_ui->CmdComplete->setEnabled(false);
        m_ui->TxtProjectDeadline->setText(QStringLiteral("A department has no deadline."));
    } else {
        m_ui->TxtProjectDeadline->setText(projects::dateText(project->deadline));
        m_ui->CmdComplete->setEnabled(true);
    }
}

void Form13::on_CmdComplete_clicked()
{
    const std::optional<qint64> id = chosen(m_ui->Combo1);
    if (!id) {
        messageBox(QStringLiteral("Please select a project."), MsgButtons::Ok, MsgIcon::None, kTitle, this);
        m_ui->Combo1->setFocus();
        return;
    }
    if (messageBox(QStringLiteral("Are you sure that this project is complete? You can always re-initiate a "
                                  "completed project from 'Completed Projects' tab"),
                   MsgButtons::YesNo, MsgIcon::Question, kTitle, this) != MsgAnswer::Yes)
        return;
    switch (data().CompleteProject(administrator(), *id)) {
    case ProjectChange::Done:
        break;
    case ProjectChange::NotAllowed:
        refuseAdministrator();
        return;
    // NameInProgress gets the generic failure message on this page.
    case ProjectChange::NameInProgress:
    case ProjectChange::Failed:
        messageBox(QStringLiteral("This project cannot be mark completed at this time. Please try later."),
                   MsgButtons::Ok, MsgIcon::None, kTitle, this);
        break;
    }
    // On every outcome except NotAllowed, the page is emptied and the list read again, so Complete
    // stays off until a new project is chosen.
    m_ui->Combo1->clear();
    m_ui->Text3->clear();
    m_ui->TxtProjectDeadline->clear();
    m_ui->TxtProjectType->clear();
    fillProjects(m_ui->Combo1, data().InProgressProject());
    m_ui->CmdComplete->setEnabled(false);
}

// ---- Completed ----

void Form13::CompletedProjectInfo()
{
    m_ui->Text4->clear();
    // A failed lookup leaves the description box empty.
    if (const std::optional<ProjectDetails> project = chosenProject(m_ui->Combo2))
        m_ui->Text4->setPlainText(project->description);
}

void Form13::on_CmdReopen_clicked()
{
    const std::optional<qint64> id = chosen(m_ui->Combo2);
    if (!id) {
        messageBox(QStringLiteral("Please select a project"), MsgButtons::Ok, MsgIcon::None, kTitle, this);
        m_ui->Combo2->setFocus();
        return;
    }
    // Nothing changes unless the user answers Yes.
    if (messageBox(QStringLiteral("Do you want to re-initiate this project?"), MsgButtons::YesNo, MsgIcon::Question,
                   kTitle, this) != MsgAnswer::Yes)
        return;
    switch (data().ReInProgressProject(administrator(), *id)) {
    case ProjectChange::Done:
        messageBox(QStringLiteral("Project has been successfully re-initiated."), MsgButtons::Ok, MsgIcon::Information,
                   kTitle, this);
        break;
    // A completed project cannot come back while a project of the same name is in progress, and
    // the user is told so.
    case ProjectChange::NameInProgress:
        messageBox(QStringLiteral("This project cannot be re-initiated while another project of the same name "
                                  "is in progress."),
                   MsgButtons::Ok, MsgIcon::Exclamation, kTitle, this);
        break;
    case ProjectChange::NotAllowed:
        refuseAdministrator();
        return;
    case ProjectChange::Failed:
        messageBox(QStringLiteral("This project cannot be marked In Progress at this time. Please try later."),
                   MsgButtons::Ok, MsgIcon::Critical, kTitle, this);
        break;
    }
    // The list is read again on every outcome except NotAllowed; Re-initiate is then re-enabled
    // only by a new choice.
    m_ui->Combo2->clear();
    m_ui->Text4->clear();
    fillProjects(m_ui->Combo2, data().ComletedProject());
    m_ui->CmdReopen->setEnabled(false);
}

// ---- Delayed ----

void Form13::DelayedProjectInfo()
{
    m_ui->Text5->clear();
    const std::optional<ProjectDetails> project = chosenProject(m_ui->Combo3);
    if (!project)
        return;
    m_ui->Text5->setPlainText(project->description);
    // Text6 holds the current deadline as text; delayedProjectChosen copies it into Combo4's edit
    // box.
    m_ui->Text6->setText(projects::dateText(project->deadline));
}

void Form13::PreviousProjectDeadlines()
{
    m_ui->Combo4->clear();
    // Combo4 is editable, and clear() alone can leave typed text in its edit box.
    m_ui->Combo4->setEditText(QString());
    const std::optional<qint64> id = chosen(m_ui->Combo3);
    if (!id)
        return;
    // The earlier deadlines of the chosen project, read by its RecordId.
    const std::optional<QList<QDate>> dates = previousProjectDeadlines(data().connection(), *id);
    if (!dates) {
        projects::tellReadFailure(this);
        return;
    }
    for (const QDate& date : *dates)
        m_ui->Combo4->addItem(projects::dateText(date));
    // No entry is chosen, so the edit box stays empty until delayedProjectChosen fills it.
    m_ui->Combo4->setCurrentIndex(-1);
}

void Form13::delayedProjectChosen()
{
    DelayedProjectInfo();
    PreviousProjectDeadlines();
    // The edit box shows the current deadline, the list the earlier ones.
    if (m_ui->Combo4->currentText().isEmpty())
        m_ui->Combo4->setEditText(m_ui->Text6->text());
    m_ui->CmdReset->setEnabled(true);
}

void Form13::on_CmdReset_clicked()
{
    const std::optional<qint64> id = chosen(m_ui->Combo3);
    if (!id) {
        messageBox(QStringLiteral("Please select a project."), MsgButtons::Ok, MsgIcon::None, kTitle, this);
        m_ui->Combo3->setFocus();
        return;
    }
    // The new deadline comes from DTPicker2; Combo4 only shows deadlines and sends nothing.
    switch (data().ResetDeadlineDate(administrator(), *id, m_ui->DTPicker2->Value().date())) {
    case ProjectChange::Done:
        messageBox(QStringLiteral("Your deadline has been reset."), MsgButtons::Ok, MsgIcon::Information, kTitle, this);
        m_ui->CmdReset->setEnabled(false);
        break;
    case ProjectChange::NotAllowed:
        refuseAdministrator();
        return;
    case ProjectChange::NameInProgress:
    case ProjectChange::Failed:
        messageBox(QStringLiteral("Project's deadline cannot be reset at this time. Please try later."), MsgButtons::Ok,
                   MsgIcon::Critical, kTitle, this);
        break;
    }
    // The whole page is emptied and the delayed list read again, so a project has to be chosen
    // anew before another reset.
    m_ui->Combo3->clear();
    m_ui->Text6->clear();
    m_ui->Combo4->clear();
    m_ui->Combo4->setEditText(QString());
    m_ui->Text5->clear();
    fillProjects(m_ui->Combo3, data().DelayedProject());
}

// ---- Closing, help, hints ----

void Form13::on_CmdClose_clicked()
{
    unload();
}

void Form13::on_CmdHelp_clicked()
{
    ShowHelpTopic(helpFilePath(), kHelpTopic);
}

void Form13::showHint(const QString& text)
{
    // Hints are shown only while the main window is loaded; otherwise they are dropped.
    if (MDIForm1* main = m_forms.loadedMain())
        main->showHint(text);
}

bool Form13::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        // Every other watched area shows kReady, so moving off the name box clears its hint.
        showHint(watched == m_ui->Text1 ? QStringLiteral("Enter the name of project") : kReady);
        break;
    case QEvent::FocusOut:
        // Leaving a list looks its project up as choosing does; opening its own pop-up does not leave it.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            break;
        if (watched == m_ui->Combo1)
            InProgressProjectInfo();
        else if (watched == m_ui->Combo2) {
            CompletedProjectInfo();
            m_ui->CmdReopen->setEnabled(true);
        }
        break;
    default:
        break;
    }
    // The base filter's answer is returned, so no watched event is swallowed here.
    return QDialog::eventFilter(watched, event);
}

} // namespace trevo::client
