#pragma once
// The one form in which a change of a stat, attitude, city statistic,
// resource or merit is written, and its direction. The month card summaries,
// the effects toast, the result chips and the tooltips all write deltas here.

#include <QString>

namespace present {

// A fall of refugees is good; for every other key a rise is. Zero is neither.
bool is_effect_positive(const QString& key, qint64 value);
bool is_effect_negative(const QString& key, qint64 value);
// "政绩 +3", "农桑 Lv. +1", "文韬 -2": the label, the sign only before a rise.
QString format_effect_delta_text(const QString& key, qint64 value);

}  // namespace present
