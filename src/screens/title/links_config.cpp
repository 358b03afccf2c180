/*
 * Keeps one set of links for the whole process, starting from the shipped values and replaced as a
 * whole by set_links_config. The accessors read it afresh on each call.
 */
#include "screens/title/links_config.h"

#include "platform/platform.h"

namespace title {

namespace {

LinksConfig shipped() {
  LinksConfig c;
  // Left empty on purpose: never put in numbers, accounts or addresses the
  // studio does not own.
  return c;
}

LinksConfig& current() {
  static LinksConfig config = shipped();
  return config;
}

}  // namespace

// Blank or whitespace-only addresses are dropped, and the others are returned trimmed.
QStringList LinksConfig::urls() const {
  QStringList out;
  for (const QString* u : {&privacy_policy_url, &group1_url, &group2_url, &social_url, &web_url})
    if (!u->trimmed().isEmpty()) out << u->trimmed();
  return out;
}

const LinksConfig& links_config() { return current(); }

void set_links_config(const LinksConfig& config) { current() = config; }

// The contains test also drops an address configured twice. Addresses installed earlier stay
// listed after the configuration changes.
void install_allowed_urls(Platform& platform) {
  QStringList list = platform.allowed_urls();
  for (const QString& url : links_config().urls())
    if (!list.contains(url)) list << url;
  platform.set_allowed_urls(list);
}

QString contact_email() {
  const QString configured = links_config().contact_email.trimmed();
  return configured.isEmpty() ? QStringLiteral("privacy@example.com") : configured;
}

}  // namespace title
