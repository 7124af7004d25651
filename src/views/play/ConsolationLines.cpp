/*
 * Lists the cancelled claims of a target as one SymbolLine each, in the order of sortedClaims. All
 * the work is done in the constructor, so a change in the claims needs a new widget.
 */
#include "views/play/ConsolationLines.h"

#include "model/Claim.h"
#include "model/Target.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/play/SymbolLine.h"

#include <QVBoxLayout>

ConsolationLines::ConsolationLines(AdminThemed& look, const Target& target, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("consolationLines"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const Claim* claim : target.sortedClaims()) {
        if (claim->status() != ClaimStatus::cancelled) {
            continue;
        }
        auto* line = new SymbolLine(adminFont(12, AdminWeight::semibold), 13, this);
        line->setLine(QStringLiteral("gift"),
                      QStringLiteral("Gain annulé — lot de consolation à remettre : ") + claim->winnerLabel());
        m_texts.append(line->text());
        column->addWidget(line);
    }
    setForeground(*this, look.theme().alert);
    // Hidden explicitly, as a layout skips a hidden widget and its spacing.
    setVisible(!m_texts.isEmpty());
}
