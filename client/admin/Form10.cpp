/*
 * Builds the User Management window: a bar of menu buttons, a groups tree, and a list that shows
 * all users, the users of one permission, or the two group rows. Load checks that the opener is
 * still an active administrator, then shows the company name, lists the users and builds the tree.
 * Tree clicks then rebuild the list's columns and rows. The File, Action, View and Help menus come
 * from one FrmUserMenu held in a static pointer that all instances share. Each window connects its
 * items once per menus object, and the user dialogs they open get a copy of the selected row.
 */
#include "client/admin/Form10.h"
#include "ui_Form10.h"

#include "client/admin/AdminWindow.h"
#include "client/shell/Class1.h"
#include "client/admin/Form11.h"
#include "client/admin/Form14.h"
#include "client/admin/Form8.h"
#include "client/shell/Forms.h"
#include "client/admin/FrmDepartment.h"
#include "client/admin/FrmUserMenu.h"
#include "client/admin/FrmuserProperties.h"
#include "client/shell/MDIForm1.h"
#include "client/admin/setpassword.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/ImageList.h"
#include "core/widgets/IndexedToolBar.h"
#include "core/widgets/ListView.h"
#include "core/OneField.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace trevo::client {

namespace {

// Both F1 and the Help menu item open this topic.
const QString kHelpTopic = QStringLiteral("6-5UserManagement.htm");
const QString kReady = QStringLiteral("Ready");
const QString kAllUsers = QStringLiteral("All Users");
const QString kGroups = QStringLiteral("Groups");
const QString kAdministrators = QStringLiteral("Administrators");
const QString kUsers = QStringLiteral("Users");

// The tree's nodes by key; the group rows of the list carry the same keys as their tag.
const QString kMainKey = QStringLiteral("MAIN");
// The keys stored on the nodes, not the captions shown, decide what treeClicked does.
const QString kGroupsKey = QStringLiteral("Groups");
const QString kAdministratorsKey = QStringLiteral("Administrators");
const QString kUsersKey = QStringLiteral("Users");

// popUp takes these as an int: 0 File, 1 Action, 2 View, and any other value gives Help.
enum Menu { FileMenu, ActionMenu, ViewMenu, HelpMenu };

// The list's pictures: 1 a group, 2 one user.
QIcon people(int count)
{
    // Draws on a transparent 16 by 16 pixmap. A count of 1 gives one dark figure at x 2.5. Any
    // other count gives two figures at scale 0.9: a light one at x 6 (head from 8.7, 4.5 wide;
    // body from 6.9 to 15) and a darker one at x 0.5, drawn over it.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto person = [&painter](double x, double scale, const QColor& colour) {
        painter.setPen(colour.darker(140));
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(x + 3 * scale, 1.5, 5 * scale, 5 * scale));
        painter.drawRoundedRect(QRectF(x + 1 * scale, 7.5, 9 * scale, 7.5), 3, 3);
    };
    if (count == 1) {
        person(2.5, 1.0, QColor(70, 120, 190));
    } else {
        person(6, 0.9, QColor(150, 170, 200));
        person(0.5, 0.9, QColor(70, 120, 190));
    }
    return QIcon(picture);
}

// The groups tree's pictures: a closed folder, an open one for the selected node.
QIcon nodeIcon(const QStyle* style)
{
    QIcon icon = style->standardIcon(QStyle::SP_DirClosedIcon);
    // The open-folder pixmap is added only for Selected mode, so the selected node shows it and
    // every other node shows the closed folder.
    icon.addPixmap(style->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16), QIcon::Selected);
    return icon;
}

// The menus of FrmUserMenu, loaded hidden the first time one pops up and kept until File > Exit.
QPointer<FrmUserMenu>& loadedUserMenu()
{
    // A function-local static, so the menus outlive any one Form10. The QPointer turns null once
    // they are deleted, so the next userMenu call builds new ones.
    static QPointer<FrmUserMenu> menus;
    return menus;
}

} // namespace

