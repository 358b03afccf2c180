/*
 * Holds the process-wide platform pointer and decides which addresses may be opened.
 */
#include "platform/platform.h"

#include <QUrl>

#include "platform/fake_platform.h"

namespace {
Platform* g_platform = nullptr;
}

Platform& Platform::instance() {
  if (g_platform) return *g_platform;
  // Built on first use and never stored in g_platform, so a later set_instance() still takes over.
  static FakePlatform headless(FakePlatform::Kind::Desktop);
  return headless;
}

void Platform::set_instance(Platform* platform) { g_platform = platform; }

bool Platform::allows_url(const QString& url) const {
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid() || parsed.host().isEmpty()) return false;
  const QString scheme = parsed.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  // Compares the whole string exactly, so even an extra trailing slash fails to match.
  return allowed_urls_.contains(url);
}
