// The key rules of the text boxes hold for every way text comes in, not only for typed keys.
#include "core/InputRules.h"
#include "core/widgets/KeyFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace trevo;

Q_DECLARE_METATYPE(trevo::NameRule)

namespace {

enum class Way { ShiftInsert, ContextMenu, Drop, InputMethod, CtrlV };

// Brings `text` into the box (which has the focus) the way a user would.
void bring(QWidget* box, Way way, const QString& text)
{
    QApplication::clipboard()->setText(text);
    switch (way) {
    case Way::ShiftInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::CtrlV:
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ContextMenu: {
        // The box's own menu, and its Paste.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
            return action->text().startsWith(QLatin1String("&Paste"));
        });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
        menu->close();
        break;
    }
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint end(box->width() - 2, box->height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        break;
    }
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    }
    QCoreApplication::processEvents();
}

} // namespace

class KeyFilterTest : public QObject
{
    Q_OBJECT

private slots:
    // What comes in other than by typing is held to the rule as if typed letter by letter; the box never reports
    // a text its rule refuses, not even for a moment.
    void everyWayTextComesIn_data()
    {
        QTest::addColumn<NameRule>("rule");
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("brought");
        QTest::addColumn<QString>("after");
        const int shiftInsert = int(Way::ShiftInsert);
        const int menu = int(Way::ContextMenu);
        const int drop = int(Way::Drop);
        const int inputMethod = int(Way::InputMethod);
        QTest::newRow("person name, Shift+Insert") << NameRule::PersonName << shiftInsert << ""
                                                   << "O'Neil"
                                                   << "ONeil";
        QTest::newRow("person name, context menu") << NameRule::PersonName << menu << ""
                                                   << "O'Neil"
                                                   << "ONeil";
        QTest::newRow("person name, dropped") << NameRule::PersonName << drop << "Ann"
                                              << " O'Neil 2"
                                              << "Ann ONeil ";
        QTest::newRow("person name, input method") << NameRule::PersonName << inputMethod << ""
                                                   << "O'Neil"
                                                   << "ONeil";
        QTest::newRow("login name, leading blank") << NameRule::LoginName << shiftInsert << ""
                                                   << "  bob 7"
                                                   << "bob 7";
        QTest::newRow("list name, leading digit") << NameRule::ListName << menu << ""
                                                  << "7 Seas"
                                                  << "Seas";
        QTest::newRow("free text, apostrophe") << NameRule::FreeText << shiftInsert << ""
                                               << "King's Road"
                                               << "Kings Road";
        QTest::newRow("free text, Ctrl+V") << NameRule::FreeText << int(Way::CtrlV) << ""
                                           << "King's Road"
                                           << "Kings Road";
        QTest::newRow("nothing refused") << NameRule::PersonName << shiftInsert << ""
                                         << "Ann Lee"
                                         << "Ann Lee";
    }
    void everyWayTextComesIn()
    {
        QFETCH(NameRule, rule);
        QFETCH(int, way);
        QFETCH(QString, before);
        QFETCH(QString, brought);
        QFETCH(QString, after);
        QWidget window;
        auto* box = new QLineEdit(&window);
        box->resize(300, box->sizeHint().height());
        installKeyFilter(box, rule);
        box->setText(before);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
        box->end(false);
        QSignalSpy changes(box, &QLineEdit::textChanged);
        bring(box, Way(way), brought);
        QCOMPARE(box->text(), after);
        for (const QList<QVariant>& change : changes) {
            const QString reported = change.first().toString();
            QVERIFY2(!reported.contains(QLatin1Char('\'')) && !reported.startsWith(QLatin1Char(' ')),
                     qPrintable(reported));
        }
        // The box goes on as before: typed keys are filtered as ever, and the box reports its changes again.
        QTest::keyClicks(box, QStringLiteral("'x"));
        QCOMPARE(box->text(), after + QStringLiteral("x"));
        QCOMPARE(changes.last().first().toString(), after + QStringLiteral("x"));
    }

    // Pasted into the middle of a text or over a selection: the letters that stay, and the cursor after them.
    void pastedAmidTheText()
    {
        QLineEdit box;
        installKeyFilter(&box, NameRule::PersonName);
        box.setText(QStringLiteral("Ann"));
        box.show();
        QApplication::setActiveWindow(&box);
        box.setCursorPosition(2);
        bring(&box, Way::ShiftInsert, QStringLiteral("'x"));
        QCOMPARE(box.text(), QStringLiteral("Anxn"));
        QCOMPARE(box.cursorPosition(), 3);
        // A selection that the paste replaces leaves the box empty: no leading blank or digit then.
        box.selectAll();
        bring(&box, Way::ShiftInsert, QStringLiteral(" 2Bo"));
        QCOMPARE(box.text(), QStringLiteral("Bo"));
        // A key typed over the whole text is refused alike, and the text stays.
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral(" "));
        QCOMPARE(box.text(), QStringLiteral("Bo"));
        // What the program itself puts into the box stays as it is.
        box.setText(QStringLiteral("(None)"));
        QCOMPARE(box.text(), QStringLiteral("(None)"));
    }

    // The edit field of a combo box, a digits-only box and a multi-line box keep their rules for pasted text too.
    void otherBoxes()
    {
        QWidget window;
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        installKeyFilter(combo, NameRule::ListName);
        auto* digits = new QLineEdit(&window);
        installKeyFilter(
            digits, [](const QString&, QChar key) { return isAsciiDigit(key); }, false);
        auto* lines = new QPlainTextEdit(&window);
        installKeyFilter(lines, NameRule::FreeText);
        window.show();
        QApplication::setActiveWindow(&window);

        combo->setFocus();
        bring(combo->lineEdit(), Way::ShiftInsert, QStringLiteral("R&D 2"));
        QCOMPARE(combo->currentText(), QStringLiteral("RD 2"));
        digits->setFocus();
        bring(digits, Way::ContextMenu, QStringLiteral("12-a3"));
        QCOMPARE(digits->text(), QStringLiteral("123"));
        lines->setFocus();
        bring(lines, Way::ShiftInsert, QStringLiteral("It's done.\nDon't"));
        QCOMPARE(lines->toPlainText(), QStringLiteral("Its done.\nDont"));
        QCOMPARE(lines->textCursor().position(), lines->toPlainText().size());
        lines->setPlainText(QStringLiteral("It's the program's")); // its own text stays
        QCOMPARE(lines->toPlainText(), QStringLiteral("It's the program's"));
    }

    // A limited multi-line box holds its length and drops the apostrophe however the text comes in.
    void limitedLength()
    {
        QPlainTextEdit box;
        limitLength(&box, 8, true);
        box.show();
        QApplication::setActiveWindow(&box);
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("ab"));
        bring(&box, Way::ShiftInsert, QStringLiteral("c'defghijk"));
        QCOMPARE(box.toPlainText(), QStringLiteral("abcdefgh"));
        QCOMPARE(box.textCursor().position(), 8);
        box.moveCursor(QTextCursor::Start);
        bring(&box, Way::InputMethod, QStringLiteral("xy"));
        QCOMPARE(box.toPlainText(), QStringLiteral("xyabcdef"));
        QCOMPARE(box.textCursor().position(), 2);
    }
};

QTEST_MAIN(KeyFilterTest)
#include "keyfilter_test.moc"
