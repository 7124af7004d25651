#pragma once

#include <QString>

#include <functional>
#include <optional>

class GameNight;
class RandomSource;

// The short random code that names a loto in the links of its prize vouchers: six characters among
// "23456789ABCDEFGHJKMNPQRSTUVWXYZ", which leaves out 0, 1, I, L and O so that nobody misreads a printed code.

// Whether the loto's vouchers carry a QR code for the winners.
bool voucherQRCodeEnabled(const GameNight& night);

// Six independent picks of the alphabet, uniform and free of modulo bias. Production passes the system's
// secure source (SystemRandomSource).
QString makePlayerCode(RandomSource& random);

// Called before the vouchers are made. None when the loto's vouchers carry no QR code, and nothing changes.
// Otherwise the loto's stored code; a loto without one gets a new code, stored on it and saved through `save`
// (the controller's save, which keeps a failure to itself: the code then stays on the loto in memory). No
// journal line: the code is no event of the evening.
std::optional<QString> ensurePlayerCode(GameNight& night, RandomSource& random, const std::function<void()>& save);
