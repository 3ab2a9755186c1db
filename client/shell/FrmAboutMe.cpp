#include "FrmAboutMe.h"
#include "ui_FrmAboutMe.h"

#include <QDesktopServices>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>
#include <QVersionNumber>

namespace {
// Where the deployment's support lives; the links show their targets.
const QString kSupportMail = QStringLiteral("support@varneltrevo.example");
const QString kFaqPage = QStringLiteral("https://varneltrevo.example/faq");
const QString kForum = QStringLiteral("https://varneltrevo.example/forum");

void setLink(QLabel* label, const QString& target, const QString& text)
{
    label->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%2</a>")
                       .arg(target.toHtmlEscaped(), text.toHtmlEscaped()));
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The result of the open is not looked at: a desktop without a mail program simply does nothing.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
}

QPixmap banner(int width)
{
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
    setLink(m_ui->Label1, QStringLiteral("mailto:") + kSupportMail, kSupportMail);
    setLink(m_ui->Label9, kFaqPage, kFaqPage);
    setLink(m_ui->Label11, kForum, kForum);
    m_ui->Image1->setPixmap(banner(m_ui->lblWarning->minimumWidth()));
    setFixedSize(sizeHint());
    m_ui->Image1->setPixmap(banner(width())); // across the whole width, once the width is known
}

FrmAboutMe::~FrmAboutMe() = default;

QString FrmAboutMe::versionText(const QString& version)
{
    const QVersionNumber number = QVersionNumber::fromString(version);
    return QStringLiteral("%1.%2.%3").arg(number.majorVersion()).arg(number.minorVersion()).arg(number.microVersion());
}
