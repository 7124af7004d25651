/*
 * Pins the texts shown to the user and the names given to telemetry for the errors. A LotoError
 * may carry values such as a number or a goal: these fill in the message and count in comparisons,
 * but stay out of the telemetry name. Errors of other types are named by type and a number.
 */
#include "engine/LotoError.h"

#include "engine/Telemetry.h"
#include "model/FileWriteError.h"
#include "model/ProductListError.h"
#include "model/SponsorError.h"
#include "model/StoreError.h"

#include <gtest/gtest.h>

TEST(LotoError, MessagesWithPayloads)
{
    EXPECT_EQ(
        LotoError::notEnoughDrawsFor(5, 0, TargetKind::oneLine).message(),
        QStringLiteral(
            "Impossible de valider «\u00A01 ligne\u00A0» : il faut au moins 5 numéros tirés (0 pour l’instant)."));
    EXPECT_EQ(LotoError::notEnoughDrawsFor(15, 12, TargetKind::fullCard).message(),
              QStringLiteral("Impossible de valider «\u00A0Carton plein\u00A0» : il faut au moins 15 numéros tirés (12 "
                             "pour l’instant)."));
    EXPECT_EQ(LotoError::numberNotInBowlFor(27).message(),
              QStringLiteral("Le 27 est déjà sorti : choisissez un numéro encore dans le bol."));
    EXPECT_EQ(LotoError(LotoError::welcomeScreen).message(),
              QStringLiteral("Écran d’accueil affiché : cliquez sur «\u00A0Démarrer la partie\u00A0» pour commencer."));
    EXPECT_STREQ(LotoError(LotoError::noGameNight).what(), "Aucune soirée n’est ouverte.");
    // Steps through the enum as integers, which relies on its cases being consecutive from
    // noGameNight to drawTooSoon. A case placed outside that range would not be checked.
    for (int c = LotoError::noGameNight; c <= LotoError::drawTooSoon; ++c) {
        EXPECT_FALSE(LotoError(static_cast<LotoError::Case>(c)).message().isEmpty()) << c;
    }
}

TEST(LotoError, EqualityAndTelemetryName)
{
    EXPECT_EQ(LotoError::numberNotInBowlFor(27), LotoError::numberNotInBowlFor(27));
    // The same case with another number is a different error.
    EXPECT_FALSE(LotoError::numberNotInBowlFor(27) == LotoError::numberNotInBowlFor(28));
    EXPECT_EQ(LotoError(LotoError::welcomeScreen), LotoError(LotoError::welcomeScreen));
    EXPECT_FALSE(LotoError(LotoError::welcomeScreen) == LotoError(LotoError::bowlEmpty));
    EXPECT_EQ(errorTypeName(LotoError::numberNotInBowlFor(27)), QStringLiteral("LotoError.numberNotInBowl"));
    EXPECT_EQ(errorTypeName(LotoError(LotoError::noGameNight)), QStringLiteral("LotoError.noGameNight"));
}

TEST(Telemetry, EveryErrorOfTheCoreHasItsOwnName)
{
    const struct
    {
        // A reference keeps the real type, which the name depends on. The temporaries below live
        // as long as the array, because they are bound in its braces.
        const std::exception& error;
        const char* name;
    } cases[] = {
        {StoreError(StoreError::Case::saveFailed, QStringLiteral("busy"), 5), "StoreError.5"},
        {SponsorError(SponsorError::notAnImage), "SponsorError.0"},
        {SponsorError(SponsorError::notASponsorFile), "SponsorError.1"},
        {ProductListError(ProductListError::unreadable), "ProductListError.0"},
        {ProductListError(ProductListError::notAProductList), "ProductListError.1"},
        {ProductListError(ProductListError::notFinite), "ProductListError.2"},
        {FileWriteError(QStringLiteral("/x"), QStringLiteral("full")), "FileWriteError.2"},
        {FileWriteError(QStringLiteral("/x"), QStringLiteral("kept aside"), QFileDevice::RenameError),
         "FileWriteError.10"},
        {std::runtime_error("from outside"), "std.exception.0"},
    };
    for (const auto& c : cases) {
        // The number follows the error's own code: a plain FileWriteError gives 2, and one made
        // with RenameError gives 10.
        EXPECT_EQ(errorTypeName(c.error), QString::fromLatin1(c.name));
    }
}
