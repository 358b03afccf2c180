#pragma once
// The words of the title popups: the consent text, the privacy policy and
// the about text, written as rich text for the popups' labels.

#include <QString>

namespace title::texts {

// 《宦途记》
QString game_title();
// 《宦途记隐私政策》, the policy's own full title.
QString policy_title();
// The viewer's title: the game's title followed by 隐私政策.
QString policy_viewer_title();

// The consent text; the policy title links to the online policy when one is
// configured (else it is plain text). link_hex colours the link.
QString consent_html(const QString& link_hex);

// The policy; headings in heading_family at heading_px, bold.
QString policy_html(const QString& heading_family, int heading_px);

struct AboutStyle {
  int base_px = 14;
  QString bold_family;
  QString desc_hex, accent_hex, sub_hex;
};
// The about text, centred, line by line; entries without an address are left out.
QString about_html(const AboutStyle& style);

}  // namespace title::texts
