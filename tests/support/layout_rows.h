#pragma once
// The three layouts a record screen's test opens: a desktop, an upright phone
// and a phone held sideways (whose font scaler grows sizes), at the sizes the
// real-window run plays. Columns: kind (FakePlatform::Kind as int), window.

#include <QSize>
#include <QTest>

#include "platform/fake_platform.h"

namespace test_support {

inline void add_layout_rows() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QSize>("window");
  QTest::newRow("desktop") << int(FakePlatform::Kind::Desktop) << QSize(1600, 900);
  QTest::newRow("phone upright") << int(FakePlatform::Kind::AndroidPhone) << QSize(720, 1280);
  QTest::newRow("phone sideways") << int(FakePlatform::Kind::AndroidPhone) << QSize(1200, 540);
}

}  // namespace test_support
