#pragma once
// The dossier's view of the endings, without any widget: which endings it
// lists under each tab, in which order, with which seal and texts, and how
// many of a tab the player has reached.

#include <QList>
#include <QString>
#include <QStringList>

class GameData;

namespace codex {

inline const QString ENDING_CATEGORY_KEJU = QStringLiteral("科场人生");
inline const QString ENDING_CATEGORY_LOCAL = QStringLiteral("地方路线");

const QStringList& KEJU_ENDING_ORDER();
const QStringList& LOCAL_ENDING_ORDER();

struct CodexEntry {
  QString id;
  QString source;  // "regular" or "bad"
  QString title;
  QString emotion;
  QString badge;
  QString category;
  QString narrative;
  QString comment;
};

// Regular endings by id, then bad ones by id; the three capital-official
// endings never.
QList<CodexEntry> collect(const GameData& data);
// The entries of one tab in the tab's order; ids the order does not name come
// after, by id.
QList<CodexEntry> filter_by_category(const QList<CodexEntry>& entries, const QString& category);
// Entries of the list whose id was recorded.
int count_unlocked(const QList<CodexEntry>& entries, const QStringList& unlocked);

QString seal(const CodexEntry& entry);
// The entry button's three lines.
QString entry_text(const CodexEntry& entry, bool unlocked);
// "终局"/"败局" · badge · emotion, the empty parts and a 开局 badge left out.
QString detail_meta_text(const CodexEntry& entry);
QString visible_detail_badge(const CodexEntry& entry);
// Leading and trailing characters up to the ASCII space go; others stay.
QString trim_ascii(const QString& text);

}  // namespace codex
