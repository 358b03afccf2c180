/*
 * Writes whole numbers as Chinese numerals by splitting them into decimal places. The small form
 * handles two digits directly, while the large one walks down from 万 and calls itself for a count
 * of 万 above nine.
 */
#include "screens/game/present/numerals.h"

namespace present {

namespace {
// A digit's position is its value, so at(3) is 三.
const QString kDigits = QStringLiteral("零一二三四五六七八九");
}

QString format_chinese_number(int v) {
  if (v < 0 || v > 99) return QString::number(v);
  if (v <= 9) return kDigits.at(v);
  const int tens = v / 10, unit = v % 10;
  QString out = tens == 1 ? QString() : QString(kDigits.at(tens));
  out += QStringLiteral("十");
  if (unit) out += kDigits.at(unit);
  return out;
}

QString format_chinese_number_large(qint64 v) {
  if (v <= 0) return kDigits.at(0);
  struct Place {
    qint64 size;
    QChar name;
  };
  // 万, 千, 百, 十
  static const Place places[] = {{10000, QChar(0x4E07)}, {1000, QChar(0x5343)}, {100, QChar(0x767E)}, {10, QChar(0x5341)}};
  QString out;
  qint64 rest = v;
  for (const Place& place : places) {
    const qint64 digit = rest / place.size;
    rest %= place.size;
    if (digit == 0) {
      // 1005 passes 百 and 十 with 5 left and gets a 零 at each; 1000 has nothing left and gets none.
      if (!out.isEmpty() && rest > 0) out += kDigits.at(0);
      continue;
    }
    // A leading ten is 十, not 一十 (15 is 十五).
    if (place.size == 10 && digit == 1 && out.isEmpty())
      out += place.name;
    else if (digit > 9)
      out += format_chinese_number_large(digit) + place.name;
    else
      out += QString(kDigits.at(digit)) + place.name;
  }
  if (rest) out += kDigits.at(rest);
  return out;
}

}  // namespace present
