/*
 * Turns the record of a loto evening into styled text, and that text into a PDF. summaryText
 * builds one RecapWriter, has it write the header and then each game in sorted order, and takes
 * the finished text from it last. Within a game the numbers come first, then each target with its
 * prizes, winners and set-aside claims. Every line passes through add, which appends to the one
 * StyledText the writer owns, so the order of the calls is the order on the page.
 */
#include "documents/RecapDocument.h"

#include "documents/DocumentFormats.h"
#include "documents/StyledText.h"
#include "documents/TextPdf.h"
#include "documents/VoucherList.h"
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Sponsor.h"
#include "model/Target.h"

namespace
{
const QColor grey = QColor::fromRgbF(0.35, 0.35, 0.35);
const ParagraphStyle heading{.paragraphSpacing = 4};
const ParagraphStyle body{.paragraphSpacing = 3, .lineHeightMultiple = 1.1};
// Both indents are equal, so that the wrapped lines of a long entry stay aligned with its first
// line.
const ParagraphStyle indented{.paragraphSpacing = 2, .headIndent = 16, .firstLineHeadIndent = 16};

QString numbersText(const QList<qint64>& numbers)
{
    QStringList texts;
    for (qint64 number : numbers) {
        texts.append(QString::number(number));
    }
    return texts.join(QLatin1Char(' '));
}

// Writes the recap line by line, each line in its own look.
class RecapWriter
{
public:
    // Keeps a reference to the partner list, which must outlive the writer.
    explicit RecapWriter(const std::vector<Sponsor>& partners)
        : m_partners(partners)
    {}

    // Moves the text out of the writer, so it is called once, after the last line is written.
    StyledText take() { return std::move(m_text); }

    void header(const GameNight& night, const QDateTime& editedAt)
    {
        add(night.title(), 24, QFont::Bold, Qt::black, heading);
        QStringList placeAndDate{night.venue(), frenchDayMonthYear(night.date())};
        // An empty venue is dropped before the join, so that the line holds the date alone with no
        // dash left hanging.
        placeAndDate.removeAll(QString());
        add(placeAndDate.join(QStringLiteral(" — ")), 13, QFont::Normal, grey, body);
        // The quotes keep "à" as literal text in the format; MMM is the month, mm the minutes.
        const QString edited = frenchLocale().toString(editedAt.toLocalTime(), QStringLiteral("d MMM yyyy 'à' HH:mm"));
        add(QStringLiteral("Récapitulatif édité le ") + edited +
                (night.imported() ? QStringLiteral(" (soirée importée)") : QString()),
            10,
            QFont::Normal,
            grey,
            body);
        emptyLine();
    }

    void game(const Game& game)
    {
        add(game.label(), 18, QFont::Bold, Qt::black, heading);
        add(label(game.format()) + QStringLiteral(" — ") + label(game.status()) + QStringLiteral(" — début ") +
                timeText(game.startedAt()) + QStringLiteral(", fin ") + timeText(game.finishedAt()),
            11,
            QFont::Normal,
            grey,
            body);
        numbers(game);
        for (const Target* target : game.sortedTargets()) {
            // The loop variable hides the method of the same name, hence the explicit this.
            this->target(*target);
        }
        emptyLine();
    }

private:
    // Splits the draws in one pass: those that stand go into the main line, the cancelled ones
    // into a line of their own with both times. With draws 5, 12 (cancelled) and 40, the heading
    // counts 2, the line reads "5 · 40", and "le 12" goes under "Annulations", a line left out
    // when nothing was undone.
    void numbers(const Game& game)
    {
        QStringList drawn;
        QStringList undone;
        for (const Draw* draw : game.sortedDraws()) {
            if (!draw->cancelled()) {
                drawn.append(QString::number(draw->value()));
            } else {
                undone.append(QStringLiteral("le ") + QString::number(draw->value()) + QStringLiteral(" (tiré à ") +
                              timeText(draw->timestamp()) + QStringLiteral(", annulé à ") +
                              timeText(draw->cancelledAt()) + QLatin1Char(')'));
            }
        }
        add(QStringLiteral("Numéros sortis (") + QString::number(drawn.size()) + QStringLiteral("), dans l’ordre :"),
            12,
            QFont::DemiBold,
            Qt::black,
            body);
        add(drawn.isEmpty() ? QStringLiteral("Aucun numéro tiré.") : drawn.join(QStringLiteral(" · ")),
            11,
            QFont::Normal,
            Qt::black,
            indented);
        if (!undone.isEmpty()) {
            add(QStringLiteral("Annulations : ") + undone.join(QStringLiteral(" ; ")),
                10,
                QFont::Normal,
                grey,
                indented);
        }
    }

