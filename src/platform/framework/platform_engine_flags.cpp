/*
 * Edits a flags string by splitting it into words, adding or rewriting at most one, and joining
 * them with single spaces, so runs of whitespace collapse even when nothing is added.
 */
#include "src/platform/framework/platform_engine_flags.h"

#include <QList>

namespace brivan::platform {
namespace {

QList<QByteArray> switchesOf(const QByteArray &flags) {
  QList<QByteArray> words = flags.simplified().split(' ');
  // Empty flags split into one empty word, which would put a space before the first switch.
  words.removeAll(QByteArray());
  return words;
}

QByteArray nameOf(const QByteArray &engineSwitch) {
  const qsizetype equals = engineSwitch.indexOf('=');
  return equals < 0 ? engineSwitch : engineSwitch.left(equals);
}

}  // namespace

QByteArray withEngineSwitch(const QByteArray &flags, const QByteArray &engineSwitch) {
  QList<QByteArray> words = switchesOf(flags);
  const QByteArray name = nameOf(engineSwitch);
  for (const QByteArray &word : words) {
    // The value already there wins: "--a=1" stays when "--a=2" is asked for.
    if (nameOf(word) == name) return words.join(' ');
  }
  words.append(engineSwitch);
  return words.join(' ');
}

QByteArray withDisabledEngineFeature(const QByteArray &flags, const QByteArray &feature) {
  static const QByteArray kSwitch = "--disable-features=";
  QList<QByteArray> words = switchesOf(flags);
  qsizetype last = -1;
  for (qsizetype i = 0; i < words.size(); ++i) {
    if (words[i].startsWith(kSwitch)) last = i;
  }
  if (last < 0) {
    words.append(kSwitch + feature);
  } else {
    QList<QByteArray> features = words[last].mid(kSwitch.size()).split(',');
    // A bare "--disable-features=" yields one empty entry; kept, adding X would give ",X".
    features.removeAll(QByteArray());
    if (!features.contains(feature)) features.append(feature);
    words[last] = kSwitch + features.join(',');
  }
  return words.join(' ');
}

}  // namespace brivan::platform
