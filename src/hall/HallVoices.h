#pragma once

#include <QString>

#include <optional>
#include <vector>

// One installed speech voice as the announcer weighs it. The speech engines on this platform give no
// quality grade, so every voice counts as the default quality 1.
struct HallVoice
{
    enum class Gender
    {
        unknown,
        female,
        male
    };

    QString name;
    QString languageCode; // "fr-FR", "fr-BE", …
    Gender gender = Gender::unknown;
    int quality = 1;
};

// The choice of the French voice that reads the numbers, made again at every announcement so that a changed
// setting or a newly installed voice takes effect at the next number.
class HallVoices
{
public:
    // The preferred names of each gender, best first.
    static const QStringList& femaleNames();
    static const QStringList& maleNames();

    static int voiceScore(const HallVoice& voice, HallVoice::Gender wanted, const QStringList& names);
    // The index in `installed` of the voice to use; none when no French voice qualifies.
    static std::optional<std::size_t> preferredVoice(const std::vector<HallVoice>& installed, bool male);
};
