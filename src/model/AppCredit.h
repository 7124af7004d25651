#pragma once

#include <QString>

// "Loto animé avec l’app Ludora": the credit line of the documents and of the hall's waiting screen. The
// store name of another platform, which the credit carries there, is left out on this one.
inline QString appCreditText()
{
    return QStringLiteral("Loto animé avec l’app Ludora");
}
