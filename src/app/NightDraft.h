#pragma once

#include <QDateTime>
#include <QString>

// What the new-loto form holds while it is on screen, shared with the top bar that creates the loto and
// shows what is being typed.
struct NightDraft
{
    QString title;
    QString venue;
    QDateTime date;

    // Canonically equivalent texts are equal; dates to the exact instant.
    friend bool operator==(const NightDraft& a, const NightDraft& b);

    // Both fields hold something once spaces and tabs are trimmed; a line break counts as filled.
    static bool isComplete(const QString& title, const QString& venue);
    // What is still to type, without a final full stop; asked only while the form is incomplete.
    static QString missingFieldMessage(const QString& title, const QString& venue);
};
