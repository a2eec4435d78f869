#pragma once

#include <QByteArray>

// "$" + body + "*" + checksum (XOR of the body, two upper-case hex digits) +
// CR LF. With badChecksum the checksum is deliberately wrong.
QByteArray NmeaSentence(const QByteArray& body, bool badChecksum = false);
