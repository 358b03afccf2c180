/*
 * Answers a request for a rewarded ad with a signal and false, on one shared heap-allocated
 * instance.
 */
#include "core/services/android_reward_ad_service.h"

AndroidRewardAdService& AndroidRewardAdService::instance() {
  static AndroidRewardAdService* service = new AndroidRewardAdService();
  return *service;
}

bool AndroidRewardAdService::show_reward_ad() {
  Q_EMIT reward_unavailable(QStringLiteral("Android 版本当前不接入广告组件"));
  return false;
}