Form10::Form10(Forms& forms, int administratorId, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::Form10>()), m_forms(forms), m_administratorId(administratorId)
{
    m_ui->setupUi(this);
    // The window starts at sizeHint's 860 by 520.
    resize(sizeHint());

    // The bar along the top: its own three buttons, then the menu buttons.
    IndexedToolBar* bar = m_ui->Coolbar1;
    bar->setIconSize(QSize(16, 16));
    // Buttons are counted from 1: Action is 1, New is 2, View is 3, and the separator comes after
    // them.
    bar->addButton(QStringLiteral("Action"), QStringLiteral("Action Menu"),
                   style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Action"));
    bar->addButton(QStringLiteral("New"), QString(), style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                   QStringLiteral("New"));
    bar->addButton(QStringLiteral("View"), QStringLiteral("View Menu"),
                   style()->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("View"));
    bar->setButtonEnabled(2, false); // "New" has no command
    bar->addSeparatorButton();
    m_ui->asxToolbar1->addButton(QStringLiteral("File"), QStringLiteral("File Menu"), QIcon(), QStringLiteral("&File"));
    m_ui->asxToolbar2->addButton(QStringLiteral("Action"), QString(), QIcon(), QStringLiteral("&Action"));
    m_ui->asxToolbar3->addButton(QStringLiteral("View"), QStringLiteral("View Menu"), QIcon(), QStringLiteral("&View"));
    m_ui->asxToolbar3->addButton(QStringLiteral("Help"), QStringLiteral("Help Menu"), QIcon(), QStringLiteral("&Help"));
    for (IndexedToolBar* menuBar : {m_ui->asxToolbar1, m_ui->asxToolbar2, m_ui->asxToolbar3}) {
        menuBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The three menu bars are put inside Coolbar1 after the separator, so they sit in the same
        // row as its buttons.
        bar->addWidget(menuBar);
    }
    // Index 1 opens the Action menu (only with a user row selected) and 3 opens View. Button 2 is
    // disabled, so no other index is handled.
    connect(bar, &IndexedToolBar::buttonClick, this, [this](int index, const QString&) {
        if (index == 1)
            popUpAction();
        else if (index == 3)
            popUp(ViewMenu);
    });
    connect(m_ui->asxToolbar1, &IndexedToolBar::buttonClick, this, [this] { popUp(FileMenu); });
    connect(m_ui->asxToolbar2, &IndexedToolBar::buttonClick, this, [this] { popUpAction(); });
    // asxToolbar3 holds View at index 1 and Help at index 2.
    connect(m_ui->asxToolbar3, &IndexedToolBar::buttonClick, this,
            [this](int index, const QString&) { popUp(index == 1 ? ViewMenu : HelpMenu); });
    // Hover texts of the menu buttons.
    const QList<QPair<QWidget*, QString>> hovers{
        {m_ui->asxToolbar1->buttonWidget(1), QStringLiteral("File")},
        {m_ui->asxToolbar2->buttonWidget(1), QStringLiteral("Different action which you want to do.")},
        {m_ui->asxToolbar3->buttonWidget(1), QStringLiteral("Style of list")},
        {m_ui->asxToolbar3->buttonWidget(2), QStringLiteral("Help")}};
    // Each menu button keeps its hover text as a dynamic property that eventFilter reads. Mouse
    // tracking lets MouseMove arrive without a pressed button.
    for (const auto& [button, text] : hovers) {
        button->setProperty("hoverText", text);
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }

    // showHint finds this label by its object name, so the two names must match.
    auto* panel1 = new QLabel(this);
    panel1->setObjectName(QStringLiteral("StatusBar1Panel1"));
    m_ui->StatusBar1->addWidget(panel1, 1);

    m_ui->VSplitter1->setPosition(2700);

    ListView* list = m_ui->ListView1;
    // addRows passes picture 2 for every user, and UserGroups passes 1 for the group rows.
    list->setIcons(ImageList{people(2), people(1)});
    list->setSmallIcons(ImageList{people(2), people(1)});
    list->setHeaderSort(true);
    // The list stays hidden until Load has filled it, and stays hidden when Load refuses.
    list->setVisible(false);
    connect(list, &ListView::MouseMove, this, [this] { showHint(kReady); });
    connect(list, &ListView::MouseDown, this, [this](Qt::MouseButton button, const QPoint&) {
        // The list selects the row under the pointer once the press has reached it.
        if (button == Qt::RightButton)
            QTimer::singleShot(0, this, [this] { popUpAction(); });
    });
    // A double click on a user row runs the Properties item, which opens FrmuserProperties on the
    // copied row. Group rows and empty space do nothing.
    connect(list, &ListView::DblClick, this, [this] {
        if (selectedUserRow())
            userMenu()->mnuProperties()->trigger();
    });

    QTreeWidget* tree = m_ui->TreeView1;
    tree->setMouseTracking(true);
    tree->viewport()->setMouseTracking(true);
    // The filter sits on the viewport, where the mouse events arrive, so moving over the tree
    // resets the hint to Ready.
    tree->viewport()->installEventFilter(this);
    // Single and double clicks share treeClicked; a double click acts only on the All Users and
    // Groups nodes.
    connect(tree, &QTreeWidget::itemClicked, this, [this] { treeClicked(false); });
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { treeClicked(true); });

    trevo::onHelpKey(this, [] { ShowHelpTopic(trevo::helpFilePath(), kHelpTopic); });
}

