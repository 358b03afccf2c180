#pragma once
// Developer switch for the real-window run (`--ui-probe=FILE`): keeps FILE
// listing the named widgets the player can see, with their rectangles on the
// screen, so a driver outside the process can press them with real input.
// Off unless asked for; the game never reads the file.

#include <QObject>
#include <QString>

class QTimer;

namespace ui {

class UiProbe : public QObject {
  Q_OBJECT
 public:
  UiProbe(const QString& path, QObject* parent = nullptr);

  // One line per visible named widget of the shown windows:
  // name, class, x, y, width, height (screen pixels), enabled, the part the
  // ancestors leave visible as x, y, width, height (all 0 when none), text;
  // tab separated.
  static QString snapshot();
  // Writes the file when the listing changed since the last write.
  void write_now();

 private:
  QString path_;
  QString last_;
  QTimer* timer_ = nullptr;
};

}  // namespace ui
