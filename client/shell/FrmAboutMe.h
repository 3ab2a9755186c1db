#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class FrmAboutMe;
}

namespace trevo::client {

// "About Varnel Trevo": the program's version, where to get support, and the legal notice.
class FrmAboutMe : public QDialog
{
    Q_OBJECT
public:
    explicit FrmAboutMe(QWidget* parent = nullptr);
    ~FrmAboutMe() override;

    // The version as the box shows it: major, minor and revision, each a plain whole number ("1.01.0008" is
    // "1.1.8").
    static QString versionText(const QString& version);

private:
    std::unique_ptr<Ui::FrmAboutMe> m_ui;
};

} // namespace trevo::client
