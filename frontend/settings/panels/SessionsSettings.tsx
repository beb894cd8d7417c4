import { SessionList } from '../account/SessionList';
import '../account/account.css';
import type { SettingsPanelProps } from './panelProps';

/** The devices signed in to the account; this device's own session can be ended too. */
export function SessionsSettings(_props: SettingsPanelProps) {
  return (
    <div className="account-panel">
      <SessionList canRevokeCurrent />
    </div>
  );
}
