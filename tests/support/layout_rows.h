#pragma once
// The three layouts a record screen's test opens: a desktop, an upright phone
// and a phone held sideways (whose font scaler grows sizes), at the sizes the
// real-window run plays. Columns: kind (FakePlatform::Kind as int), window.

#include <QSize>
#include <QString>
#include <QTest>
#include <functional>
#include <utility>

#include "platform/fake_platform.h"

namespace test_support {

inline void add_layout_rows() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QSize>("window");
  QTest::newRow("desktop") << int(FakePlatform::Kind::Desktop) << QSize(1600, 900);
  QTest::newRow("phone upright") << int(FakePlatform::Kind::AndroidPhone) << QSize(720, 1280);
  QTest::newRow("phone sideways") << int(FakePlatform::Kind::AndroidPhone) << QSize(1200, 540);
}

// A fake device that is the game's platform while it lives. On leaving,
// `close` runs first (to take down what was built on the device), then the
// platform it replaced is the game's again.
class DeviceScope {
 public:
  DeviceScope(FakePlatform::Kind kind, QSize window, const QString& data_dir, std::function<void()> close = {})
      : device_(kind, window), before_(&Platform::instance()), close_(std::move(close)) {
    device_.set_data_dir(data_dir);
    Platform::set_instance(&device_);
  }
  ~DeviceScope() {
    if (close_) close_();
    Platform::set_instance(before_);
  }
  DeviceScope(const DeviceScope&) = delete;
  DeviceScope& operator=(const DeviceScope&) = delete;

  FakePlatform& device() { return device_; }

 private:
  FakePlatform device_;
  Platform* before_;
  std::function<void()> close_;
};

}  // namespace test_support
