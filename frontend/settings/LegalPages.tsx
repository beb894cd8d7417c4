import { Placeholder } from '../shell/ui/Placeholder';

export function DistanceSalesPage() {
  return <Placeholder name="DistanceSalesPage" />;
}

export function PreInformationPage() {
  return <Placeholder name="PreInformationPage" />;
}

export function KvkkPage() {
  return <Placeholder name="KvkkPage" />;
}

export function PrivacyPage() {
  return <Placeholder name="PrivacyPage" />;
}

export function TermsPage() {
  return <Placeholder name="TermsPage" />;
}

export function CookiesPage() {
  return <Placeholder name="CookiesPage" />;
}

export function CommunityGuidelinesPage() {
  return <Placeholder name="CommunityGuidelinesPage" />;
}
