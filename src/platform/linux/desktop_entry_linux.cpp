#include "src/platform/linux/desktop_entry_linux.h"

namespace brivan::platform::linux_desktop {
namespace {

// Values of a desktop entry are single lines; control characters have no place.
QString singleLine(QString value) {
  for (QChar &c : value) {
    if (c.unicode() < 0x20) c = QLatin1Char(' ');
  }
  return value;
}

}  // namespace

QString quoteExecArgument(const QString &argument) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  bool needsQuotes = argument.isEmpty();
  for (const QChar c : argument) {
    if (reserved.contains(c)) {
      needsQuotes = true;
      break;
    }
  }
  QString quoted;
  if (needsQuotes) quoted += QLatin1Char('"');
  for (const QChar c : argument) {
    if (needsQuotes &&
        (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))) {
      quoted += QLatin1Char('\\');
    }
    if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
    quoted += c;
  }
  if (needsQuotes) quoted += QLatin1Char('"');
  // The Exec value is itself a string value, whose escape character is '\'.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return quoted;
}

QString schemeMimeType(const QString &scheme) {
  return QStringLiteral("x-scheme-handler/") + scheme;
}

QString urlSchemeDesktopEntry(const UrlSchemeEntry &entry) {
  QString out;
  out += QStringLiteral("[Desktop Entry]\n");
  out += QStringLiteral("Type=Application\n");
  out += QStringLiteral("Name=") + singleLine(entry.name) + QLatin1Char('\n');
  if (!entry.comment.isEmpty()) out += QStringLiteral("Comment=") + singleLine(entry.comment) + QLatin1Char('\n');
  out += QStringLiteral("Exec=") + singleLine(quoteExecArgument(entry.executable)) + QStringLiteral(" %u\n");
  out += QStringLiteral("Terminal=false\n");
  out += QStringLiteral("NoDisplay=true\n");
  out += QStringLiteral("MimeType=") + schemeMimeType(entry.scheme) + QStringLiteral(";\n");
  return out;
}

}  // namespace brivan::platform::linux_desktop
