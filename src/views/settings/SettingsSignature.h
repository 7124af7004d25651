#pragma once

#include <QString>

class GameNight;

// The loto's settings that an opening of the settings sheet journals when they changed, as one text of
// sixteen values joined by "|": title, venue, date, numbers per line, sound, voice, hall theme, hall screen,
// automatic-draw interval, then the hall's grid, male voice, recent numbers, sponsors, prizes, game label
// and the vouchers' QR code. "" without a loto. Only compared within one opening, never stored.
QString settingsSignature(const GameNight* night);
