// The toolbar whose buttons are reached by number: the main window's, and those of the later windows.
#include "core/widgets/IndexedToolBar.h"

#include <QAction>
#include <QMainWindow>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace trevo;

class IndexedToolBarTest : public QObject
{
    Q_OBJECT

private slots:
    void buttonsByNumber()
    {
        QMainWindow window;
        auto* bar = new IndexedToolBar(&window);
        window.addToolBar(bar);
        // As a form adds them: plain actions, in order.
        QAction* file = bar->addAction(QStringLiteral("&File"));
        file->setObjectName(QStringLiteral("File"));
        file->setToolTip(QStringLiteral("File Menu"));
        QCOMPARE(bar->addSeparatorButton(), 2);
        QCOMPARE(bar->addButton(QStringLiteral("help"), QStringLiteral("Help Menu"), QIcon(), QStringLiteral("&Help")),
                 3);
        QCOMPARE(bar->buttonCount(), 3);
        QCOMPARE(bar->button(1), file);
        QCOMPARE(bar->button(0), nullptr);
        QCOMPARE(bar->button(4), nullptr);
        QCOMPARE(bar->key(3), QStringLiteral("help"));
        QCOMPARE(bar->caption(1), QStringLiteral("&File"));
        QCOMPARE(bar->toolTipOf(3), QStringLiteral("Help Menu"));
        QVERIFY(bar->isSeparatorButton(2));
        QVERIFY(!bar->buttonWidget(2));
        QVERIFY(qobject_cast<QToolButton*>(bar->buttonWidget(3)));
        bar->setCaption(3, QStringLiteral("&Hilfe"));
        QCOMPARE(bar->caption(3), QStringLiteral("&Hilfe"));

        window.show();
        QSignalSpy clicks(bar, &IndexedToolBar::buttonClick);
        // A user's click on the button passes its number and key.
        QTest::mouseClick(bar->buttonWidget(3), Qt::LeftButton);
        bar->clickButton(1);
        bar->clickButton(2); // a separator
        bar->clickButton(9); // no such button
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks.at(0), (QVariantList{3, QStringLiteral("help")}));
        QCOMPARE(clicks.at(1), (QVariantList{1, QStringLiteral("File")}));

        // Hidden or disabled buttons, or a hidden bar, pass nothing; a hidden button keeps its own enabled state.
        clicks.clear();
        bar->setButtonEnabled(1, false);
        bar->setButtonVisible(3, false);
        QVERIFY(!bar->isButtonVisible(3));
        QVERIFY(bar->isButtonEnabled(3));
        bar->clickButton(1);
        bar->clickButton(3);
        bar->setButtonEnabled(3, false);
        bar->setButtonsVisible(1, 3, true);
        QVERIFY(!bar->isButtonEnabled(3));
        QVERIFY(!bar->isButtonEnabled(1));
        bar->setButtonEnabled(3, true);
        bar->hide();
        bar->clickButton(3);
        QVERIFY(clicks.isEmpty());
        bar->show();
        bar->clickButton(3);
        QCOMPARE(clicks.size(), 1);
    }
};

QTEST_MAIN(IndexedToolBarTest)
#include "indexedtoolbar_test.moc"
