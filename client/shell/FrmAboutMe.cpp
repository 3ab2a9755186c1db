/*
 * Fills the about box at construction: the version from the build's TREVO_VERSION, fixed support
 * and forum texts, a help link, and a banner drawn in code. The dialog is sized once to its
 * layout's hint and then fixed.
 */
#include "client/shell/FrmAboutMe.h"
#include "ui_FrmAboutMe.h"

#include "core/widgets/CommonRoutines.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVersionNumber>

namespace trevo::client {

namespace {
// No support address or forum exists for the system: the box says so, and troubleshooting leads to the help that
// ships beside the programs.
const QString kNoSupportAddress = QStringLiteral("None; please contact your local administrator");
const QString kNoForum = QStringLiteral("None");
const QString kHelpContents = QStringLiteral("index.htm");

void setHelpLink(QLabel* label)
{
    // The link's target is the help page name itself; a click passes it as the topic to
    // ShowHelpTopic, with the help file path.
    label->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">Varnel Trevo Help</a>").arg(kHelpContents));
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& topic) { ShowHelpTopic(trevo::helpFilePath(), topic); });
}

QPixmap banner(int width)
{
    // A 96-pixel-high banner with a diagonal blue gradient; the title sits in the upper part (20
    // pixels cut from the bottom) and the subtitle 40 pixels lower.
    QPixmap picture(width, 96);
    QPainter painter(&picture);
    QLinearGradient fill(0, 0, width, 96);
    fill.setColorAt(0, QColor(10, 36, 106));
    fill.setColorAt(1, QColor(58, 110, 165));
    painter.fillRect(picture.rect(), fill);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect().adjusted(16, 0, 0, -20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Varnel Trevo"));
    font.setPointSize(9);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(picture.rect().adjusted(18, 40, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Attendance and project time"));
    return picture;
}
} // namespace

FrmAboutMe::FrmAboutMe(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::FrmAboutMe>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_ui->lblVersion->setText(versionText(QStringLiteral(TREVO_VERSION)));
    m_ui->Label1->setText(kNoSupportAddress);
    setHelpLink(m_ui->Label9);
    m_ui->Label11->setText(kNoForum);
    // A first banner no wider than the warning label's least width, so the picture does not widen
    // the size hint used just below.
    m_ui->Image1->setPixmap(banner(m_ui->lblWarning->minimumWidth()));
    setFixedSize(sizeHint());
    m_ui->Image1->setPixmap(banner(width())); // across the whole width, once the width is known
}

FrmAboutMe::~FrmAboutMe() = default;

QString FrmAboutMe::versionText(const QString& version)
{
    // Parts missing from the string count as 0, so "2" gives "2.0.0"; leading zeros vanish because
    // each part is read as a number.
    const QVersionNumber number = QVersionNumber::fromString(version);
    return QStringLiteral("%1.%2.%3").arg(number.majorVersion()).arg(number.minorVersion()).arg(number.microVersion());
}

} // namespace trevo::client
