#pragma once

#include <QString>

// Moves a folder to the desktop's Trash, where the user can put it back. False when it could not be moved
// there; the folder then stays where it was. Qt 6.4's QFile::moveToTrash, finding no Trash it can use
// (a plain file where the Trash goes, for instance), moves the folder into "files" under the current working
// directory and reports success: such a move is taken back and reported as the failure it is.
bool moveFolderToTrash(const QString& folder);
