#pragma once

#include <QString>

#include <optional>

// The sheets of the admin window; at most one is open at a time. The text form is the case name.
enum class AdminSheet
{
    settings,
    nextGame,
    archives,
    log,
    printables,
    lotAssistant,
    productDictation,
    supplierDictation,
    logoSearch,
    createPassword,
    changePassword,
    adminUnlock,
    realStart,
    lighterProgram,
    lighterProgramUnlock,
};

QString adminSheetText(AdminSheet sheet);
// The case whose name equals the text exactly, letter case included; none for any other text.
std::optional<AdminSheet> adminSheetFromText(const QString& text);
