#pragma once
// The scrolling text of the title popups: rich text that is not selectable,
// grows to its content, scrolls vertically only with the game's scroll bars,
// and opens its links through the platform's list of allowed addresses.

#include <QScrollArea>

class QLabel;

namespace title {

class TitleTextArea : public QScrollArea {
  Q_OBJECT
 public:
  TitleTextArea(const QString& html, const QFont& font, const QColor& color, QWidget* parent = nullptr);

  QLabel* label() const { return label_; }
  // The height the text needs at the area's width w.
  int content_height_for(int w) const;

 Q_SIGNALS:
  // After a link was handed to the platform; opened tells whether it went.
  void link_opened(const QString& url, bool opened);

 private:
  QLabel* label_;
};

}  // namespace title
