#include "model/IntermissionSpans.h"

#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

namespace
{
const QDateTime eight(QDate(2026, 3, 14), QTime(20, 0), Qt::UTC);

QDateTime at(int minutes)
{
    return eight.addSecs(60 * minutes);
}
} // namespace

class IntermissionSpans : public ::testing::Test
{
protected:
    FixedClock clock;
    ObjectContext context{clock};
    GameNight* night = context.make<GameNight>(QStringLiteral("Loto"), QString(), QDateTime(), false);

    // Journal lines are appended out of sequence order on purpose: the spans follow the sequence.
    void journal(qint64 sequence, LogEventKind kind, const QString& label, int minute)
    {
        night->appendLog(context.make<LogEntry>(kind, label, sequence, nullptr, at(minute)));
    }
    void start(qint64 sequence, int minute)
    {
        journal(sequence, LogEventKind::intermission, QStringLiteral("Début de l’entracte"), minute);
    }
    void end(qint64 sequence, int minute)
    {
        journal(sequence, LogEventKind::intermission, QStringLiteral("Fin de l’entracte, reprise du jeu"), minute);
    }
};

TEST_F(IntermissionSpans, OrphanEndDoubleStartAndOneStillRunning)
{
    end(1, 5);    // an end without a start: ignored
    start(3, 10); // replaced by the second start before any end
    start(4, 12);
    end(5, 20);
    journal(6, LogEventKind::draw, QStringLiteral("Début du tirage"), 25); // another kind, whatever its label
    end(7, 30);                                                            // nothing pending: ignored
    start(9, 40);
    journal(2, LogEventKind::program, QStringLiteral("Fin du programme"), 1);
    night->setInIntermission(true);

    const std::vector<IntermissionSpan> expected{
        {at(12), at(20), false},
        {at(40), at(55), true},
    };
    EXPECT_EQ(intermissionSpans(*night, at(55)), expected);

    // A start left open while the loto is no longer in intermission (a closing, a wiped rehearsal) gives nothing.
    night->setInIntermission(false);
    EXPECT_EQ(intermissionSpans(*night, at(55)), std::vector<IntermissionSpan>{expected.front()});
}

TEST_F(IntermissionSpans, WholeSecondsDropTheFractionAndNeverGoNegative)
{
    EXPECT_EQ((IntermissionSpan{eight, eight.addMSecs(734'999)}.wholeSeconds()), 734);
    EXPECT_EQ((IntermissionSpan{eight, eight.addMSecs(-1500)}.wholeSeconds()), 0);
}

TEST_F(IntermissionSpans, LabelsAreMatchedExactlyAtTheirStart)
{
    start(1, 0);
    journal(2, LogEventKind::intermission, QStringLiteral("début tardif"), 5); // lower case: an end
    journal(3, LogEventKind::intermission, QStringLiteral(" Début"), 6);       // not at the start: an end
    night->setInIntermission(true);
    EXPECT_EQ(intermissionSpans(*night, at(9)), (std::vector<IntermissionSpan>{{at(0), at(5), false}}));
}
