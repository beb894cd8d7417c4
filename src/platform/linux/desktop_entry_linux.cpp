/*
 * Builds the text of desktop entries for a URL scheme and for starting at login. An Exec value
 * passes two layers: each argument is quoted, then the joined line is escaped as a string value. A
 * reader undoes them in reverse, so their order must stay. Names and comments only have control
 * characters blanked and cannot fail, while a failed Exec value means no entry at all.
 */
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

QString quoteArgument(const QString &argument) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  // An empty argument is written as "", or it would vanish between the blanks.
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
    // Doubled with or without quotes, as a single percent sign would start a field code: 100%
    // becomes 100%%.
    if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
    quoted += c;
  }
  if (needsQuotes) quoted += QLatin1Char('"');
  return quoted;
}

// The escapes of a desktop-entry string value; nullopt for a control
// character that has none.
std::optional<QString> escapeStringValue(const QString &value) {
  QString out;
  out.reserve(value.size());
  for (const QChar c : value) {
    switch (c.unicode()) {
      // This comes on top of the quoting: the argument a\b is "a\\b" once quoted and leaves here
      // with four backslashes.
      case '\\': out += QStringLiteral("\\\\"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      default:
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return std::nullopt;
        out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<QString> execValue(const QStringList &arguments, const QString &fieldCode) {
  QStringList quoted;
  for (const QString &argument : arguments) quoted << quoteArgument(argument);
  // Added after the quoting, which would turn %u into %%u, a literal percent sign and no link.
  if (!fieldCode.isEmpty()) quoted << fieldCode;
  return escapeStringValue(quoted.join(QLatin1Char(' ')));
}

QString schemeMimeType(const QString &scheme) {
  return QStringLiteral("x-scheme-handler/") + scheme;
}

std::optional<QString> urlSchemeDesktopEntry(const UrlSchemeEntry &entry) {
  const std::optional<QString> exec = execValue({entry.executable}, QStringLiteral("%u"));
  if (!exec) return std::nullopt;
  QString out;
  out += QStringLiteral("[Desktop Entry]\n");
  out += QStringLiteral("Type=Application\n");
  out += QStringLiteral("Name=") + singleLine(entry.name) + QLatin1Char('\n');
  if (!entry.comment.isEmpty()) out += QStringLiteral("Comment=") + singleLine(entry.comment) + QLatin1Char('\n');
  out += QStringLiteral("Exec=") + *exec + QLatin1Char('\n');
  out += QStringLiteral("Terminal=false\n");
  out += QStringLiteral("NoDisplay=true\n");
  out += QStringLiteral("MimeType=") + schemeMimeType(entry.scheme) + QStringLiteral(";\n");
  return out;
}

std::optional<QString> autostartDesktopEntry(const QString &name, const QString &executable,
                                             const QStringList &arguments) {
  const std::optional<QString> exec = execValue(QStringList{executable} + arguments);
  if (!exec) return std::nullopt;
  // Both values go in through one arg call, which replaces the markers in a single pass; with
  // chained calls a name holding %2 would receive the command.
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Version=1.0\n"
             "Name=%1\n"
             "Exec=%2\n"
             "Terminal=false\n"
             "X-GNOME-Autostart-enabled=true\n")
      .arg(singleLine(name), *exec);
}

}  // namespace brivan::platform::linux_desktop
