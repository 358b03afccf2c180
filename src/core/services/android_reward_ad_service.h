#pragma once
// Stands where a rewarded-video component would sit on Android. None is
// present in this build, so it reports itself unavailable.

#include <QObject>
#include <QString>

class AndroidRewardAdService : public QObject {
  Q_OBJECT
 public:
  static AndroidRewardAdService& instance();
  explicit AndroidRewardAdService(QObject* parent = nullptr) : QObject(parent) {}

  bool is_available() const { return false; }
  // Emits reward_unavailable before it returns false.
  bool show_reward_ad();

  void on_reward_granted() { Q_EMIT reward_granted(); }
  void on_reward_failed(const QString& message = {}) { Q_EMIT reward_failed(message); }
  void on_reward_unavailable(const QString& message = {}) { Q_EMIT reward_unavailable(message); }

 Q_SIGNALS:
  void reward_granted();
  void reward_failed(const QString& message);
  void reward_unavailable(const QString& message);
};
