/*
 * Checks how a player code is drawn, when it is stored and when it is withheld. A scripted random
 * source makes the characters predictable and records each request, while a counting callback
 * shows whether a save took place. Together they prove that a repeated call, or one with the
 * setting off, draws and saves nothing.
 */
#include "documents/PlayerCode.h"

#include "model/GameNight.h"
#include "model/RandomSource.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"

namespace
{
const QString alphabet = QStringLiteral("23456789ABCDEFGHJKMNPQRSTUVWXYZ");

// Gives the values it was handed, in turn, and keeps the bounds it was asked for.
class ScriptedRandomSource final : public RandomSource
{
public:
    // The list must not be empty, since its size is the divisor that makes the values start over.
    explicit ScriptedRandomSource(std::vector<quint32> values)
        : m_values(std::move(values))
    {}

    quint32 bounded(quint32 bound) override
    {
        bounds.push_back(bound);
        return m_values.at(m_next++ % m_values.size());
    }

    std::vector<quint32> bounds;

private:
    std::vector<quint32> m_values;
    std::size_t m_next = 0;
};
} // namespace

TEST(PlayerCode, SixPicksAmongTheThirtyOneUnambiguousCharacters)
{
    // The values are positions in the alphabet: 0 is "2", 7 is "9", 8 is "A" and 30 is "Z". 15 and
    // 16 give "H" and "J", neighbours because "I" is left out.
    ScriptedRandomSource scripted({0, 30, 7, 8, 15, 16});
    EXPECT_EQ(makePlayerCode(scripted), QStringLiteral("2Z9AHJ"));
    EXPECT_EQ(scripted.bounds, std::vector<quint32>(6, 31));

    SystemRandomSource system;
    for (int i = 0; i < 200; ++i) {
        const QString code = makePlayerCode(system);
        ASSERT_EQ(code.size(), 6);
        for (QChar c : code) {
            EXPECT_TRUE(alphabet.contains(c)) << code.toStdString();
        }
    }
}

TEST(PlayerCode, MadeOnceSavedAndKeptAcrossARestart)
{
    // A file store is needed so that the code can be read back after the restart.
    EngineHarness harness(EngineHarness::StoreKind::file);
    GameNight* night = harness.makeNight();
    // The single value repeats for all six draws, and position 3 is "5".
    ScriptedRandomSource scripted({3});
    int saves = 0;
    const auto save = [&] {
        ++saves;
        harness.engine().save();
    };

    const std::optional<QString> code = ensurePlayerCode(*night, scripted, save);
    EXPECT_EQ(code, QStringLiteral("555555"));
    EXPECT_EQ(saves, 1);
    // Made again: the same code, nothing drawn or saved.
    EXPECT_EQ(ensurePlayerCode(*night, scripted, save), code);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(scripted.bounds.size(), 6u);

    harness.restart();
    ASSERT_NE(harness.engine().night(), nullptr);
    EXPECT_EQ(harness.engine().night()->playerCode(), code);
}

TEST(PlayerCode, SettingOffGivesNoCodeAndKeepsTheStoredOne)
{
    EngineHarness harness;
    GameNight* night = harness.makeNight();
    ScriptedRandomSource scripted({0});
    int saves = 0;
    night->setVoucherQRCode(false);

    EXPECT_EQ(ensurePlayerCode(*night, scripted, [&] { ++saves; }), std::nullopt);
    EXPECT_EQ(night->playerCode(), std::nullopt);
    // A code that is already stored is neither returned nor erased while the setting is off.
    night->setPlayerCode(QStringLiteral("K7M2QX"));
    EXPECT_EQ(ensurePlayerCode(*night, scripted, [&] { ++saves; }), std::nullopt);
    EXPECT_EQ(night->playerCode(), QStringLiteral("K7M2QX"));
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(scripted.bounds.empty());
}
