import { LanguagePicker } from '../appearance/LanguagePicker';

export function LanguageSettings() {
  return <LanguagePicker />;
}
