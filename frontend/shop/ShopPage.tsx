import { Placeholder } from '../shell/ui/Placeholder';

export function ShopPage() {
  return <Placeholder name="ShopPage" />;
}
