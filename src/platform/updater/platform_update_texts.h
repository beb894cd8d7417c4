/*
 * Holds the updater's texts as UTF-8 constants, `inline` so that the including source files share
 * one definition. Those with `%1` or `%2` are templates to be filled by `QString::arg`, so adding
 * or removing a marker means changing the code that fills it.
 */
#pragma once

// Every text the updater answers the page with. The page shows the failures
// in its update dialog.
namespace brivan::platform::update::texts {

// Check.
inline constexpr const char *kCheckStatus = "update check failed: the update service answered %1";
inline constexpr const char *kCheckNetwork = "update check failed: %1";
inline constexpr const char *kCheckTooLarge = "update check failed: the release description is too large";
// Covers both a body that does not parse and valid JSON of another shape, such as an array.
inline constexpr const char *kNotJson = "the release description is not a JSON object";
// Also the answer when the schema is missing or not a string.
inline constexpr const char *kSchema = "the release description has an unknown schema";
// Returned as well when the running version itself cannot be parsed.
inline constexpr const char *kVersion = "the release description has no valid version";
// The marker takes the JSON key, as in: invalid "size".
inline constexpr const char *kField = "the release description has an invalid \"%1\"";
// Filled with os and arch in that order, for example "linux-x86_64".
inline constexpr const char *kNoInstaller = "the release has no installer for %1-%2";
// Stands for an address that is not a string, is malformed or relative, or lacks a host.
inline constexpr const char *kInstallerUrl = "the installer address is not a valid absolute address";

// Transport.
inline constexpr const char *kInsecureUrl = "refused %1: updates travel only over HTTPS";
inline constexpr const char *kRedirectRefused = "refused a redirect to %1: updates travel only over HTTPS";

// Download.
inline constexpr const char *kNoCheckedUpdate = "there is no checked update to download; check again";
inline constexpr const char *kBusy = "an update is already being downloaded or installed";
inline constexpr const char *kDownloadStatus = "the installer download failed: the server answered %1";
inline constexpr const char *kDownloadNetwork = "the installer download failed: %1";
inline constexpr const char *kDownloadSize = "the installer download failed: it does not have the announced size";
inline constexpr const char *kDownloadTooLarge = "the installer download failed: the installer is too large";
inline constexpr const char *kWithdrawn = "the update is no longer offered; check again";

// Signature.
inline constexpr const char *kNoKey = "this build carries no update key: updates cannot be verified";
// One text for every defect in the key: bad base64, a wrong number of lines, a wrong length or
// another algorithm.
inline constexpr const char *kBadKey = "the update key of this build is malformed";
// Whitespace alone counts as no signature too.
inline constexpr const char *kNoSignature = "the update has no signature";
inline constexpr const char *kBadSignatureFormat = "the update signature is malformed";
inline constexpr const char *kOtherKey = "the update is signed with another key";
// Also given when libsodium cannot be initialised, so that case refuses the update as well.
inline constexpr const char *kSignatureMismatch = "the update signature does not match the installer";
// By the time this is returned, the signature over the installer has already verified.
inline constexpr const char *kTrustedCommentMismatch = "the update signature's trusted comment does not verify";

// Install.
inline constexpr const char *kNothingDownloaded = "there is no downloaded update to install";
inline constexpr const char *kWriteFailed = "the installer could not be written: %1";
inline constexpr const char *kStartFailed = "the installer could not be started";
inline constexpr const char *kInstallFailed = "the installer failed with exit code %1";
inline constexpr const char *kRestartFailed = "the update is installed, but the app could not be restarted";

}  // namespace brivan::platform::update::texts