    void target(const Target& target)
    {
        add(label(target.kind()) + QStringLiteral(" — ") + label(target.status()),
            13,
            QFont::DemiBold,
            Qt::black,
            body);
        const std::vector<Prize*> prizes = target.sortedPrizes();
        for (const Prize* prize : prizes) {
            add(prizeLine(*prize), 11, QFont::Normal, Qt::black, indented);
        }
        if (prizes.empty()) {
            add(QStringLiteral("Lot : à préciser"), 11, QFont::Normal, Qt::black, indented);
        }
        winners(target);
        setAsideClaims(target);
    }

    // With number 3, content lines A and B and donor C, gives "Lot 3 : A · B (offert par C)". A
    // missing number leaves "Lot" alone, and without donors the brackets are left out.
    QString prizeLine(const Prize& prize) const
    {
        const std::optional<qint64> number = prize.number();
        const QStringList content = prize.contentLines();
        const QStringList donors = VoucherList::giftDonors(prize, m_partners);
        return (number ? QStringLiteral("Lot ") + QString::number(*number) : QStringLiteral("Lot")) +
               QStringLiteral(" : ") +
               (content.isEmpty() ? QStringLiteral("contenu à préciser") : content.join(QStringLiteral(" · "))) +
               (donors.isEmpty()
                    ? QString()
                    : QStringLiteral(" (offert par ") + donors.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }

    void winners(const Target& target)
    {
        const std::vector<Claim*> winners = target.validatedClaims();
        // Only a skipped target says that its prize was not awarded; in other statuses the line
        // just tells that there is no winner.
        if (winners.empty()) {
            add(target.status() == TargetStatus::skipped ? QStringLiteral("Aucun gagnant : lot non attribué.")
                                                         : QStringLiteral("Aucun gagnant."),
                11,
                QFont::Normal,
                grey,
                indented);
        }
        for (const Claim* claim : winners) {
            QString line = QStringLiteral("Gagnant : ") + claim->winnerLabel();
            if (claim->triggerDrawValue()) {
                line += QStringLiteral(" — annoncé sur le ") + QString::number(*claim->triggerDrawValue());
            }
            line += declaredNumbers(*claim);
            if (claim->validatedAnyway()) {
                line += QStringLiteral(" — VALIDÉ MALGRÉ LE CONTRÔLE");
            }
            add(line, 11, QFont::Medium, Qt::black, indented);
        }
    }

    // Cancelled wins and rejected claims, in claim order; claims in progress or abandoned are not shown.
    void setAsideClaims(const Target& target)
    {
        for (const Claim* claim : target.sortedClaims()) {
            // Statuses are compared as raw text, so a claim whose text matches neither of the two
            // is passed over.
            const bool cancelled = claim->statusRaw() == rawText(ClaimStatus::cancelled);
            if (!cancelled && claim->statusRaw() != rawText(ClaimStatus::rejected)) {
                continue;
            }
            QString line = (cancelled ? QStringLiteral("Gain annulé — lot de consolation : ")
                                      : QStringLiteral("Réclamation rejetée : ")) +
                           claim->winnerLabel() + declaredNumbers(*claim);
            if (!claim->rejectionReason().isEmpty()) {
                line += QStringLiteral(" — motif : ") + claim->rejectionReason();
            }
            // A cancelled win stands out in black demi-bold; a rejected claim stays grey.
            add(line, 10, cancelled ? QFont::DemiBold : QFont::Normal, cancelled ? Qt::black : grey, indented);
        }
    }

    // Carries its own leading dash and is empty when nothing was declared, so that callers append
    // it without a test.
    static QString declaredNumbers(const Claim& claim)
    {
        if (claim.declaredNumbers().isEmpty()) {
            return {};
        }
        return QStringLiteral(" — numéros déclarés : ") + numbersText(claim.declaredNumbers());
    }

    // An empty text still makes one paragraph, which the PDF renderer gives the height of an 8 pt
    // line.
    void emptyLine() { add(QString(), 8, QFont::Normal, Qt::black, body); }

    void add(const QString& text, double size, QFont::Weight weight, const QColor& colour, const ParagraphStyle& style)
    {
        m_text.appendLine(text, {size, weight, colour, style});
    }

    const std::vector<Sponsor>& m_partners;
    StyledText m_text;
};
} // namespace

StyledText
RecapDocument::summaryText(const GameNight& night, const std::vector<Sponsor>& partners, const QDateTime& editedAt)
{
    RecapWriter writer(partners);
    writer.header(night, editedAt);
    for (const Game* game : night.sortedGames()) {
        writer.game(*game);
    }
    return writer.take();
}

QByteArray RecapDocument::pdf(const GameNight& night, const std::vector<Sponsor>& partners, const QDateTime& editedAt)
{
    // The loto's title serves both as the PDF's title and in each page's footer.
    return textPDF(summaryText(night, partners, editedAt), night.title(), true);
}
