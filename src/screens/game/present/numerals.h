#pragma once
// Chinese numerals as the game screen writes them. They differ from the run
// state's own numeral on purpose: every empty place inside a number writes its
// own 零 (1005 is 一千零零五), as the screen's texts have always shown it.

#include <QString>

namespace present {

// 0 to 99 (十, 十一, 二十, 二十一); other values come back in digits.
QString format_chinese_number(int value);
// Any whole number: 0 or less is 零; 15 is 十五, 115 is 一百一十五,
// 105 is 一百零五, 10150 is 一万零一百五十. Counts of ten thousand above nine
// are written the same way before the 万 (120000 is 十二万).
QString format_chinese_number_large(qint64 value);

}  // namespace present
