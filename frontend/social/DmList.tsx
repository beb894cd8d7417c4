import { Placeholder } from '../shell/ui/Placeholder';

export interface DmListProps {
  onSelect: (channelId: string) => void;
}

export function DmList(_props: DmListProps) {
  return <Placeholder name="DmList" />;
}
