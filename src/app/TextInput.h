#pragma once

class QWidget;

// A widget where the user types text, so that a shortcut key belongs to it.
bool isTextInput(const QWidget* widget);
