#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace brivan::platform::linux_desktop {

// The value of an Exec key: each argument quoted by the desktop-entry rules
// (wrapped in double quotes when it holds a reserved character, with '"', '`',
// '$' and '\' escaped inside the quotes, '%' doubled), joined by blanks, then
// escaped as a desktop-entry string value, so that a line break, a tab or a
// backslash in an argument stays inside that argument and the entry keeps one
// line. `fieldCode` ("%u") is added unquoted at the end when given. nullopt
// when an argument holds another control character, which no entry can carry.
std::optional<QString> execValue(const QStringList &arguments, const QString &fieldCode = {});

struct UrlSchemeEntry {
  QString name;  // shown name
  QString comment;
  QString executable;  // absolute path of the program
  QString scheme;      // "brivan"
};

// A hidden application entry that opens links of the scheme with the program,
// the link passed as its one argument. nullopt when the path cannot be written
// into an entry.
std::optional<QString> urlSchemeDesktopEntry(const UrlSchemeEntry &entry);

// The start-at-login entry: starts `executable` with `arguments`. nullopt when
// they cannot be written into an entry.
std::optional<QString> autostartDesktopEntry(const QString &name, const QString &executable,
                                             const QStringList &arguments);

// "x-scheme-handler/<scheme>"
QString schemeMimeType(const QString &scheme);

}  // namespace brivan::platform::linux_desktop
