#pragma once

#include "model/Sponsor.h"

#include <QString>

#include <vector>

class GameNight;

// Whom the hall thanks at intermissions, from the loto's partner list: the sponsors with a name and a logo,
// then the donors whose logo is shown, each group in list order; nobody when the loto does not show its
// partners. Reads nothing else: the intermission screen, the engine and the attestations agree on it.
std::vector<Sponsor> sponsorsForDisplay(const GameNight& night, const std::vector<Sponsor>& partners);

// The caption above the logos shown: "Merci à nos donateurs et nos sponsors", or only the donors or only the
// sponsors when the other group is missing; empty for nobody.
QString thanksTitle(const std::vector<Sponsor>& shown);
