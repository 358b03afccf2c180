/*
 * Holds one fixed list of tag names and answers whether a given tag falls outside it, after
 * normalising the tag.
 */
#include "screens/game/present/tag_filter.h"

#include "core/services/effects_service.h"

namespace present {

// Built on the first call and shared by reference afterwards.
const QStringList& HIDDEN_STATE_FLAGS() {
  static const QStringList flags = {
      QStringLiteral("欠账"),     QStringLiteral("北京解围"),   QStringLiteral("摄政监国"), QStringLiteral("摄政辅军"),
      QStringLiteral("摄政止议"), QStringLiteral("拥立皇子"),   QStringLiteral("秘匿皇子"), QStringLiteral("拥兵京畿"),
      QStringLiteral("倾巢北上"), QStringLiteral("听调不宣"),   QStringLiteral("广济桥德政起誓"),
      QStringLiteral("广济桥夜议"), QStringLiteral("檄文号召"), QStringLiteral("号召旧部"), QStringLiteral("改朝换代"),
      QStringLiteral("屈身事敌"), QStringLiteral("轻装急进"),   QStringLiteral("功高履薄"), QStringLiteral("袁案旧影"),
      QStringLiteral("文脉誓约"), QStringLiteral("守誓"),       QStringLiteral("求援"),     QStringLiteral("入宫")};
  return flags;
}

// Only the incoming tag is normalised, so an entry must stand in the list in its normalised
// spelling to match.
bool should_show_tag(const QString& tag) {
  return !HIDDEN_STATE_FLAGS().contains(EffectsService::normalize_tag_name(tag));
}

}  // namespace present
