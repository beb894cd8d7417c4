import { Placeholder } from '../shell/ui/Placeholder';

export function MemberList() {
  return <Placeholder name="MemberList" />;
}
