#pragma once

#include <QString>
#include <QStringList>

// How many runs of the lot assistant one loto may use.
inline constexpr qint64 lotAssistantPassLimit = 20;

// The lot assistant's own failures, apart from those of the web call (RemoteLotAssistantError).
class LotAssistantError final
{
public:
    enum class Case
    {
        notConnected,
        nothingToFinalize,
        noPassLeft,
        rejected,
        // The answer came back after another loto was opened or the preparation changed.
        lotoChanged
    };

    explicit LotAssistantError(Case errorCase)
        : m_case(errorCase)
    {}
    // A proposal that breaks the rules, with every issue found.
    static LotAssistantError rejected(QStringList issues);

    Case errorCase() const { return m_case; }
    const QStringList& issues() const { return m_issues; }
    // The French text shown to the organiser; a rejection lists its first five issues, one a line.
    QString message() const;
    // The case name alone: "noPassLeft".
    QString caseName() const;

    bool operator==(const LotAssistantError&) const = default;

private:
    Case m_case;
    QStringList m_issues;
};