Form10::~Form10() = default;

QSize Form10::sizeHint() const
{
    return QSize(860, 520);
}

Class1& Form10::data()
{
    // Made from m_forms on first use and released in closeEvent, so a closed window does not keep
    // its data-access object.
    return m_data.get(m_forms);
}

bool Form10::Load()
{
    // The help file is set before the administrator check, so it is set even when the window is
    // refused.
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    data().conection();
    // On refusal nothing else is built: no label text, no columns, no tree.
    if (!administratorMayOpen(data(), m_administratorId, this))
        return false;
    // A name that cannot be read leaves the label empty.
    m_ui->LabCompany->setText(data().DisplayOneField(trevo::TableField::CompanyName).value_or(QVariant()).toString());
    // The columns come before the rows, so every sub-item has a column to show in.
    ListSettings();
    m_ui->ListView1->ListItems().Clear();
    LoadUsers(data());
    m_ui->ListView1->setVisible(true);
    // Rows alternate between white and a light grey.
    m_ui->ListView1->setStripes(QColor(255, 255, 255), QColor(247, 247, 247));
    TreeNodes();
    showHint(kReady);
    return true;
}

// ---- the list ----

void Form10::addRows(const trevo::UserListing& listing)
{
    // Every user row gets picture 2. If Add returns null, the loop stops and the rows already
    // added stay.
    for (const trevo::UserRow& row : listing.rows) {
        ListItem* item = m_ui->ListView1->ListItems().Add(row.loginName, 2, 2);
        if (!item)
            return;
        // Sub-items 1 to 5 follow the columns after the login name: Employee ID, Full Name,
        // Department, Group, Status. ListViewuser reads them back by the same indices.
        item->setSubItems(1, row.empId);
        item->setSubItems(2, row.fullName);
        item->setSubItems(3, row.depart);
        item->setSubItems(4, row.permission);
        item->setSubItems(5, row.status);
    }
}

// A filled list starts with its first row selected, so the Action commands have a user to act on at once.
void Form10::selectFirstRow()
{
    // Item(1) is the first row, since rows are counted from 1. A list that already has a selection
    // keeps it, and an empty list gives null, so nothing happens.
    if (ListItem* first = m_ui->ListView1->ListItems().Item(1); first && !m_ui->ListView1->SelectedItem())
        first->setSelected(true);
}

void Form10::LoadUsers(Class1& source)
{
    m_ui->ListView1->ListItems().Clear();
    addRows(source.LoadUsers());
    selectFirstRow();
}

void Form10::refillOpen(Forms& forms, Class1& data)
{
    MDIForm1* main = forms.loadedMain();
    // Looks up the main window's child named Form10, the name AdminCommands registers. Without a
    // loaded main window, or with a child that is not a Form10, nothing is refilled.
    if (auto* window = main ? qobject_cast<Form10*>(main->childWindow(QStringLiteral("Form10"))) : nullptr)
        window->LoadUsers(data);
}

void Form10::User()
{
    m_ui->ListView1->ListItems().Clear();
    // Unlike LoadUsers, this reads through this window's own connection and passes m_filter, so
    // only users of that permission are listed.
    addRows(trevo::listUsers(data().connection(), m_filter));
    selectFirstRow();
}

void Form10::ListSettings()
{
    ListView* list = m_ui->ListView1;
    // Each of the six columns gets a fifth of the list's width. For example, a width of 500 gives
    // 100 per column, 600 in all.
    const double fifth = list->Width() / 5.0;
    // ListSettings only adds columns; callers that switch views clear ColumnHeaders first, or the
    // columns would pile up.
    for (const char* caption : {"Login Name", "Employee ID", "Full Name", "Department", "Group", "Status"})
        list->ColumnHeaders().Add(QLatin1String(caption), fifth);
    list->setView(ListView::lvwReport);
}

