// The connections panel lives with the profile's linked accounts.
export { ConnectionsSettings } from '../../profile/links/ConnectionsSettings';
