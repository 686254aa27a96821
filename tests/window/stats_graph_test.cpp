// The statistics window's rate graph on logs of known times: its count axis at round steps with
// every label whole, its bars binned by the span (a session of days has as many bars as one of
// hours), its time axis marked at round times, and a contact logged changing the graph in place.

#include "window/statistics.h"
#include "window/stats_window.h"
#include "window_rig.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>

namespace window_tests {
namespace {

// The fixture writes contacts straight into the form's log, lets the window redraw, then reads the
// result back from the chart's own axes, series and scene items. One rig lasts a whole test, so a
// test that loops over cases has to empty the log between them.
class StatsGraph : public ::testing::Test {
  protected:
    WindowRig rig;

    // n contacts, the last one now, spread evenly over spanMinutes.
    void logContacts(int n, double spanMinutes) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        {
            // The lock guards only the writes to the shared log; its scope closes before
            // windowStateChanged runs.
            const auto lock = rig.form().lockForTests();
            for (int i = 0; i < n; ++i) {
                score::Contact c;
                // Numbering goes on from what the log already holds, so a second call after 30
                // contacts makes number 31 with the call R31AA.
                c.number = static_cast<int>(rig.form().logRecord.contacts.size()) + 1;
                // Contact i lies (n-1-i)/(n-1) of the span before now: with 200 contacts over 55
                // minutes the first is 3,300,000 ms back and the last 0. The max keeps a single
                // contact from dividing by zero.
                c.loggedUtc = now.addMSecs(
                    -static_cast<qint64>(spanMinutes * 60000.0 * (n - 1 - i) / std::max(1, n - 1)));
                c.callSent = c.callCopied = QStringLiteral("R%1AA").arg(c.number);
                c.wpm = 30;
                rig.form().logRecord.contacts.push_back(c);
            }
        }
        rig.win().windowStateChanged();
    }
    dashwin::StatsWindow* open() {
        rig.win().statistics().open();
        dashwin::StatsWindow* w = rig.win().statistics().window();
        // The chart takes the view's size here and pending events run, so that the layout is
        // settled before a test reads labels from it.
        w->rateGraph->chart()->resize(w->rateGraph->size());
        QApplication::processEvents();
        return w;
    }
    static QValueAxis* countAxis(QChart* chart) {
        // An empty axis list or an axis of another type gives null, which the tests assert on
        // before use.
        return qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    }
    static QCategoryAxis* timeAxis(QChart* chart) {
        return qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    }
    static QBarSet* bars(QChart* chart) {
        // Series that are not bars fail the cast and are passed over; with no bar series at all
        // the result is null.
        for (QAbstractSeries* s : chart->series())
            if (auto* b = qobject_cast<QBarSeries*>(s)) return b->barSets().value(0);
        return nullptr;
    }
    // The texts the chart draws (title, axis titles and labels), as painted.
    static QStringList drawnTexts(QChartView* view) {
        QStringList texts;
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item); t && t->isVisible())
                texts << t->toPlainText();
        return texts;
    }
    // True when the step is 1, 2 or 5 times a power of ten: 20 gives power 10 and m 2, which
    // passes, while 25 gives 2.5 and fails. The step must be above zero for the logarithm.
    static bool roundStep(double step) {
        const double power = std::pow(10.0, std::floor(std::log10(step)));
        const double m = step / power;
        return std::abs(m - 1) < 1e-9 || std::abs(m - 2) < 1e-9 || std::abs(m - 5) < 1e-9;
    }
};