void Form10::UserGroups()
{
    ListView* list = m_ui->ListView1;
    // The groups view has two columns, a quarter and a half of the width: a width of 400 gives 100
    // and 200.
    list->ColumnHeaders().Add(kGroups, list->Width() / 4.0);
    list->ColumnHeaders().Add(QStringLiteral("Description"), list->Width() / 2.0);
    list->setView(ListView::lvwReport);
    // Group rows carry their tree key as Tag; selectedUserRow uses that Tag to tell them apart
    // from users.
    if (ListItem* users = list->ListItems().Add(kUsers, 1, 1)) {
        users->setTag(kUsersKey);
        users->setSubItems(1, QStringLiteral("Users are only able to Sign in/out, Clock in/out,  apply for "
                                             "leaves/corrections and view their own attendance and project "
                                             "reports."));
    }
    if (ListItem* administrators = list->ListItems().Add(kAdministrators, 1, 1)) {
        administrators->setTag(kAdministratorsKey);
        administrators->setSubItems(
            1, QStringLiteral("Administrators have complete and unrestricted access to the Application"));
    }
    // The Users row gets selected, but as a tagged row it still opens no Action menu.
    selectFirstRow();
}

void Form10::TreeNodes()
{
    QTreeWidget* tree = m_ui->TreeView1;
    // Clearing first keeps repeated calls from doubling the nodes.
    tree->clear();
    const QIcon icon = nodeIcon(style());
    const auto node = [&icon](const QString& text, const QString& key) {
        auto* item = new QTreeWidgetItem({text});
        item->setIcon(0, icon);
        // treeClicked reads the key back from UserRole.
        item->setData(0, Qt::UserRole, key);
        return item;
    };
    QTreeWidgetItem* all = node(kAllUsers, kMainKey);
    QTreeWidgetItem* groups = node(kGroups, kGroupsKey);
    tree->addTopLevelItem(all);
    tree->addTopLevelItem(groups);
    groups->addChild(node(kAdministrators, kAdministratorsKey));
    groups->addChild(node(kUsers, kUsersKey));
    // Groups opens to show both of its children; All Users has none.
    groups->setExpanded(true);
}

void Form10::ListViewuser()
{
    const ListItem* row = m_ui->ListView1->SelectedItem();
    if (!row)
        return;
    // Each value is copied as the list's text, in the column order addRows uses.
    m_selected.loginname = row->Text();
    m_selected.id = row->SubItems(1);
    m_selected.empname = row->SubItems(2);
    m_selected.depart = row->SubItems(3);
    m_selected.group = row->SubItems(4);
    m_selected.st = row->SubItems(5);
}

// The group rows have no actions and no properties; a user whose login name reads like one is still a user.
ListItem* Form10::selectedUserRow() const
{
    ListItem* row = m_ui->ListView1->SelectedItem();
    // Only UserGroups sets a Tag, so an invalid Tag marks a user row whatever its text says.
    if (!row || row->Tag().isValid())
        return nullptr;
    return row;
}

// ---- the tree ----

void Form10::treeClicked(bool doubleClick)
{
    const QTreeWidgetItem* node = m_ui->TreeView1->currentItem();
    if (!node)
        return;
    // With no key stored the string is empty, and it matches no branch.
    const QString key = node->data(0, Qt::UserRole).toString();
    ListView* list = m_ui->ListView1;
    // All Users rebuilds the full columns and lists every user, ignoring m_filter.
    if (key == kMainKey) {
        list->ColumnHeaders().Clear();
        ListSettings();
        list->ListItems().Clear();
        LoadUsers(data());
        list->setVisible(true);
    } else if (key == kGroupsKey) {
        list->ColumnHeaders().Clear();
        list->ListItems().Clear();
        UserGroups();
    } else if (!doubleClick && key == kAdministratorsKey) {
        listUsersOf(QStringLiteral("Administrator"));
    } else if (!doubleClick && key == kUsersKey) {
        listUsersOf(QStringLiteral("User"));
    }
}

void Form10::listUsersOf(const QString& permission)
{
    m_ui->ListView1->ColumnHeaders().Clear();
    ListSettings();
    m_ui->ListView1->ListItems().Clear();
    // m_filter is kept so that User() reads it. It stays set after a switch back to All Users,
    // whose list does not use it.
    m_filter = permission;
    User();
}

// ---- the menus ----

