#pragma once
// The studio's community groups, social page, web edition, online policy and
// contact address. They ship empty: an entry without an address is left out
// of the about text, and the policy title is then plain text. Fill them in
// here, in one place, when the studio has them.

#include <QString>
#include <QStringList>

class Platform;

namespace title {

struct LinksConfig {
  QString privacy_policy_url;

  QString group1_name;
  QString group1_number;
  QString group1_url;
  QString group2_name;
  QString group2_number;
  QString group2_url;

  QString social_name;
  QString social_url;

  QString web_url;

  QString contact_email;

  // Every address above that is set, in this order.
  QStringList urls() const;
};

// The configuration in force (the shipped one until set_links_config).
const LinksConfig& links_config();
// Tests and builds for a studio page put their own in.
void set_links_config(const LinksConfig& config);

// Adds the configured addresses to the platform's list of addresses the game
// may open, keeping what is already there.
void install_allowed_urls(Platform& platform);

// The e-mail address the policy names: the configured one, else an address on
// a reserved example domain so the sentence still reads.
QString contact_email();

}  // namespace title
