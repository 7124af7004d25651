/*
 * Converts admin sheets to and from text by scanning one table in both directions, so a single row
 * serves both functions and keeps them inverse of each other.
 */
#include "app/AdminSheet.h"

#include <array>
#include <utility>

namespace
{
// The count is written out: a row too many fails to compile, but a sheet left out still compiles
// and then has an empty text.
constexpr std::array<std::pair<AdminSheet, const char*>, 15> sheetNames{{
    {AdminSheet::settings, "settings"},
    {AdminSheet::nextGame, "nextGame"},
    {AdminSheet::archives, "archives"},
    {AdminSheet::log, "log"},
    {AdminSheet::printables, "printables"},
    {AdminSheet::lotAssistant, "lotAssistant"},
    {AdminSheet::productDictation, "productDictation"},
    {AdminSheet::supplierDictation, "supplierDictation"},
    {AdminSheet::logoSearch, "logoSearch"},
    {AdminSheet::createPassword, "createPassword"},
    {AdminSheet::changePassword, "changePassword"},
    {AdminSheet::adminUnlock, "adminUnlock"},
    {AdminSheet::realStart, "realStart"},
    {AdminSheet::lighterProgram, "lighterProgram"},
    {AdminSheet::lighterProgramUnlock, "lighterProgramUnlock"},
}};
} // namespace

QString adminSheetText(AdminSheet sheet)
{
    for (const auto& [value, name] : sheetNames) {
        if (value == sheet) {
            return QString::fromLatin1(name);
        }
    }
    // Reached only by a value that has no row in the table.
    return {};
}

std::optional<AdminSheet> adminSheetFromText(const QString& text)
{
    for (const auto& [value, name] : sheetNames) {
        if (text == QLatin1String(name)) {
            return value;
        }
    }
    return std::nullopt;
}
