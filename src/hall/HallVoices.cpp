/*
 * Picks the voice that reads the numbers by filtering the installed ones and scoring what remains.
 * preferredVoice() chooses the gender and its list of names, and voiceScore() weighs each
 * candidate against them.
 */
#include "hall/HallVoices.h"

#include <QStringList>

const QStringList& HallVoices::femaleNames()
{
    static const QStringList names{QStringLiteral("Audrey"),
                                   QStringLiteral("Aurélie"),
                                   QStringLiteral("Marie"),
                                   QStringLiteral("Flo"),
                                   QStringLiteral("Sandy"),
                                   QStringLiteral("Shelley"),
                                   QStringLiteral("Amélie"),
                                   QStringLiteral("Grandma")};
    return names;
}

const QStringList& HallVoices::maleNames()
{
    static const QStringList names{QStringLiteral("Thomas"),
                                   QStringLiteral("Jacques"),
                                   QStringLiteral("Eddy"),
                                   QStringLiteral("Rocko"),
                                   QStringLiteral("Reed"),
                                   QStringLiteral("Grandpa")};
    return names;
}

// The weights rank the criteria: fr-FR first, then quality, gender and place in the list. For a
// female voice of quality 1, "Audrey" in fr-FR scores 1000 + 100 + 20 - 0 = 1120, while "Marie" in
// fr-BE scores 100 + 20 - 2 = 118. An unlisted name loses 9, more than the last listed one.
int HallVoices::voiceScore(const HallVoice& voice, HallVoice::Gender wanted, const QStringList& names)
{
    const qsizetype rank = names.indexOf(voice.name);
    return (voice.languageCode == QLatin1String("fr-FR") ? 1000 : 0) + 100 * voice.quality +
           (voice.gender == wanted ? 20 : 0) - (rank >= 0 ? int(rank) : 9);
}

std::optional<std::size_t> HallVoices::preferredVoice(const std::vector<HallVoice>& installed, bool male)
{
    const HallVoice::Gender wanted = male ? HallVoice::Gender::male : HallVoice::Gender::female;
    const QStringList& names = male ? maleNames() : femaleNames();
    std::optional<std::size_t> best;
    int bestScore = 0;
    for (std::size_t i = 0; i < installed.size(); ++i) {
        const HallVoice& voice = installed[i];
        // Any French variant qualifies. A voice whose gender is unknown or differs still passes
        // when its name is in the wanted list.
        if (!voice.languageCode.startsWith(QLatin1String("fr")) ||
            (voice.gender != wanted && !names.contains(voice.name))) {
            continue;
        }
        // On equal scores the voice listed first keeps its place.
        const int score = voiceScore(voice, wanted, names);
        // The first candidate is taken whatever its score, which can fall below 0 at quality 0.
        if (!best || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}
