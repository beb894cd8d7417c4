import { render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { useMessageStore } from '../../chat/useMessageStore';
import { resetUserStores } from '../../session/resetRegistry';
import { fakeApi } from '../../session/testAdapter';
import { DmProfilePanel } from '../DmProfilePanel';
import { signInAsMe } from '../profileFixtures';
import { useProfileModalStore } from '../useProfileModalStore';
import { cachedProfile, profileStorer, storeProfile } from './popoverCache';
import { composeApp } from '../../shell/composition';

composeApp();

let server: ReturnType<typeof fakeApi> | undefined;
afterEach(() => {
  server?.restore();
  useMessageStore.getState().reset();
});

describe('profile state across accounts', () => {
  it('sign-out closes the modal and forgets the popover cache', () => {
    useProfileModalStore.getState().openProfile('u-b');
    storeProfile('u-b', { id: 'u-b', username: 'bora' } as never);
    resetUserStores();
    expect(useProfileModalStore.getState()).toMatchObject({ isOpen: false, userId: null });
    expect(cachedProfile('u-b')).toBeUndefined();
  });

  it('a profile answered after sign-out is not kept for the next account', () => {
    const store = profileStorer('u-b');
    resetUserStores();
    store({ id: 'u-b', username: 'bora' } as never);
    expect(cachedProfile('u-b')).toBeUndefined();
  });
});

describe('the direct-message side panel', () => {
  const members = (ids: string[]) => ids.map((userId) => ({ userId }));
  it.each([
    ['a one-to-one conversation shows the other member', ['u-me', 'u-b'], true],
    ['a group conversation shows nothing', ['u-me', 'u-b', 'u-c'], false],
  ])('%s', async (_, ids, shown) => {
    signInAsMe({ email: '' });
    server = fakeApi((r) =>
      r.path === '/users/u-b'
        ? { status: 200, data: { id: 'u-b', username: 'bora', status: 'ONLINE' } }
        : { status: 404 },
    );
    useMessageStore.setState({
      dmChannels: [{ id: 'dm1', members: members(ids) }],
      activeDmChannelId: 'dm1',
    });
    const { container } = render(<DmProfilePanel />);
    if (shown) expect(await screen.findByText('@bora')).toBeTruthy();
    else expect(container.innerHTML).toBe('');
  });
});