TEST_F(StatsGraph, TheCountAxisStepsByRoundNumbersAndEveryLabelIsWhole) {
    for (int n : {1, 7, 16, 23, 99, 160, 1234}) {
        SCOPED_TRACE(n);
        {
            const auto lock = rig.form().lockForTests();
            // logContacts appends, so without this the earlier counts would add to n.
            rig.form().logRecord.contacts.clear();
        }
        logContacts(n, 40);
        dashwin::StatsWindow* w = open();
        rig.win().statistics().refresh();
        QApplication::processEvents();
        QValueAxis* y = countAxis(w->rateGraph->chart());
        ASSERT_NE(y, nullptr);
        EXPECT_EQ(y->min(), 0);
        EXPECT_GE(y->max(), n) << "the running total fits";
        ASSERT_GE(y->tickCount(), 2);
        // The ticks include both ends of the axis: 0 to 20 with 5 ticks is a step of 5.
        const double step = (y->max() - y->min()) / (y->tickCount() - 1);
        EXPECT_TRUE(roundStep(step)) << step;
        // roundStep alone would accept 0.5, as 5 times 0.1, so fractions are ruled out separately.
        EXPECT_EQ(step, std::floor(step)) << "whole contacts";
        EXPECT_LE(y->tickCount(), 11);
        EXPECT_LT(y->max(), n + 2 * step) << "no more than a step of room above";
        for (const QString& t : drawnTexts(w->rateGraph))
            EXPECT_FALSE(t.contains(QChar(0x2026))) << "cut short: " << t.toStdString();
    }
}

TEST_F(StatsGraph, BarsAreBinnedByTheSpanAndTheTimeAxisIsMarkedAtRoundTimes) {
    struct Case {
        double spanMinutes;
        int binMinutes;
        const char* axisTitle;
    };
    const Case cases[] = {
        {1, 5, "минуты"},      {55, 5, "минуты"},          {170, 5, "минуты"},          {600, 30, "часы"},
        {26 * 60, 60, "часы"}, {3 * 24 * 60, 180, "часы"}, {9 * 24 * 60, 720, "сутки"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spanMinutes);
        {
            const auto lock = rig.form().lockForTests();
            rig.form().logRecord.contacts.clear();
        }
        logContacts(200, c.spanMinutes);
        dashwin::StatsWindow* w = open();
        rig.win().statistics().refresh();
        QApplication::processEvents();
        QChart* chart = w->rateGraph->chart();
        QBarSet* set = bars(chart);
        ASSERT_NE(set, nullptr);
        EXPECT_LE(set->count(), 37);
        EXPECT_GE(set->count(), 1);
        EXPECT_EQ(set->sum(), 200) << "every contact in a bar";
        EXPECT_TRUE(chart->title().contains(dashwin::binName(c.binMinutes))) << chart->title().toStdString();
        // The bars may not reach beyond the span: 55 minutes in bins of 5 allows 12 bars, since 11
        // * 5 = 55, and 1 minute allows just one.
        EXPECT_GE(c.spanMinutes, (set->count() - 1) * c.binMinutes);
        QCategoryAxis* x = timeAxis(chart);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->titleText(), QString::fromUtf8(c.axisTitle));
        const QStringList marks = x->categoriesLabels();
        EXPECT_GE(marks.size(), 1);
        EXPECT_LE(marks.size(), 10);
        for (const QString& m : marks) {
            bool whole = false;
            // toInt clears the flag for texts such as "12:30" or "1.5", so each mark must be a
            // bare whole number.
            m.toInt(&whole);
            EXPECT_TRUE(whole) << "a mark at a round time: " << m.toStdString();
        }
        for (const QString& t : drawnTexts(w->rateGraph))
            EXPECT_FALSE(t.contains(QChar(0x2026))) << "cut short: " << t.toStdString();
    }
}

TEST_F(StatsGraph, AContactLoggedChangesTheGraphInPlace) {
    logContacts(30, 50);
    dashwin::StatsWindow* w = open();
    QChart* chart = w->rateGraph->chart();
    QBarSet* set = bars(chart);
    ASSERT_NE(set, nullptr);
    // These are pointers, so the later comparison checks that the very same series objects remain,
    // in the same order.
    const QList<QAbstractSeries*> series = chart->series();
    const qreal before = set->sum();
    // Neither open nor refresh is called after this; the update has to come through
    // windowStateChanged alone.
    logContacts(1, 0);
    EXPECT_EQ(chart->series(), series) << "the same series, not a new chart";
    EXPECT_EQ(bars(chart), set);
    EXPECT_EQ(set->sum(), before + 1);
    EXPECT_EQ(w->qsos->text(), QStringLiteral("QSO: 31"));
}

} // namespace
} // namespace window_tests
