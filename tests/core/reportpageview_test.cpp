// The page view of the report preview: the page the user is on follows his scrolling and survives zooming.
#include "core/widgets/ReportPageView.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace trevo;

namespace {

constexpr int kPages = 6;
const QSizeF kPaper(595, 842); // A4 in points

struct ShownView
{
    ReportPageView view;
    QList<int> painted; // the pages painted since the view was shown

    ShownView()
    {
        view.resize(700, 500);
        view.setPages(kPages, kPaper, QRectF(QPointF(42, 42), kPaper - QSizeF(84, 84)),
                      [this](QPainter&, int page, double) { painted << page; });
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    QScrollBar* bar() const { return view.verticalScrollBar(); }
    // About the scroll position that has the top of the view `into` of the way down page `page` (from 1).
    int positionOf(int page, double into) const
    {
        return int((bar()->maximum() + bar()->pageStep()) * ((page - 1 + into) / kPages));
    }
};

} // namespace

class ReportPageViewTest : public QObject
{
    Q_OBJECT
private slots:
    void scrolling_data();
    void scrolling();
    void onlyPagesInViewArePainted();
    void zoomKeepsPage();
};

void ReportPageViewTest::scrolling_data()
{
    // Where the user scrolls to (a page and how far into it the top of the view lies) and the page he is on then:
    // the one that fills the middle of the view.
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("into");
    QTest::addColumn<int>("current");
    QTest::newRow("the top") << 1 << 0.0 << 1;
    QTest::newRow("the top of the third page") << 3 << 0.0 << 3;
    QTest::newRow("the end of the third page in view") << 3 << 0.9 << 4;
    QTest::newRow("the end") << kPages << 1.0 << kPages;
}

void ReportPageViewTest::scrolling()
{
    QFETCH(int, page);
    QFETCH(double, into);
    QFETCH(int, current);
    ShownView shown;
    QSignalSpy changed(&shown.view, &ReportPageView::previewChanged);
    shown.bar()->setValue(shown.positionOf(page, into));
    QCOMPARE(shown.view.currentPage(), current);
    QCOMPARE(changed.isEmpty(), current == 1);
}

void ReportPageViewTest::onlyPagesInViewArePainted()
{
    ShownView shown;
    QTRY_VERIFY(!shown.painted.isEmpty());
    QCOMPARE(shown.painted.first(), 0);
    shown.painted.clear();
    shown.view.setCurrentPage(kPages);
    QTRY_VERIFY(!shown.painted.isEmpty());
    for (int page : shown.painted)
        QVERIFY2(page >= kPages - 2, qPrintable(QString::number(page)));
}

void ReportPageViewTest::zoomKeepsPage()
{
    ShownView shown;
    shown.view.setCurrentPage(4);
    const double width = shown.view.zoomFactor();
    shown.view.zoomIn();
    QCOMPARE(shown.view.zoomMode(), ReportPageView::CustomZoom);
    QVERIFY(shown.view.zoomFactor() > width);
    QCOMPARE(shown.view.currentPage(), 4);
    shown.view.fitInView();
    QVERIFY(shown.view.zoomFactor() < width);
    QCOMPARE(shown.view.currentPage(), 4);
    // A fitting zoom follows the window's size.
    shown.view.fitToWidth();
    shown.view.resize(900, 500);
    QTRY_VERIFY(shown.view.zoomFactor() > width);
    QCOMPARE(shown.view.currentPage(), 4);
}

QTEST_MAIN(ReportPageViewTest)
#include "reportpageview_test.moc"