FrmUserMenu* Form10::userMenu()
{
    QPointer<FrmUserMenu>& menus = loadedUserMenu();
    // Builds the shared menus when none exist, whether this is the first use or they were deleted
    // by Exit.
    if (!menus)
        menus = new FrmUserMenu;
    // Items are connected only when the shared object differs from the one this window last
    // connected, so repeated pop-ups do not stack duplicate connections.
    if (m_connectedMenus == menus)
        return menus;
    m_connectedMenus = menus;
    FrmUserMenu* m = menus;
    connect(m->MnuExit(), &QAction::triggered, this, [this] { exitWindow(); });
    connect(m->mnuNewUser(), &QAction::triggered, this, [this] {
        // The new-user and department dialogs pass false, because they need no selected row.
        openDialog(
            QStringLiteral("Form8"), [this] { return new Form8(m_forms, m_administratorId); }, false);
    });
    connect(m->mnuDepartment(), &QAction::triggered, this, [this] {
        openDialog(
            QStringLiteral("FrmDepartment"), [this] { return new FrmDepartment(m_forms, m_administratorId); }, false);
    });
    // The dialogs about the chosen user take him as the list shows him.
    const auto userDialog = [this](QAction* item, const QString& name, auto make) {
        // For each of these items, openDialog copies the selected row into m_selected just before
        // make builds the dialog, so the dialog gets the row as it is at the click.
        connect(item, &QAction::triggered, this, [this, name, make] {
            openDialog(
                name, [this, make]() -> AdminWindow* { return make(m_forms, m_administratorId, m_selected); }, true);
        });
    };
    userDialog(m->MnuActive(), QStringLiteral("Form11"),
               [](Forms& forms, int admin, const SelectedUser& user) { return new Form11(forms, admin, user); });
    userDialog(m->mnuSetPassword(), QStringLiteral("setpassword"),
               [](Forms& forms, int admin, const SelectedUser& user) { return new setpassword(forms, admin, user); });
    userDialog(m->mnuPermissions(), QStringLiteral("Form14"),
               [](Forms& forms, int admin, const SelectedUser& user) { return new Form14(forms, admin, user); });
    userDialog(
        m->mnuProperties(), QStringLiteral("FrmuserProperties"),
        [](Forms& forms, int admin, const SelectedUser& user) { return new FrmuserProperties(forms, admin, user); });
    // List and Detail only switch the list's view mode; the rows and columns stay.
    connect(m->mnuList(), &QAction::triggered, this, [this] { m_ui->ListView1->setView(ListView::lvwList); });
    connect(m->mnuDetail(), &QAction::triggered, this, [this] { m_ui->ListView1->setView(ListView::lvwReport); });
    connect(m->mnuTrevoHelp(), &QAction::triggered, this, [] { ShowHelpTopic(trevo::helpFilePath(), kHelpTopic); });
    return m;
}

void Form10::popUp(int menu)
{
    FrmUserMenu* menus = userMenu();
    QMenu* shown = menu == FileMenu     ? menus->mnuFile()
                   : menu == ActionMenu ? menus->mnuAction()
                   : menu == ViewMenu   ? menus->mnuView()
                                        : menus->mnuHelp();
    // The chosen menu pops up at the pointer's current position.
    shown->popup(QCursor::pos());
}

void Form10::popUpAction()
{
    // The Action menu pops up only when a user row is selected; otherwise the request does
    // nothing.
    if (selectedUserRow())
        popUp(ActionMenu);
}

void Form10::openDialog(const QString& name, const std::function<AdminWindow*()>& make, bool copiesRow)
{
    MDIForm1* main = m_forms.loadedMain();
    // Without a loaded main window nothing opens, and the selected row is not copied.
    if (!main)
        return;
    if (copiesRow)
        ListViewuser();
    main->loadChild(
        name,
        [make]() -> QWidget* { return ChildDialog::opened(make()); },
        this, MDIForm1::ChildBorder::Fixed);
}

void Form10::exitWindow()
{
    // Once the menus are deleted, the static QPointer is null and the next userMenu call builds
    // them afresh.
    close();
    // The menus go once the item that asked for it has done.
    if (FrmUserMenu* menus = loadedUserMenu())
        menus->deleteLater();
}

// ---- layout, hover texts, closing ----

void Form10::showHint(const QString& text)
{
    // A missing panel only skips this window's own text; the signal still carries the hint to the
    // main window.
    if (auto* panel = findChild<QLabel*>(QStringLiteral("StatusBar1Panel1")))
        panel->setText(text);
    emit hint(text);
}

bool Form10::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        // Over the tree's viewport the hint is Ready; over a menu button it is that button's
        // stored text. Other watched objects have no such property and show nothing.
        if (watched == m_ui->TreeView1->viewport())
            showHint(kReady);
        else if (const QVariant text = watched->property("hoverText"); text.isValid())
            showHint(text.toString());
    }
    // The filter never consumes an event; it always passes it on.
    return QWidget::eventFilter(watched, event);
}

void Form10::closeEvent(QCloseEvent* event)
{
    // Releasing here means a window that is loaded again gets a new data-access object.
    m_data.release();
    QWidget::closeEvent(event);
}

} // namespace trevo::client
